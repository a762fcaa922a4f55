/*
 * Runs the feed timeline: a tab strip inside the navigation bar, one feed list per tab, a notice
 * band for replies and the create button. The lists do not act themselves; they call the blocks
 * installed in viewDidLoad, which lead back here for loading, opening, loving, rewarding and
 * profiles. A load travels with its ticket from loadFeedsPage to feedsPageArrived, which changes
 * the list's rows and reloads its table. Unread counts live in NotifyMessageManager and drive the
 * red points and the band. The strip and the hidden bars are shared with other screens, so leaving
 * this one restores them.
 */
#include "ViewControllers/TimeLineViewController/TimeLineViewController.h"

#include "FeedInfinityLoves.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "Vender/KvrAssetsPicker/SLAssetList.h"
#include "ViewControllers/FeedsListViewController/FeedListBars.h"
#include "ViewControllers/FeedsListViewController/FeedRowLove.h"
#include "ViewControllers/FeedsListViewController/FeedRowReward.h"
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesViewController.h"
#include "ViewControllers/TimeLineViewController/FeedPublishing.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "Models/Upload/PictureUrl.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/GestureRecognizer.h"
#include "ui/WebImage.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <set>

namespace kvr {
namespace {

constexpr const char* kTimeLinePageSize = "20";
constexpr double kTimeLineHudSeconds = 0.5;
constexpr double kTimeLineNewFeedDelay = 0.5;
constexpr double kTimeLinePulseSeconds = 1;
constexpr const char* kTimeLineRechargeCaller = "TimeLine";
constexpr double kTimeLineNoticeHeight = 60;
constexpr double kTimeLineNoticeBoxHeight = 44;
constexpr double kTimeLineNoticeAvatarSide = 30;
constexpr long kTimeLineNoticeCap = 100;

using WeakTimeLine = std::weak_ptr<TimeLineViewController>;

// One tab: the key of its localized title, the type given to its list, and the filter word sent to
// the server, where Essence sends an empty one.
struct TimeLinePage {
    const char* title;
    unsigned type;
    const char* serverType;
};
// Rows are looked up by tab position when the pages are built and by list type when a page is
// loaded, so their order has to agree with both.
constexpr TimeLinePage kTimeLinePages[] = {
    {"Essence", FeedsListViewController::Essence, ""},
    {"Near", FeedsListViewController::Near, "near"},
    {"Favorite", FeedsListViewController::Favourite, "favorite"},
};

// The strip may have no cell for a tab, hence the null check. The label is resized after the font
// change because placeRedPoints measures from its frame.
void styleTab(ZpButtonBarViewCell* cell, double fontSize, bool bold, ui::Color color)
{
    if (!cell)
        return;
    cell->label()->setFont(bold ? ui::Font::boldSystemFont(fontSize) : ui::Font::systemFont(fontSize));
    cell->label()->setTextColor(color);
    cell->label()->sizeToFit();
}

} // namespace

// Only a loaded view has put the strip into the navigation bar, so a screen that was never loaded
// has nothing to undo.
TimeLineViewController::~TimeLineViewController()
{
    // The strip lives in the navigation bar, which outlives the screen.
    if (isViewLoaded()) {
        const auto& bar = buttonBarView();
        bar->setDelegate({});
        bar->removeFromSuperview();
    }
}

bool TimeLineViewController::isVisitor() const { return MySelfSingleton::sharedInstance().isGuest(); }

// A visitor gets the first two rows of the table and a signed-in user all three, so the list that
// needs an account has to stay last.
std::vector<ui::ViewControllerPtr> TimeLineViewController::childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController&)
{
    std::vector<ui::ViewControllerPtr> pages;
    const std::size_t count = isVisitor() ? 2 : 3;
    for (std::size_t index = 0; index < count; ++index) {
        const auto& page = kTimeLinePages[index];
        auto list = std::make_shared<FeedsListViewController>(localizedString(page.title), static_cast<unsigned>(index));
        list->setFeedsListType(page.type);
        pages.push_back(list);
    }
    return pages;
}

// Returns null for an index outside the pages or a page of another class, so callers check the
// result before using it.
std::shared_ptr<FeedsListViewController> TimeLineViewController::feedsList(long index) const
{
    const auto& pages = pagerTabStripChildViewControllers();
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size())
        return nullptr;
    return std::dynamic_pointer_cast<FeedsListViewController>(pages[static_cast<std::size_t>(index)]);
}

// The view.

