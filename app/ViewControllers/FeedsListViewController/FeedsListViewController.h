#pragma once
// One page of the timeline's pager: the feeds of one kind (0 essence, 1 near, 2 favourite) in a
// table of FeedsListTableViewCell rows. The page shows the rows it kept from last time at once and
// loads through its owner: the owner (the pager, its parent) holds the blocks that load a page,
// open a feed and answer the row buttons, and the page reads them at each use (an owner block that
// is not set does nothing). The page itself comments on a row through its comment bar and follows
// a row's author.
//
// Loads go through the paged-load bookkeeping: a header load supersedes the loads before it, whose
// replies only end their control, and the page index moves only when a page arrives, so a refused
// or failed later page is asked for again.
#include "Models/FeedsListViewModel.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"
#include "Vender/ZpPagerTabStrip/ZpPagerTabStripViewController.h"
#include "ViewControllers/FeedsListViewController/FeedsListTableViewCell.h"
#include "Views/KvrCommentInputBar/KvrCommentInputBar.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "ui/TableView.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

struct KvrResult;
class FeedsListViewController;

using FeedsListRow = std::shared_ptr<FeedsListViewModel>;

/// What a feed list's owner hands its pages, as block properties the pages read at each use.
class FeedsListOwner {
public:
    virtual ~FeedsListOwner() = default;

    /// Loads the page of `ticket` for `list` (its table, rows and kind) and ends the ticket.
    std::function<void(const std::shared_ptr<FeedsListViewController>& list, const KvrPagedLoad::Ticket& ticket)>
        feedsListTableViewRefreshBlock;
    std::function<void(ui::TableView& table, std::vector<FeedsListRow>& dataSource, ui::IndexPath path)> feedsListTableViewDidSelectBlock;
    /// true: scrolled down far enough to hide the bars; false: up or to the top.
    std::function<void(bool hide)> feedsListTableViewScrollHandleBlock;
    std::function<void(const FeedsListRow& row, ui::IndexPath path)> commentButtonActionBlock;
    std::function<void(const FeedsListRow& row, ui::TableView& table, ui::IndexPath path)> rewardButtonActionBlock;
    std::function<void(const std::string& feedId, ui::Button& loveButton, const FeedsListRow& row, ui::TableView& table)>
        loveButtonActionBlock;
    std::function<void(const FeedsListRow& row)> userAvatarImageViewTapActionBlock;
    std::function<void(const FeedsListRow& row)> shareButtonActionBlock;
    /// Set by a page for the row last tapped; the owner runs them when the feed's detail reports a
    /// follow or an unfollow of the author.
    std::function<void()> followTaSuccessBlock;
    std::function<void()> unfollowTaSuccessBlock;
};

class FeedsListViewController : public ui::ViewController,
                                public ZpPagerTabStripChildItem,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    enum FeedsListType : unsigned { Essence = 0, Near = 1, Favourite = 2 };
    /// The comment bar's tag in the window: a list removes one left by another list.
    static constexpr long kCommentBarTag = 998;
    static constexpr double kScrollHandleDistance = 50;

    /// `initWithPagerTabStripTitle:index:`
    FeedsListViewController(std::string pagerTabStripTitle, unsigned index);

    unsigned feedsListType() const { return feedsListType_; }
    void setFeedsListType(unsigned type) { feedsListType_ = type; }
    const std::shared_ptr<ui::TableView>& tableView();
    /// The last page that arrived; 0 before any.
    int pageIndex() const;
    /// 0 while the header loads, 1 while the footer does.
    unsigned tableViewRefreshType() const { return tableViewRefreshType_; }
    double lastContentOffset() const { return lastContentOffset_; }
    std::vector<FeedsListRow>& dataSource() { return dataSource_; }
    const std::string& pagerTabStripTitle() const { return pagerTabStripTitle_; }
    unsigned index() const { return index_; }
    bool isRewardHidden() const { return isRewardHidden_; }
    KvrPagedLoad& pages() { return pages_; }
    const std::shared_ptr<KvrCommentInputBar>& inputBar();
    const std::shared_ptr<ui::View>& maskView();
    const FeedsListRow& currentCommentFeedsListViewModel() const { return currentCommentFeedsListViewModel_; }
    const std::optional<ui::IndexPath>& currentCommentFeedsIndexPath() const { return currentCommentFeedsIndexPath_; }

    std::string titleForPagerTabStripViewController(ZpPagerTabStripViewController&) override { return pagerTabStripTitle_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didMoveToParentViewController(ui::ViewController* parent) override;

    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();
    /// The row buttons (found by the button's place in the table).
    void commentButtonAction(ui::Button& button);
    void rewardButtonAction(ui::Button& button);
    void loveButtonAction(ui::Button& button);
    /// The comment bar's send.
    void sendButtonAction();
    /// Takes the mask and the comment bar out of the window.
    void removeMask();
    /// A visitor is shown the login screen: true, and the action stops.
    bool mainTabBarControllerShowLoginViewController();
    /// The follow state of every row of the row's author; the table is not reloaded.
    void changeFollowStatus(bool followed, const FeedsListRow& row);
    /// The say button of the row at `path`: the comment bar over a mask, with the keyboard.
    void openCommentBar(ui::IndexPath path);
    /// The follow button of the row at `path`.
    void followAuthor(ui::IndexPath path);

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    /// A tap on the status bar: a fresh first page, and the bars come back.
    bool scrollViewShouldScrollToTop(ui::ScrollView& scrollView) override;

private:
    FeedsListOwner* owner() const;
    void startLoad(KvrPagedLoad::Ticket ticket);
    std::optional<ui::IndexPath> rowOfButton(const ui::Button& button);
    void readRecord();
    void writeRecord() const;
    void keyboardChanged(const KeyboardObserver::Change& change);
    using Accepted = std::function<void(FeedsListViewController& list, const KvrResult& reply)>;
    /// Sends `request` under a spinner over the list; an accepted reply goes to `accepted`, a refused
    /// one shows its "msg", a failure only ends the spinner.
    void sendUnderSpinner(const std::shared_ptr<net::Request>& request, Accepted accepted);
    void commentAccepted(const KvrResult& reply, const FeedsListRow& row, ui::IndexPath path);
    void followAccepted(const FeedsListRow& row, ui::IndexPath path);
    void installFollowReports(ui::IndexPath path);
    ui::View* hudView();

    std::string pagerTabStripTitle_;
    unsigned index_ = 0;
    unsigned feedsListType_ = Essence;
    std::shared_ptr<ui::TableView> tableView_;
    KvrPagedLoad pages_;
    unsigned tableViewRefreshType_ = 0;
    double lastContentOffset_ = 0;
    std::vector<FeedsListRow> dataSource_;
    bool isRewardHidden_ = false;
    std::shared_ptr<KvrCommentInputBar> inputBar_;
    FeedsListRow currentCommentFeedsListViewModel_;
    std::optional<ui::IndexPath> currentCommentFeedsIndexPath_;
    std::shared_ptr<ui::View> maskView_;
    std::weak_ptr<ui::Window> window_;
    std::unique_ptr<KeyboardObserver> keyboardObserver_;
    /// A first page is due once the list has its owner.
    bool loadWhenOwned_ = false;
};

} // namespace kvr
