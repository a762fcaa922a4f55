#pragma once
// The feeds, pushed from the exploration tab: a pager of feed lists (Essence, Near and, for a
// signed-in user, Favorite) whose tab strip sits in the navigation bar. The lists own their rows;
// the timeline loads their pages and answers their row buttons (reward, love, avatar) through the
// blocks it hands them. Around the pages: the create button with its pulsing dot, red points on
// the Essence and Favorite tabs for new feeds, and the bars that hide while the user scrolls down.
//
// Page loads go through each list's paged-load bookkeeping: a first page supersedes the loads
// before it and the page index moves only when a page arrives. A first page adds the pending
// repeated loves to the counts it shows; later pages skip feeds listed already.
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"
#include "ViewControllers/FeedsListViewController/FeedsListViewController.h"
#include "Vender/ZpPagerTabStrip/ZpButtonBarPagerTabStripViewController.h"

#include "foundation/NotificationCenter.h"
#include "ui/Button.h"
#include "ui/ImagePickerController.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayerAnimation.h"

#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class TimeLineViewController : public ZpButtonBarPagerTabStripViewController,
                               public FeedsListOwner,
                               public SLAssetPickerControllerDelegate,
                               public ui::ImagePickerControllerDelegate {
public:
    static constexpr const char* kPulseAnimationKey = "BLN";
    static constexpr double kStripWidth = 145;
    static constexpr double kVisitorStripWidth = 100;
    static constexpr double kTabWidth = 35;
    static constexpr double kRedPointSide = 8;
    /// A tapped tab's pages scroll over this time, as on the phone.
    static constexpr double kTabScrollSeconds = 0.3;

    TimeLineViewController() = default;
    ~TimeLineViewController() override;

    bool statusBarHidden() const { return statusBarHidden_; }
    bool prefersStatusBarHidden() const override { return statusBarHidden_; }
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
    ui::StatusBarAnimation preferredStatusBarUpdateAnimation() const override { return ui::StatusBarAnimation::Fade; }

    const ui::ButtonPtr& activityBarButton();
    const std::shared_ptr<ui::View>& centerPointView();
    /// The reply notice under the navigation bar, collapsed (0 high) until it is laid out with the
    /// replies to the user's feeds.
    const std::shared_ptr<ui::View>& notifyView();
    const std::shared_ptr<ui::View>& notifyCenterView();
    const std::shared_ptr<ui::ImageView>& notifyAvatarImageView();
    const std::shared_ptr<ui::Label>& notificationLabel();
    const std::shared_ptr<ui::Label>& feedAllRedPoint();
    const std::shared_ptr<ui::Label>& feedFavouriteRedPoint();
    /// The list at page `index`, if there is one.
    std::shared_ptr<FeedsListViewController> feedsList(long index) const;

    std::vector<ui::ViewControllerPtr> childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController& pager) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    /// false shows the two tab points from their counters; true clears the counters and the points.
    void updateRedPoint(bool clear);
    void updateFeedAllRedPoint(bool clear);
    void updateFeedFavouriteRedPoint(bool clear);
    /// A photo feed was created: the last page, restyled and reloaded, half a second later.
    void newFeedCreated();
    bool mainTabBarControllerShowLoginViewController();
    /// A visitor signs in; outside developer mode the photo picker opens, in it a sheet offers the
    /// photo or the video feed.
    void createFeedButton();
    /// The photo picker in feed mode: one photo, finishing into the photo-feed screen.
    void intoPhoto();
    /// The system picker of the saved videos.
    void intoVideo();
    /// The reply notice from the new-reply count: collapsed below 1, else the 60-point band.
    void layoutNotifyView();
    /// A tap on the reply notice: the new messages.
    void notifyCenterViewTapAction();
    void assetPickerControllerDidCancel(SLAssetPickerController& picker) override;
    void imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info) override;
    void startBLNAnimation();
    void removeBLNAnimation();
    static std::shared_ptr<ui::LayerAnimation> configBLNAnimationWithDuration(double duration);

    /// Moves the strip and restyles its titles on every indicator move, also while a tapped tab
    /// scrolls the pages, so that the tapped title ends white.
    void pagerTabStripViewController(ZpPagerTabStripViewController& pager, long fromIndex, long toIndex, double progressPercentage,
                                     bool indexWasChanged) override;
    using ZpButtonBarPagerTabStripViewController::pagerTabStripViewController;
    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    std::optional<double> minimumLineSpacingForSection(ui::CollectionView&, long) override { return 10.0; }
    std::optional<ui::EdgeInsets> insetForSection(ui::CollectionView&, long) override { return ui::EdgeInsets{10, 10, 10, 10}; }

    /// The pager's answers, used by the blocks.
    void loadFeedsPage(const std::shared_ptr<FeedsListViewController>& list, const KvrPagedLoad::Ticket& ticket);
    void rewardFeed(const FeedsListRow& row, ui::TableView& table, ui::IndexPath path);
    void loveFeed(const std::string& feedId, ui::Button& loveButton, const FeedsListRow& row, ui::TableView& table);
    void showUserProfile(const FeedsListRow& row);
    void handleScroll(bool hide);

private:
    void setupChildViewControllerTableViewRefreshBlock();
    void setupChildViewControllerTableViewDidSelectIndexPath();
    void setupChildViewControllerTableViewScrollHandleBlock();
    void setupCommentButtonActionBlock();
    void setupRewardButtonActionBlock();
    void setupLoveButtonActionBlock();
    void setupUserAvatarImageViewTapActionBlock();
    void setupTabStrip();
    void setupCreateButton();
    void restoreSelectedIndex();
    void centreTabStrip(double width);
    void placeRedPoints();
    void feedsPageArrived(const std::weak_ptr<FeedsListViewController>& list, const KvrPagedLoad::Ticket& ticket,
                          const std::shared_ptr<net::Request>& request);
    bool isVisitor() const;
    ui::View* hudView() { return view().get(); }

    bool statusBarHidden_ = false;
    ui::ButtonPtr activityBarButton_;
    std::shared_ptr<ui::View> centerPointView_;
    std::shared_ptr<ui::View> notifyView_;
    std::shared_ptr<ui::View> notifyCenterView_;
    std::shared_ptr<ui::ImageView> notifyAvatarImageView_;
    std::shared_ptr<ui::Label> notificationLabel_;
    std::shared_ptr<ui::Label> feedAllRedPoint_;
    std::shared_ptr<ui::Label> feedFavouriteRedPoint_;
    ns::ObserverToken feedCreatedObserver_;
};

} // namespace kvr