void TimeLineViewController::viewDidLoad()
{
    // The notification center may keep this block longer than the screen lives, so it holds a weak
    // pointer and does nothing once that has expired.
    feedCreatedObserver_ = ns::NotificationCenter::defaultCenter().addObserver(
        kFeedCreatedNotification, [self = WeakTimeLine(std::static_pointer_cast<TimeLineViewController>(shared_from_this()))](const ns::Notification&) {
            if (const auto timeline = self.lock())
                timeline->newFeedCreated();
        });
    popup::setUseBlurForPopup(*this, false);
    setupTabStrip();
    ZpButtonBarPagerTabStripViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::clearColor());
    containerView()->bounces = false;
    // The titles restyle as the pages pass, so a tapped tab's scroll runs on the clock.
    containerView()->scrollAnimationDuration = kTabScrollSeconds;
    // The blocks are installed before restoreSelectedIndex chooses a page, so a list that starts
    // loading at that point finds its refresh block set.
    setupChildViewControllerTableViewRefreshBlock();
    setupChildViewControllerTableViewDidSelectIndexPath();
    setupChildViewControllerTableViewScrollHandleBlock();
    setupCommentButtonActionBlock();
    setupRewardButtonActionBlock();
    setupLoveButtonActionBlock();
    setupUserAvatarImageViewTapActionBlock();
    setupCreateButton();
    view()->addSubview(notifyView());
    restoreSelectedIndex();
    isProgressiveIndicator = true;
    changeCurrentIndexProgressiveBlock = [](ZpButtonBarViewCell* oldCell, ZpButtonBarViewCell* newCell, double progress,
                                            bool changeCurrentIndex, bool) {
        // The two tabs swap sizes half way.
        ZpButtonBarViewCell* shrinking = progress < 0.5 ? newCell : oldCell;
        ZpButtonBarViewCell* growing = progress < 0.5 ? oldCell : newCell;
        if (shrinking)
            shrinking->label()->setFont(ui::Font::boldSystemFont(17 - 3 * progress));
        if (growing)
            growing->label()->setFont(ui::Font::boldSystemFont(14 + 3 * progress));
        // A call recolours at most one title: the old one is dimmed when the index has changed,
        // otherwise the new one turns white. Either cell can be null.
        if (changeCurrentIndex && oldCell)
            oldCell->label()->setTextColor(ui::Color::white(1, 0.5));
        else if (!changeCurrentIndex && newCell)
            newCell->label()->setTextColor(ui::Color::whiteColor());
    };
    // The cast gives null when the screen is not inside the main tab bar, and then no login block
    // is set. After a login the pages are rebuilt, since the user is no longer a visitor, and the
    // strip gets the width for three tabs.
    if (auto* tabs = dynamic_cast<MainTabBarController*>(tabBarController())) {
        tabs->setTouristLoginBlock([self = WeakTimeLine(std::static_pointer_cast<TimeLineViewController>(shared_from_this()))] {
            if (const auto timeline = self.lock()) {
                timeline->reloadPagerTabStripView();
                timeline->centreTabStrip(kStripWidth);
            }
        });
    }
}

void TimeLineViewController::setupTabStrip()
{
    const auto& bar = buttonBarView();
    bar->registerCellClass<ZpButtonBarViewCell>("Cell");
    bar->selectedBar()->setBackgroundColor(themeColor());
    bar->setSelectedBarHeight(0);
    bar->separatorLineView()->setBackgroundColor(ui::Color::clearColor());
    bar->setBackgroundColor(ui::Color::clearColor());
    bar->setScrollEnabled(false);
    bar->setAutoresizingMask(ui::Autoresizing::None);
    // The strip joins the bar before it is centred, because centreTabStrip takes the width of its
    // superview and falls back to the screen's width without one.
    if (auto* navigation = navigationController())
        navigation->navigationBar().addSubview(bar);
    centreTabStrip(isVisitor() ? kVisitorStripWidth : kStripWidth);
}

void TimeLineViewController::centreTabStrip(double width)
{
    const auto& bar = buttonBarView();
    const double barWidth = bar->superview() ? bar->superview()->bounds().width() : ui::Screen::main().bounds().width();
    // Equal space is left on both sides: a strip 200 wide in a bar of 320 starts at x 60.
    bar->setFrame({(barWidth - width) / 2, 0, width, kBarHeight});
}

void TimeLineViewController::setupCreateButton()
{
    auto item = ui::BarButtonItem::withCustomView(activityBarButton());
    navigationItem().setRightBarButtonItem(item);
}

const ui::ButtonPtr& TimeLineViewController::activityBarButton()
{
    if (!activityBarButton_) {
        activityBarButton_ = std::make_shared<ui::Button>(ui::Rect{0, 0, 24, 19});
        activityBarButton_->setImage(ui::Image::named("createGroup Copy"));
        activityBarButton_->setAccessibilityLabel("createGroup Copy");
        activityBarButton_->addAction(ui::ControlEvent::TouchUpInside,
                                      [create = ui::weakCall(this, &TimeLineViewController::createFeedButton)](ui::Control&) { create(); });
        auto& dot = centerPointView();
        // Half of the button's 24 by 19 points, so the dot sits in its middle.
        dot->setCenter({12, 9.5});
        activityBarButton_->addSubview(dot);
    }
    return activityBarButton_;
}

