// The feed detail's more sheet: sharing to WeChat with the picture's thumbnail, deleting the own
// feed, reporting someone else's, going back and refreshing.
#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"

#include "KShareMethod.h"
#include "FeedShare.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/Upload/PictureUrl.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"
#include "ViewControllers/ReportFeedViewController/ReportFeedViewController.h"

#include "dispatch/MainQueue.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

// These two numbers choose the sheet's variant; moreBarButtonAction compares the feed's user_token
// with the signed-in user's to pick one.
constexpr unsigned long kFeedDetailOwnFeedStyle = 3;
constexpr unsigned long kFeedDetailOthersFeedStyle = 4;
constexpr double kFeedDetailDeletedSeconds = 0.5;
constexpr double kFeedDetailRefusedSeconds = 0.5;

} // namespace

// Needs feedsListViewModel_ to be set, which moreBarButtonAction checks before calling. A feed
// without pictures gives the bare suffix rather than an empty string.
std::string FeedDetailViewController::thumbnailURL() const
{
    return feedsListViewModel_->feed->pic_urls.value_or("") + pictureurl::kSmallAvatarSuffix;
}


void FeedDetailViewController::moreBarButtonAction()
{
    view()->endEditing(false);
    // Opened by id, there is nothing to act on before the feed has arrived.
    if (mainTabBarControllerShowLoginViewController() || !feedsListViewModel_)
        return;
    // A reference into the model, so it is taken only after the check above has shown that the
    // model exists.
    const auto& feed = feedsListViewModel_->feed;
    const bool ownFeed = feed->user_token == MySelfSingleton::sharedInstance().user_token();
    auto sheet = KvrMoreViewController::initWithUserDetail(ownFeed ? kFeedDetailOwnFeedStyle : kFeedDetailOthersFeedStyle, nullptr, feed,
                                                           ui::weakCall(this, &FeedDetailViewController::closeMoreSheet));
    // Delete, report, back and refresh need no picture, so they are attached at once; the two
    // share blocks wait until there is a thumbnail to send.
    attachFeedActions(*sheet);
    auto& images = ui::WebImage::shared();
    // Assigning the lookup's result directly also clears the picture of an earlier opening when
    // the store has none for this URL.
    shareImage_ = images.storedImage(thumbnailURL());
    if (shareImage_) {
        sheet->reloadTableViewWithImageIsNil(false);
        // Queued on the main queue instead of called here, so the share blocks are attached in a
        // later turn. Both ends are held weakly: if the screen or the sheet is gone by then,
        // nothing is attached.
        gcd::async([weak = std::weak_ptr(self()), weakSheet = std::weak_ptr(sheet), image = shareImage_] {
            const auto screen = weak.lock();
            if (const auto shown = weakSheet.lock(); screen && shown)
                screen->attachShareActions(shown, image);
        });
    } else {
        sheet->reloadTableViewWithImageIsNil(true);
        ui::WebImageOptions options;
        options.retryFailed = false;
        images.load(
            thumbnailURL(),
            [weak = std::weak_ptr(self()), weakSheet = std::weak_ptr(sheet)](ui::ImagePtr image, const std::string&) {
                // A failed load or a picture without width leaves the share blocks unset, while
                // the sheet's other actions keep working.
                if (!image || image->size().width <= 0)
                    return;
                // The load may finish long after the sheet was closed, so both weak pointers are
                // locked again inside the queued call.
                gcd::async([weak, weakSheet, image] {
                    const auto screen = weak.lock();
                    if (const auto shown = weakSheet.lock(); screen && shown)
                        screen->attachShareActions(shown, image);
                });
            },
            options);
    }
    popup::presentPopupViewController(*this, sheet, true, nullptr);
}

