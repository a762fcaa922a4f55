/*
 * Turns taps in feed rows into actions on the matching feed and loads further pages for the
 * footer. Row buttons carry no index, so rowOfButton finds the row from the button's position and
 * checks it against the current feed list before anything uses it. Callbacks that finish later
 * hold the page weakly. Paging runs on tickets from feedPages_: each one handed out goes back as
 * arrived or failed while the page lives, which lets a late reply be told from a current one.
 */
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "ViewControllers/FeedsListViewController/FeedRowDetail.h"
#include "ViewControllers/FeedsListViewController/FeedRowLove.h"
#include "ViewControllers/FeedsListViewController/FeedRowReward.h"

#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr const char* kFeedsPageSize = "20";
constexpr double kFeedsPageRefusedSeconds = 1;
constexpr const char* kRechargeCaller = "TimeLine";

using WeakPage = std::weak_ptr<UserProfileDetailViewController>;

} // namespace

// The feeds tab: opening a feed, a row's comment, reward and love buttons, and further pages.

std::optional<long> UserProfileDetailViewController::rowOfButton(const ui::Button& button)
{
    // The gate runs first, so a visitor gets the login screen wherever the button lies.
    if (mainTabBarControllerShowLoginViewController())
        return std::nullopt;
    // The button's top left corner is converted to table coordinates at the time of the tap, so
    // the answer stays right after rows were reused or reloaded.
    const auto path = tableView_->indexPathForRowAtPoint(button.convertPoint({0, 0}, tableView_.get()));
    // With three feeds, rows 0 to 2 pass and row 3 gives none, as does a row whose feed entry is
    // empty. Callers may therefore index the list with the result unchecked, as long as they do so
    // before the list changes.
    if (!path || !userProfileViewModel_ || path->row < 0 ||
        static_cast<std::size_t>(path->row) >= userProfileViewModel_->feedViewModelList.size() ||
        !userProfileViewModel_->feedViewModelList[static_cast<std::size_t>(path->row)])
        return std::nullopt;
    return path->row;
}

void UserProfileDetailViewController::openFeed(long row)
{
    // Saved before the push, while the table still stands where the viewer left it.
    feedListContentOffset_ = tableView_->contentOffset();
    pushFeedDetail(row, false);
}

void UserProfileDetailViewController::pushFeedDetail(long row, bool withKeyboard)
{
    // Needs a loaded profile; the row is checked again here because openFeed passes it on
    // unchecked.
    const auto& feeds = userProfileViewModel_->feedViewModelList;
    if (row < 0 || static_cast<std::size_t>(row) >= feeds.size() || !feeds[static_cast<std::size_t>(row)])
        return;
    // A copy of the pointer, not a reference into the list: the comment block below keeps this
    // feed alive even if the list is replaced while the detail is open.
    const auto model = feeds[static_cast<std::size_t>(row)];
    const ui::IndexPath path{0, row};
    auto detail = feedrowdetail::detailOfRow(model, path, *tableView_);
    const WeakPage self = std::static_pointer_cast<UserProfileDetailViewController>(shared_from_this());
    detail->commentFeedSuccessBlock = [self, model, path] {
        // Counted before the reload so that the redrawn row shows the new number, and counted even
        // when the page is gone.
        model->addCommentCount();
        if (const auto page = self.lock())
            page->tableView_->reloadRows({path}, ui::TableViewRowAnimation::None);
    };
    if (withKeyboard) {
        detail->setShouldShowKeyBoard(true);
    } else {
        detail->followOrUnFollowCompleteBlock = [self](bool followed) {
            if (const auto page = self.lock()) {
                // Following from one feed concerns its author, the user of this profile, so the
                // whole page is updated and not just that row.
                page->applyFollowed(followed);
                page->view()->layoutIfNeeded();
            }
        };
        // The viewer deleted the feed: the tab shows the feeds the server has now.
        detail->deleteFeedComplete = [self] {
            // Passing true keeps the viewer on the feeds tab; the profile fetch also brings page 0
            // of the feeds and restarts the paging.
            if (const auto page = self.lock())
                page->getUserProfile(true);
        };
    }
    if (auto* navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void UserProfileDetailViewController::commentButtonAction(ui::Button& button)
{
    const auto row = rowOfButton(button);
    if (!row)
        return;
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    pushFeedDetail(*row, true);
}

void UserProfileDetailViewController::rewardButtonAction(ui::Button& button)
{
    const auto row = rowOfButton(button);
    if (!row)
        return;
    const WeakPage self = std::static_pointer_cast<UserProfileDetailViewController>(shared_from_this());
    // The row is used only to pick the feed now. The reply block keeps no row number and reloads
    // the whole table, so a list that changed in between does no harm.
    feedrowreward::offer(*this, view().get(), userProfileViewModel_->feedViewModelList[static_cast<std::size_t>(*row)], kRechargeCaller,
                         [self](FeedsListViewModel&, const KvrResult&) {
                             if (const auto page = self.lock())
                                 page->tableView_->reloadData();
                         });
}

void UserProfileDetailViewController::loveFeedButtonAction(ui::Button& button)
{
    const auto row = rowOfButton(button);
    if (!row)
        return;
    const auto& model = userProfileViewModel_->feedViewModelList[static_cast<std::size_t>(*row)];
    // A feed without an id is passed on with an empty one. The reload follows as soon as the call
    // returns, so it draws whatever the model holds at that moment.
    feedrowlove::love(*this, button, *model, model->feed ? model->feed->id.value_or("") : "");
    tableView_->reloadData();
}

void UserProfileDetailViewController::tableViewFooterRefresh()
{
    // No ticket means no page may be asked for now, so the footer's call ends without a request.
    // The first page asked for after a profile fetch is 1, since the profile brought page 0.
    const auto ticket = feedPages_.beginMore();
    if (!ticket)
        return;
    auto request = std::make_shared<GetUserFeedsRequest>(MySelfSingleton::sharedInstance().token(), std::to_string(ticket->page),
                                                         kFeedsPageSize, userToken_);
    const WeakPage self = std::static_pointer_cast<UserProfileDetailViewController>(shared_from_this());
    request->start(
        [self, ticket = *ticket](const std::shared_ptr<net::Request>& done) {
            if (const auto page = self.lock())
                page->feedsPageArrived(done, ticket);
        },
        [self, ticket = *ticket](const std::shared_ptr<net::Request>&) {
            // Hands the ticket back without showing a message; the feeds already listed stay.
            if (const auto page = self.lock())
                page->feedPages_.pageFailed(ticket);
        });
}

void UserProfileDetailViewController::feedsPageArrived(const std::shared_ptr<net::Request>& request, const KvrPagedLoad::Ticket& ticket)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        // A refusal counts as a failed page just like a lost connection, but here the server's
        // message is shown too.
        feedPages_.pageFailed(ticket);
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kFeedsPageRefusedSeconds);
        return;
    }
    // Decoded before the ticket is settled, because pageArrived has to be told whether the page
    // was empty.
    const auto feeds = KvrModelMapper::modelsFromJson<Feed>(reply.result);
    // A page that follows a feed list since replaced is dropped.
    if (!feedPages_.pageArrived(ticket, feeds.empty()) || !userProfileViewModel_)
        return;
    userProfileViewModel_->updateFeedList(feeds);
    tableView_->reloadData();
}

} // namespace kvr