const std::shared_ptr<ui::View>& TimeLineViewController::centerPointView()
{
    if (!centerPointView_) {
        centerPointView_ = std::make_shared<ui::View>(ui::Rect{0, 0, 6, 6});
        centerPointView_->setCornerRadius(3);
        centerPointView_->setBackgroundColor(ui::Color{0, 0.322, 0.518, 1});
        // The dot itself is transparent and becomes visible only through the pulse animation;
        // removing the animation hides it again.
        centerPointView_->setAlpha(0);
    }
    return centerPointView_;
}

// The first request builds the whole band, as each accessor creates its view and asks for the
// parts inside it. Clipping keeps the contents out of sight while the band has no height.
const std::shared_ptr<ui::View>& TimeLineViewController::notifyView()
{
    if (!notifyView_) {
        notifyView_ = std::make_shared<ui::View>();
        notifyView_->setBackgroundColor(ui::Color::whiteColor());
        notifyView_->setClipsToBounds(true);
        notifyView_->addSubview(notifyCenterView());
    }
    return notifyView_;
}

const std::shared_ptr<ui::View>& TimeLineViewController::notifyCenterView()
{
    if (!notifyCenterView_) {
        notifyCenterView_ = std::make_shared<ui::View>();
        notifyCenterView_->setBackgroundColor(ui::Color::whiteColor());
        notifyCenterView_->setAccessibilityLabel("reply notice");
        notifyCenterView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            [tap = ui::weakCall(this, &TimeLineViewController::notifyCenterViewTapAction)](ui::GestureRecognizer&) { tap(); }));
        notifyCenterView_->addSubview(notifyAvatarImageView());
        notifyCenterView_->addSubview(notificationLabel());
    }
    return notifyCenterView_;
}

const std::shared_ptr<ui::ImageView>& TimeLineViewController::notifyAvatarImageView()
{
    if (!notifyAvatarImageView_)
        notifyAvatarImageView_ = std::make_shared<ui::ImageView>();
    return notifyAvatarImageView_;
}

const std::shared_ptr<ui::Label>& TimeLineViewController::notificationLabel()
{
    if (!notificationLabel_)
        notificationLabel_ = std::make_shared<ui::Label>();
    return notificationLabel_;
}

const std::shared_ptr<ui::Label>& TimeLineViewController::feedAllRedPoint()
{
    if (!feedAllRedPoint_)
        feedAllRedPoint_ = KvrNestUtility::getRedPointRedPoint();
    return feedAllRedPoint_;
}

const std::shared_ptr<ui::Label>& TimeLineViewController::feedFavouriteRedPoint()
{
    if (!feedFavouriteRedPoint_)
        feedFavouriteRedPoint_ = KvrNestUtility::getRedPointRedPoint();
    return feedFavouriteRedPoint_;
}

void TimeLineViewController::restoreSelectedIndex()
{
    auto& cache = KvrNestCacheManager::defaultManager();
    auto flags = cache.getViewControllerFirstLoadSettings();
    // The flags are a local copy, so the change lasts only because it is archived again. The very
    // first visit opens the first tab and ignores any saved index.
    if (flags.timeLineFirstLoad) {
        flags.timeLineFirstLoad = false;
        cache.archiveViewControllerFirstLoadSettings(flags);
        moveToViewControllerAtIndex(0, false);
        return;
    }
    // An index saved by a signed-in user may name a page a visitor does not have.
    const auto saved = static_cast<long>(cache.getTimeLineSettings().selectedIndex);
    const auto pages = static_cast<long>(pagerTabStripChildViewControllers().size());
    // A saved index 2 with a visitor's two pages becomes 1. The inner max keeps the upper bound at
    // 0 when there are no pages, since clamp requires its bounds to be in order.
    moveToViewControllerAtIndex(std::clamp(saved, 0L, std::max(0L, pages - 1)), false);
}

void TimeLineViewController::viewDidLayoutSubviews()
{
    ZpButtonBarPagerTabStripViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    // The band keeps the height layoutNotifyView gave it, and the pages take what remains: with a
    // top of 64, a band of 60 and a view 568 high, they start at 124 and are 444 high. notifyView_
    // is read directly, which relies on viewDidLoad having created it.
    notifyView_->setFrame({0, top, bounds.width(), notifyView_->frame().height()});
    const double pagesTop = notifyView_->frame().maxY();
    containerView()->setFrame({0, pagesTop, bounds.width(), std::max(0.0, bounds.height() - pagesTop)});
}