// Reached from both the stored and the loaded picture, so either way sharing is set up
// identically.
void FeedDetailViewController::attachShareActions(const std::shared_ptr<KvrMoreViewController>& sheet, const ui::ImagePtr& image)
{
    shareImage_ = image;
    // Builds one block per target, differing only in mode. The sheet stores these blocks, so they
    // hold the screen weakly and don't prolong its life.
    const auto shareTo = [weak = std::weak_ptr(self())](int mode) {
        return [weak, mode] {
            const auto screen = weak.lock();
            // Checked again at the tap, because the block runs long after it was made. Title,
            // text, link and shareImage_ are likewise read at that moment, not when the block was
            // attached.
            if (!screen || !screen->feedsListViewModel_)
                return;
            screen->closeMoreSheet();
            const auto& feed = *screen->feedsListViewModel_->feed;
            KShareMethod::weixinShareWithTitle(feedshare::title(feed.nickname.value_or("")), feed.content.value_or(""), screen->shareImage_,
                                               feedshare::link(feed.id.value_or("")), mode);
        };
    };
    // Mode 0 shares to a WeChat chat, mode 1 to the timeline.
    sheet->blocks.shareToWeixinSessionBlock = shareTo(0);
    sheet->blocks.shareToWeixinTimelineBlock = shareTo(1);
}

// Sets the same four blocks for the own feed and for someone else's; only the style given to the
// sheet differs.
void FeedDetailViewController::attachFeedActions(KvrMoreViewController& sheet)
{
    sheet.blocks.deleteFeedBlock = ui::weakCall(this, &FeedDetailViewController::deleteFeed);
    sheet.blocks.reportFeedBlock = ui::weakCall(this, &FeedDetailViewController::reportFeed);
    sheet.blocks.backToFeedListBlock = [weak = std::weak_ptr(self())] {
        const auto screen = weak.lock();
        if (!screen)
            return;
        screen->closeMoreSheet();
        if (auto* navigation = screen->navigationController())
            navigation->popViewController(true);
    };
    sheet.blocks.refreshBlock = [weak = std::weak_ptr(self())] {
        const auto screen = weak.lock();
        if (!screen)
            return;
        screen->closeMoreSheet();
        // The feed itself and its loves and comments come from separate requests, so a refresh has
        // to start both.
        screen->getFeedDetailRequest();
        screen->getFeedLoveAndCommentRequest();
    };
}

void FeedDetailViewController::closeMoreSheet() { popup::dismissPopupViewControllerAnimated(*this, true, nullptr); }

// Closes the sheet, shows the progress HUD and sends the request. An answer goes on to
// feedDeleted, a failed request to requestFailed; both are reached through weak references, so an
// answer after the screen is gone does nothing.
void FeedDetailViewController::deleteFeed()
{
    closeMoreSheet();
    KvrNestUtility::showHudWithTextInView(hudView(), true, localizedString("Processing"));
    auto request = std::make_shared<DeleteDongTaiRequest>(MySelfSingleton::sharedInstance().token(), feedId_);
    request->start(ui::weakCall(this, &FeedDetailViewController::feedDeleted), [weak = weak_from_this()](const std::shared_ptr<net::Request>& failed) {
        if (const auto screen = std::static_pointer_cast<FeedDetailViewController>(weak.lock()))
            screen->requestFailed("deleting the feed", failed);
    });
}

void FeedDetailViewController::feedDeleted(const std::shared_ptr<net::Request>& request)
{
    // Hidden before the outcome is examined, so the progress HUD goes away for a refusal as well
    // as for a success.
    KvrNestUtility::hideHudInView(hudView());
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(hudView(), true, reply.msg, kFeedDetailRefusedSeconds);
        // A refusal keeps the screen open and doesn't call deleteFeedComplete, so the opener isn't
        // told of a deletion that did not happen.
        return;
    }
    // Leaving is tied to the end of this message: it shows for half a second, and only then does
    // the block pop the screen and report the deletion.
    KvrNestUtility::showTextHudInView(hudView(), true, localizedString("Delete Feed Succeed"), kFeedDetailDeletedSeconds,
                                      [weak = std::weak_ptr(self())] {
                                          const auto screen = weak.lock();
                                          if (!screen)
                                              return;
                                          // Popping can release the navigation stack's hold on
                                          // this screen. The locked pointer keeps it alive until
                                          // deleteFeedComplete, read from the screen afterwards,
                                          // has run.
                                          if (auto* navigation = screen->navigationController())
                                              navigation->popViewController(true);
                                          if (screen->deleteFeedComplete)
                                              screen->deleteFeedComplete();
                                      });
}

// The report screen gets the same model object as this one, not a copy. Without a navigation
// controller only the sheet closes.
void FeedDetailViewController::reportFeed()
{
    closeMoreSheet();
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<ReportFeedViewController>(feedsListViewModel_), true);
}

} // namespace kvr
