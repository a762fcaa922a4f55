#pragma once
// One feed in full: the feed itself, the strip of everyone who loved it and all its comments, with
// the comment bar pinned to the bottom. The viewer loves the feed (again and again), follows the
// author, opens profiles, views the picture or plays the video, comments, answers or deletes their
// own comments, and through the more sheet shares the feed to WeChat, deletes it (own feed),
// reports it (someone else's), goes back or refreshes.
//
// Opened from a feed list it works on that list's row model itself and tells the list what
// changed through its blocks. Opened by id it shows nothing (every row 0 high, the more button
// idle) until the feed has arrived; from then on it works on a model of its own. Replies reach the
// screen weakly: one that arrives after it has closed changes nothing.
#include "Models/FeedsListViewModel.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"
#include "ViewControllers/FeedDetailViewController/CommentInFeedDetailViewModel.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailUserInLoveListViewModel.h"
#include "Views/KvrCommentInputBar/KvrCommentInputBar.h"

#include "ui/Image.h"
#include "ui/IndexPath.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class BatchRequest;
class Request;
}

namespace kvr {

class KvrMoreViewController;

class FeedDetailViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kLoveRowHeight = 57;
    static constexpr const char* kCommentSectionImage = "list_dt_comment－da";

    /// `initWithFeedId:` (the deep link): row 0 of section 0.
    explicit FeedDetailViewController(std::optional<std::string> feedId);
    /// `initWithFeedsListViewModel:indexPath:`: the listed feed `model` at `indexPath` of its list.
    FeedDetailViewController(std::shared_ptr<FeedsListViewModel> model, ui::IndexPath indexPath);

    const std::string& feedId() const { return feedId_; }
    const std::shared_ptr<FeedsListViewModel>& feedsListViewModel() const { return feedsListViewModel_; }
    ui::IndexPath indexPath() const { return indexPath_; }
    const std::vector<std::shared_ptr<FeedDetailUserInLoveListViewModel>>& loveList() const { return loveList_; }
    bool isShowLoveList() const { return !loveList_.empty(); }
    const std::vector<std::shared_ptr<CommentInFeedDetailViewModel>>& dataSource() const { return dataSource_; }
    /// The answered comment's id, or "" for a comment on the feed.
    const std::string& replyId() const { return replyId_; }
    const ui::ImagePtr& shareImage() const { return shareImage_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<KvrCommentInputBar>& inputBar() const { return inputBar_; }
    /// The viewer's entry of the love strip, made on first use.
    const std::shared_ptr<FeedDetailUserInLoveListViewModel>& myselfInLoveListViewModel();

    /// Run whenever the detail is about to disappear: the row and whether the feed is loved.
    std::function<void(ui::IndexPath, bool loved)> updateLove;
    /// Run after the author was followed here, or followed or unfollowed on the profile opened here.
    std::function<void(bool followed)> followOrUnFollowCompleteBlock;
    std::function<void()> commentFeedSuccessBlock;
    /// Run after the viewer deleted the feed; the detail has popped itself.
    std::function<void()> deleteFeedComplete;
    /// Puts the keyboard on the comment input once the detail has appeared (once).
    bool shouldShowKeyBoard = false;
    void setShouldShowKeyBoard(bool show) { shouldShowKeyBoard = show; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    /// The loads: the feed (opened by id, or a refresh) and its lovers and comments together.
    void getFeedDetailRequest();
    void getFeedLoveAndCommentRequest();

    /// The actions of the rows, the bar and the more sheet.
    bool mainTabBarControllerShowLoginViewController();
    void loveFeedAction(ui::Button& loveButton);
    void followAction();
    void showProfile(const std::optional<std::string>& userToken, bool author);
    void feedPictureTapped();
    void sendButtonAction();
    void moreBarButtonAction();

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_.size()) + 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void scrollViewWillBeginDragging(ui::ScrollView&) override;

private:
    std::shared_ptr<FeedDetailViewController> self();
    void buildViews();
    void feedArrived(const std::shared_ptr<net::Request>& request);
    void loveAndCommentsArrived(const std::shared_ptr<net::BatchRequest>& batch);
    void followAnswered(const std::shared_ptr<net::Request>& request);
    void commentAnswered(const std::shared_ptr<net::Request>& request);
    void commentTapped(const std::shared_ptr<CommentInFeedDetailViewModel>& comment);
    void deleteComment(const std::shared_ptr<CommentInFeedDetailViewModel>& comment);
    void clearReplyTarget();
    void keyboardChanged(const KeyboardObserver::Change& change);
    void keyboardChangeEnded(const KeyboardObserver::Change& change);
    void setFollowed(bool followed);
    void reloadIfShown();
    /// Logs a request that got no answer and hides the spinner.
    void requestFailed(const char* what, const std::shared_ptr<net::Request>& request);
    ui::View* hudView() { return view().get(); }

    // The more sheet (FeedDetailViewControllerMore.cpp).
    std::string thumbnailURL() const;
    void attachShareActions(const std::shared_ptr<KvrMoreViewController>& sheet, const ui::ImagePtr& image);
    void attachFeedActions(KvrMoreViewController& sheet);
    void closeMoreSheet();
    void deleteFeed();
    void feedDeleted(const std::shared_ptr<net::Request>& request);
    void reportFeed();

    std::string feedId_;
    std::shared_ptr<FeedsListViewModel> feedsListViewModel_;
    ui::IndexPath indexPath_;
    std::vector<std::shared_ptr<FeedDetailUserInLoveListViewModel>> loveList_;
    std::vector<std::shared_ptr<CommentInFeedDetailViewModel>> dataSource_;
    std::string replyId_;
    std::shared_ptr<FeedDetailUserInLoveListViewModel> myselfInLoveListViewModel_;
    ui::ImagePtr shareImage_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<KvrCommentInputBar> inputBar_;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;
    double keyboardHeight_ = 0;
};

} // namespace kvr