void TimeLineViewController::viewWillAppear(bool animated)
{
    ZpButtonBarPagerTabStripViewController::viewWillAppear(animated);
    // Undoes the hiding done in viewWillDisappear; the strip sits in a navigation bar that pushed
    // screens use too.
    buttonBarView()->setHidden(false);
    startBLNAnimation();
    // The reply count is read again at each appearance, so the band grows or collapses according
    // to what changed while another screen was shown.
    layoutNotifyView();
}

void TimeLineViewController::layoutNotifyView()
{
    const double width = ui::Screen::main().bounds().width();
    const long replies = NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedReplied);
    const auto& band = notifyView();
    // Without replies the band shrinks to no height and its parts to empty frames, which also
    // leaves nothing to tap.
    if (replies < 1) {
        band->setFrame({0, band->frame().y(), width, 0});
        for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{notifyCenterView(), notifyAvatarImageView(), notificationLabel()})
            part->setFrame({0, 0, 0, 0});
        // The pages are placed below the band in viewDidLayoutSubviews, so a new band height takes
        // effect only after another layout pass.
        view()->setNeedsLayout();
        return;
    }
    band->setFrame({0, band->frame().y(), width, kTimeLineNoticeHeight});
    // On a screen 320 wide the box is 140 wide and starts at x 90, with 8 points above and below
    // it in the band.
    const double boxWidth = width / 2 - 20;
    const auto& box = notifyCenterView();
    box->setFrame({(width - boxWidth) / 2, (kTimeLineNoticeHeight - kTimeLineNoticeBoxHeight) / 2, boxWidth, kTimeLineNoticeBoxHeight});
    box->setCornerRadius(5);
    box->setBorderWidth(0.5);
    box->setBorderColor(ui::Color::white(0.898));
    box->setClipsToBounds(true);
    const auto& avatar = notifyAvatarImageView();
    avatar->setFrame({8, (kTimeLineNoticeBoxHeight - kTimeLineNoticeAvatarSide) / 2, kTimeLineNoticeAvatarSide, kTimeLineNoticeAvatarSide});
    ui::WebImageOptions fade;
    fade.fadeIn = true;
    ui::WebImage::shared().setImage(
        *avatar, NotifyMessageManager::getNotifyMessageForString(NotifyMessageManager::kFeedRepliedAvatar).value_or("") + pictureurl::kThumbnailSuffix,
        ui::Image::named("touxiang_moren"), nullptr, fade);
    const auto& label = notificationLabel();
    label->setFont(ui::Font::systemFont(12));
    // 99 replies show as "99", while 100 or more show as "99+".
    label->setText("查看" + (replies >= kTimeLineNoticeCap ? std::string("99+") : std::to_string(replies)) + "条消息");
    const double labelLeft = avatar->frame().maxX() + 16;
    // The avatar ends at 38, so the label starts at 54; in a box of 140 that leaves 78 points
    // after the right margin of 8. The max keeps the width from going negative in a very narrow
    // box.
    label->setFrame({labelLeft, 0, std::max(0.0, boxWidth - 8 - labelLeft), kTimeLineNoticeBoxHeight});
    view()->setNeedsLayout();
}

void TimeLineViewController::notifyCenterViewTapAction()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto messages = std::make_shared<FeedMessagesViewController>(MySelfSingleton::sharedInstance().token(), FeedMessagesViewController::kRepliesType,
                                                                 ns::Date::now());
    // Set before the push, because the navigation controller reads it while pushing.
    messages->hidesBottomBarWhenPushed = true;
    navigation->pushViewController(messages, true);
}

void TimeLineViewController::viewDidAppear(bool animated)
{
    ZpButtonBarPagerTabStripViewController::viewDidAppear(animated);
    // The points are placed only now, when the strip has its final layout. Passing false then
    // refreshes their visibility from the stored counts without deleting anything.
    placeRedPoints();
    updateRedPoint(false);
}

void TimeLineViewController::viewWillDisappear(bool animated)
{
    ZpButtonBarPagerTabStripViewController::viewWillDisappear(animated);
    buttonBarView()->setHidden(true);
    // Scrolling a list may have hidden the navigation and status bars. Both come back here so that
    // the next screen does not inherit the hidden state; the flag is reset before the update that
    // makes the system ask for it again.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    statusBarHidden_ = false;
    setNeedsStatusBarAppearanceUpdate();
    KvrNestUtility::sendInfinityLoveRequest();
    removeBLNAnimation();
}

void TimeLineViewController::viewDidDisappear(bool animated)
{
    ZpButtonBarPagerTabStripViewController::viewDidDisappear(animated);
    // The tab is saved each time the screen goes away, and restoreSelectedIndex reads it when the
    // view is next loaded. A failed save is only logged, as it costs no more than the remembered
    // tab.
    if (!KvrNestCacheManager::defaultManager().archiveTimeLineSettings(TimeLineSettings::leftOnTab(static_cast<uint64_t>(currentIndex()))))
        KVR_LOGW("the timeline's page was not saved");
}

