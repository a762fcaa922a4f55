/*
 * Marks a row's feed as loved and plays the effect, sending the first love at once and queueing
 * repeats as pending.
 */
#include "ViewControllers/FeedsListViewController/FeedRowLove.h"

#include "FeedInfinityLoves.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "MySelfSingleton.h"

#include <memory>

namespace kvr::feedrowlove {

void love(ui::ViewController& screen, ui::Button& loveButton, FeedsListViewModel& row, const std::string& feedId)
{
    const auto heart = loveButton.image(ui::ControlState::Normal);
    // The button's picture decides, with or without ".png" in its name, and is read before being
    // replaced below. A button without a picture counts as a repeat.
    const bool firstLove = heart && (heart->name() == kNotLovedHeart || heart->name() == std::string(kNotLovedHeart) + ".png");
    row.setFeedLoved(true);
    if (firstLove) {
        loveButton.setImage(ui::Image::named(kLovedHeart), ui::ControlState::Normal);
        std::make_shared<FeedLoveRequest>(MySelfSingleton::sharedInstance().token(), feedId)->start();
    } else {
        feedloves::addPendingLove(feedId);
    }
    KvrNestUtility::addInfinityLoveEffectInViewController(screen, loveButton);
}

} // namespace kvr::feedrowlove
