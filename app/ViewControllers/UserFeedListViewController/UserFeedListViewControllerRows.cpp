/*
 * Acts on taps in a feed row. Each button handler first turns the tapped button into its section
 * by its position in the table, then works on that section's feed, and a button that matches no
 * feed does nothing. Row taps and the comment button share `openFeed`, which pushes the detail.
 */
#include "ViewControllers/UserFeedListViewController/UserFeedListViewController.h"

#include "ViewControllers/FeedsListViewController/FeedRowDetail.h"
#include "ViewControllers/FeedsListViewController/FeedRowLove.h"
#include "ViewControllers/FeedsListViewController/FeedRowReward.h"

#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr const char* kUserFeedListRechargeCaller = "TimeLine";

} // namespace

// A row's detail, comment, reward and love.

std::optional<long> UserFeedListViewController::sectionOfButton(const ui::Button& button)
{
    // The button's top-left corner is converted to table coordinates and looked up there, so no
    // index is stored on the button that could go stale after a reload.
    const auto path = tableView_->indexPathForRowAtPoint(button.convertPoint({0, 0}, tableView_.get()));
    if (!path || !feedAt(path->section))
        return std::nullopt;
    return path->section;
}

void UserFeedListViewController::openFeed(long section, bool withKeyboard)
{
    const auto feed = feedAt(section);
    auto* navigation = navigationController();
    if (!feed || !navigation)
        return;
    auto detail = feedrowdetail::detailOfRow(feed, {section, 0}, *tableView_);
    if (withKeyboard)
        detail->setShouldShowKeyBoard(true);
    else
        detail->deleteFeedComplete = ui::weakAction(this, &UserFeedListViewController::newFeedCreated);
    navigation->pushViewController(detail, true);
}

void UserFeedListViewController::commentButtonAction(ui::Button& button)
{
    const auto section = sectionOfButton(button);
    if (!section)
        return;
    // Scrolling may have hidden the navigation bar, and the detail about to be pushed needs it for
    // the way back.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    openFeed(*section, true);
}

void UserFeedListViewController::rewardButtonAction(ui::Button& button)
{
    const auto section = sectionOfButton(button);
    if (!section)
        return;
    // The reward is completed later, so the callback holds the table weakly and reloads it only if
    // it still exists.
    const std::weak_ptr<ui::TableView> table = tableView_;
    feedrowreward::offer(*this, view().get(), feedAt(*section), kUserFeedListRechargeCaller, [table](FeedsListViewModel&, const KvrResult&) {
        if (const auto shown = table.lock())
            shown->reloadData();
    });
}

void UserFeedListViewController::loveButtonAction(ui::Button& button)
{
    const auto section = sectionOfButton(button);
    if (!section)
        return;
    // Non-null here, because `sectionOfButton` returns only sections that have a feed.
    const auto feed = feedAt(*section);
    feedrowlove::love(*this, button, *feed, feed->feed->id.value_or(""));
    tableView_->reloadData();
}

} // namespace kvr