void TimeLineViewController::pagerTabStripViewController(ZpPagerTabStripViewController&, long fromIndex, long toIndex,
                                                         double progressPercentage, bool indexWasChanged)
{
    moveProgressiveIndicator(fromIndex, toIndex, progressPercentage, indexWasChanged);
}

std::optional<ui::Size> TimeLineViewController::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    return ui::Size{kTabWidth, kBarHeight};
}

// Red points.

void TimeLineViewController::placeRedPoints()
{
    const auto place = [this](long index, const std::shared_ptr<ui::Label>& point) {
        const auto cell = std::dynamic_pointer_cast<ZpButtonBarViewCell>(buttonBarView()->cellForItem({0, index}));
        // A visitor has no third page, and a strip may lack a cell; in both cases the point is
        // taken out of whatever cell it was in.
        if (!cell || index >= static_cast<long>(pagerTabStripChildViewControllers().size())) {
            point->removeFromSuperview();
            return;
        }
        const auto label = cell->label()->frame();
        // The point is centred on the top right corner of the title: for a label ending at x 50
        // with its top at 10, a side of 8 would give x 46 and y 6.
        point->setFrame({label.maxX() - kRedPointSide / 2, label.y() - kRedPointSide / 2, kRedPointSide, kRedPointSide});
        // The strip may show the tab in a different cell than before, so the point moves along
        // only when its parent differs.
        if (point->superview() != cell.get())
            cell->addSubview(point);
    };
    // Layout is forced first, because the cells and label frames read by the lambda come out of
    // it.
    buttonBarView()->layoutIfNeeded();
    // Indexes 0 and 2 are the positions of Essence and Favorite in kTimeLinePages and have to
    // change with it.
    place(0, feedAllRedPoint());
    place(2, feedFavouriteRedPoint());
}

void TimeLineViewController::updateRedPoint(bool clear)
{
    updateFeedAllRedPoint(clear);
    updateFeedFavouriteRedPoint(clear);
}

// Clearing deletes the stored count and hides the point at once; otherwise the point shows as soon
// as the count reaches 1.
void TimeLineViewController::updateFeedAllRedPoint(bool clear)
{
    if (clear)
        NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kFeedCreated);
    feedAllRedPoint()->setHidden(clear || NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedCreated) < 1);
}

void TimeLineViewController::updateFeedFavouriteRedPoint(bool clear)
{
    if (clear)
        NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kFeedFavourite);
    feedFavouriteRedPoint()->setHidden(clear || NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedFavourite) < 1);
}

void TimeLineViewController::newFeedCreated()
{
    // The screen may disappear during the delay, so the block locks its weak pointer when it runs,
    // and the page count is read then and not when the notification arrived.
    gcd::MainQueue::shared().after(kTimeLineNewFeedDelay, [self = WeakTimeLine(std::static_pointer_cast<TimeLineViewController>(shared_from_this()))] {
        const auto timeline = self.lock();
        if (!timeline)
            return;
        // With no pages this is -1 and the block stops, as there is nothing to move to.
        const long last = static_cast<long>(timeline->pagerTabStripChildViewControllers().size()) - 1;
        if (last < 0)
            return;
        timeline->moveToViewControllerAtIndex(last, false);
        for (long index = 0; index <= last; ++index) {
            const auto cell = std::dynamic_pointer_cast<ZpButtonBarViewCell>(timeline->buttonBarView()->cellForItem({0, index}));
            // The jump is not animated, so the titles are styled directly here instead of passing
            // through the intermediate sizes.
            if (index == last)
                styleTab(cell.get(), 16, false, ui::Color::whiteColor());
            else
                styleTab(cell.get(), 13, false, ui::Color::white(1, 0.5));
        }
        // A list whose view has not been loaded is left alone, as there is no table of its own to
        // refresh yet.
        if (const auto list = timeline->feedsList(last); list && list->isViewLoaded())
            list->tableView()->refreshHeader()->beginRefreshing();
    });
}

// Create button and pulse.

bool TimeLineViewController::mainTabBarControllerShowLoginViewController() { return MainTabBarController::showLoginForVisitor(*this); }

void TimeLineViewController::createFeedButton()
{
    // True means the login screen was offered to a visitor, and creating a feed stops there.
    if (mainTabBarControllerShowLoginViewController())
        return;
    // Outside develop mode the photo picker opens directly; the choice between photo and video is
    // offered only inside it.
    if (!KvrNestCacheManager::defaultManager().developModeEnable()) {
        intoPhoto();
        return;
    }
    // The pulse rests while the sheet is open. Cancelling or tapping the background starts it
    // again here, while after a choice it waits for the next viewWillAppear.
    removeBLNAnimation();
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {localizedString("Photo"), localizedString("Micro Video")},
                                                           std::nullopt);
    const WeakTimeLine self = std::static_pointer_cast<TimeLineViewController>(shared_from_this());
    sheet->setSelectedButtonIndex([self](long index) {
        const auto timeline = self.lock();
        if (!timeline)
            return;
        // Indexes 1 and 2 are the two titles in the order given to the sheet; any other value
        // counts as cancelling.
        if (index == 1)
            timeline->intoPhoto();
        else if (index == 2)
            timeline->intoVideo();
        else
            timeline->startBLNAnimation();
    });
    sheet->setTapBackgroundDismissBlock(ui::weakCall(this, &TimeLineViewController::startBLNAnimation));
    KvrNestUtility::showKvrActionSheet(sheet);
}

void TimeLineViewController::intoPhoto()
{
    auto picker = SLAssetPickerController::singlePhotoPicker(std::static_pointer_cast<TimeLineViewController>(shared_from_this()));
    picker->isCreateFeed = true;
    presentViewController(picker, true);
}

void TimeLineViewController::assetPickerControllerDidCancel(SLAssetPickerController& picker) { picker.dismissViewController(true); }

void TimeLineViewController::intoVideo()
{
    presentViewController(feedpublishing::savedPhotosPicker(ui::kMediaTypeMovie, std::static_pointer_cast<TimeLineViewController>(shared_from_this())),
                          true);
}

void TimeLineViewController::imagePickerDidFinishPickingMedia(ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    feedpublishing::editPickedMovie(*this, picker, info, hudView());
}

// The duration covers one direction. Since the animation reverses, a full cycle from invisible to
// visible and back takes twice that, 2 seconds for the 1 second used here, and it repeats until
// removed by its key.
std::shared_ptr<ui::LayerAnimation> TimeLineViewController::configBLNAnimationWithDuration(double duration)
{
    auto pulse = ui::LayerAnimation::basic("opacity", 0.0, 1.0, duration);
    pulse->autoreverses = true;
    pulse->repeatCount = std::numeric_limits<double>::infinity();
    pulse->removedOnCompletion = false;
    pulse->fillMode = "forwards";
    return pulse;
}

void TimeLineViewController::startBLNAnimation()
{
    centerPointView()->addAnimation(configBLNAnimationWithDuration(kTimeLinePulseSeconds), kPulseAnimationKey);
}

void TimeLineViewController::removeBLNAnimation() { centerPointView()->removeAnimation(kPulseAnimationKey); }

// The blocks the pages read.

void TimeLineViewController::setupChildViewControllerTableViewRefreshBlock()
{
    // This block and those in the following setup methods are stored in the screen itself, so a
    // strong capture would form a cycle and the screen would never be released.
    feedsListTableViewRefreshBlock = [self = WeakTimeLine(std::static_pointer_cast<TimeLineViewController>(shared_from_this()))](
                                         const std::shared_ptr<FeedsListViewController>& list, const KvrPagedLoad::Ticket& ticket) {
        if (const auto timeline = self.lock())
            timeline->loadFeedsPage(list, ticket);
    };
}

void TimeLineViewController::setupChildViewControllerTableViewDidSelectIndexPath()
{
    feedsListTableViewDidSelectBlock = [self = WeakTimeLine(std::static_pointer_cast<TimeLineViewController>(shared_from_this()))](
                                           ui::TableView& table, std::vector<FeedsListRow>& rows, ui::IndexPath path) {
        const auto timeline = self.lock();
        // A negative row turns into a huge number in the cast, so one comparison rejects both ends
        // of the range.
        if (!timeline || static_cast<std::size_t>(path.row) >= rows.size())
            return;
        // The detail screen is given the row object the list holds, so reloading that one row is
        // enough to show a changed love state.
        auto detail = std::make_shared<FeedDetailViewController>(rows[static_cast<std::size_t>(path.row)], path);
        const std::weak_ptr<ui::TableView> weakTable = std::static_pointer_cast<ui::TableView>(table.shared_from_this());
        detail->updateLove = [weakTable](ui::IndexPath changed, bool) {
            if (const auto shown = weakTable.lock())
                shown->reloadRows({changed}, ui::TableViewRowAnimation::Automatic);
        };
        detail->deleteFeedComplete = [weakTable] {
            if (const auto shown = weakTable.lock(); shown && shown->refreshHeader())
                shown->refreshHeader()->beginRefreshing();
        };
        detail->followOrUnFollowCompleteBlock = [self](bool followed) {
            const auto owner = self.lock();
            if (!owner)
                return;
            // The report block is looked up when the follow state changes, not when the detail
            // opens, so one assigned in the meantime is used. It may be empty.
            const auto& report = followed ? owner->followTaSuccessBlock : owner->unfollowTaSuccessBlock;
            if (report)
                report();
        };
        if (auto* navigation = timeline->navigationController())
            navigation->pushViewController(detail, true);
    };
}

void TimeLineViewController::setupChildViewControllerTableViewScrollHandleBlock()
{
    feedsListTableViewScrollHandleBlock = [self = WeakTimeLine(std::static_pointer_cast<TimeLineViewController>(shared_from_this()))](bool hide) {
        if (const auto timeline = self.lock())
            timeline->handleScroll(hide);
    };
}

void TimeLineViewController::setupCommentButtonActionBlock()
{
    commentButtonActionBlock = [self = WeakTimeLine(std::static_pointer_cast<TimeLineViewController>(shared_from_this()))](
                                   const FeedsListRow& row, ui::IndexPath path) {
        const auto timeline = self.lock();
        auto* navigation = timeline ? timeline->navigationController() : nullptr;
        if (!navigation)
            return;
        // Scrolling may have hidden the navigation bar, and the detail screen needs it for the way
        // back.
        navigation->setNavigationBarHidden(false, true);
        auto detail = std::make_shared<FeedDetailViewController>(row, path);
        detail->setShouldShowKeyBoard(true);
        const auto list = timeline->feedsList(timeline->currentIndex());
        // This block receives no table, so the one of the current tab is used; if that list is not
        // loaded, the weak pointer stays empty and the later reload is skipped.
        const std::weak_ptr<ui::TableView> weakTable = list && list->isViewLoaded() ? list->tableView() : nullptr;
        detail->updateLove = [weakTable](ui::IndexPath changed, bool) {
            // The list may have become shorter since the detail opened, and a row that no longer
            // exists must not be reloaded.
            if (const auto shown = weakTable.lock(); shown && changed.row < shown->numberOfRows(changed.section))
                shown->reloadRows({changed}, ui::TableViewRowAnimation::Automatic);
        };
        navigation->pushViewController(detail, true);
    };
}

void TimeLineViewController::setupRewardButtonActionBlock()
{
    rewardButtonActionBlock = [self = WeakTimeLine(std::static_pointer_cast<TimeLineViewController>(shared_from_this()))](
                                  const FeedsListRow& row, ui::TableView& table, ui::IndexPath path) {
        if (const auto timeline = self.lock())
            timeline->rewardFeed(row, table, path);
    };
}

void TimeLineViewController::setupLoveButtonActionBlock()
{
    loveButtonActionBlock = [self = WeakTimeLine(std::static_pointer_cast<TimeLineViewController>(shared_from_this()))](
                                const std::string& feedId, ui::Button& button, const FeedsListRow& row, ui::TableView& table) {
        if (const auto timeline = self.lock())
            timeline->loveFeed(feedId, button, row, table);
    };
}

void TimeLineViewController::setupUserAvatarImageViewTapActionBlock()
{
    userAvatarImageViewTapActionBlock = [self = WeakTimeLine(std::static_pointer_cast<TimeLineViewController>(shared_from_this()))](
                                            const FeedsListRow& row) {
        if (const auto timeline = self.lock())
            timeline->showUserProfile(row);
    };
}

// Loading a page.

void TimeLineViewController::loadFeedsPage(const std::shared_ptr<FeedsListViewController>& list, const KvrPagedLoad::Ticket& ticket)
{
    // The type indexes the three rows of kTimeLinePages, so a larger value is limited to the last
    // one.
    const auto type = std::min<unsigned>(list->feedsListType(), 2);
    auto request = std::make_shared<GetFeedsListRequest>(MySelfSingleton::sharedInstance().token(), std::to_string(ticket.page),
                                                         kTimeLinePageSize, kTimeLinePages[type].serverType);
    const WeakTimeLine self = std::static_pointer_cast<TimeLineViewController>(shared_from_this());
    const std::weak_ptr<FeedsListViewController> weakList = list;
    request->start(
        [self, weakList, ticket](const std::shared_ptr<net::Request>& done) {
            // Each outcome has to settle the ticket. If the timeline has gone but the list is
            // still alive, the page is marked as failed so that its load does not stay open.
            if (const auto timeline = self.lock())
                timeline->feedsPageArrived(weakList, ticket, done);
            else if (const auto page = weakList.lock())
                page->pages().pageFailed(ticket);
        },
        [weakList, ticket](const std::shared_ptr<net::Request>&) {
            if (const auto page = weakList.lock())
                page->pages().pageFailed(ticket);
        });
}

void TimeLineViewController::feedsPageArrived(const std::weak_ptr<FeedsListViewController>& weakList, const KvrPagedLoad::Ticket& ticket,
                                              const std::shared_ptr<net::Request>& request)
{
    const auto list = weakList.lock();
    if (!list)
        return;
    const auto reply = KvrResult::of(*request);
    // A success whose result is not an array cannot be turned into feeds. It is treated as a
    // failed page, which leaves the rows as they are.
    if (reply.succeeded() && !reply.result.is_array()) {
        KVR_LOGW("a feed page answered without a list: {}", reply.result.type_name());
        list->pages().pageFailed(ticket);
        return;
    }
    // An empty result means there is no page to show here, so neither the rows nor the unread
    // counts are touched.
    const auto page = list->pages().takePage(ticket, reply, hudView(), kTimeLineHudSeconds);
    if (!page)
        return;
    const auto feeds = KvrModelMapper::modelsFromJson<Feed>(*page);
    // This is a reference to the list's own rows, so every change below must be followed by
    // reloadData to keep the table in step with them.
    auto& rows = list->dataSource();
    const auto type = list->feedsListType();
    // The unread counts are deleted only after a refresh was accepted, so a failed one keeps its
    // red point.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh) {
        if (type == FeedsListViewController::Essence)
            NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kFeedCreated);
        else if (type == FeedsListViewController::Favourite)
            NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kFeedFavourite);
        // An empty refresh empties only the favourites; the other lists keep the rows they had.
        if (!feeds.empty() || type == FeedsListViewController::Favourite)
            rows.clear();
        const auto pending = feedloves::pendingCounts();
        for (const auto& feed : feeds) {
            // Only the exact value "0" hides a feed; a feed with any other value is listed.
            if (feed->is_show == "0")
                continue;
            // Loves still pending on this device are added to the server's number, so a refresh
            // does not make them vanish: "12" with 3 pending becomes "15".
            if (const auto found = pending.find(feed->id.value_or("")); found != pending.end())
                feed->love_count = std::to_string(ns::TextValue::longLongValue(feed->love_count.value_or("")) + found->second);
            rows.push_back(std::make_shared<FeedsListViewModel>(feed));
        }
        list->tableView()->reloadData();
        if (type == FeedsListViewController::Essence)
            updateFeedAllRedPoint(true);
        else if (type == FeedsListViewController::Favourite)
            updateFeedFavouriteRedPoint(true);
        return;
    }
    // Newer posts can push feeds from one page onto the next, where they arrive a second time. Ids
    // already in the list are therefore skipped when a further page is appended.
    std::set<std::string> listed;
    for (const auto& row : rows)
        listed.insert(row->feed->id.value_or(""));
    for (const auto& feed : feeds)
        if (feed->is_show != "0" && !listed.contains(feed->id.value_or("")))
            rows.push_back(std::make_shared<FeedsListViewModel>(feed));
    list->tableView()->reloadData();
}

// Row buttons.

void TimeLineViewController::rewardFeed(const FeedsListRow& row, ui::TableView& table, ui::IndexPath path)
{
    const std::weak_ptr<ui::TableView> weakTable = std::static_pointer_cast<ui::TableView>(table.shared_from_this());
    feedrowreward::offer(*this, hudView(), row, kTimeLineRechargeCaller, [weakTable, path](FeedsListViewModel& rewarded, const KvrResult& reply) {
        // A reply without the reward's comment still counts the reward.
        if (const auto comment = KvrModelMapper::modelFromJson<FeedListComment>(reply.result)) {
            // The comment is added and its height measured before the reload below, which lays the
            // row out with the new content.
            rewarded.addComment(comment);
            rewarded.reCountCommentsHeight(std::make_shared<CommentInFeedListViewModel>(comment));
        }
        // The reply may come after a refresh, so the table has to be alive and still have this
        // row.
        if (const auto shown = weakTable.lock(); shown && path.row < shown->numberOfRows(path.section))
            shown->reloadRows({path}, ui::TableViewRowAnimation::None);
    });
}

void TimeLineViewController::loveFeed(const std::string& feedId, ui::Button& loveButton, const FeedsListRow& row, ui::TableView& table)
{
    feedrowlove::love(*this, loveButton, *row, feedId);
    // The love is applied to the row object first, and the reload then draws the table from it.
    table.reloadData();
}

void TimeLineViewController::showUserProfile(const FeedsListRow& row)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto profile = std::make_shared<UserProfileDetailViewController>(row->feed->user_token);
    const WeakTimeLine self = std::static_pointer_cast<TimeLineViewController>(shared_from_this());
    // The profile's reports are passed on to the timeline's own blocks, which are looked up when
    // the event happens and may be empty.
    profile->followSuccessBlock = [self] {
        if (const auto timeline = self.lock(); timeline && timeline->followTaSuccessBlock)
            timeline->followTaSuccessBlock();
    };
    profile->unfollowSuccessBlock = [self] {
        if (const auto timeline = self.lock(); timeline && timeline->unfollowTaSuccessBlock)
            timeline->unfollowTaSuccessBlock();
    };
    navigation->pushViewController(profile, true);
}

// statusBarHidden_ is the flag that viewWillDisappear resets when the screen is left.
void TimeLineViewController::handleScroll(bool hide) { feedlistbars::setBarsHidden(*this, statusBarHidden_, hide); }

} // namespace kvr
