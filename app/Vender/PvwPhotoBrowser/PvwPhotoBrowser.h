#pragma once
// The full-screen photo viewer. Opened over a screen (a custom presentation with a cross-dissolve,
// the screen underneath stays), it grows the tapped picture from its place to full width, then
// shows the photos one per page on black: swiping sideways changes the photo, pinching or double
// tapping zooms, a single tap closes it, a long press offers "Save to Album". Remote photos load
// with a progress ring; only the current photo and, once it is in, its neighbours load.
//
// Optional controls (a toolbar with arrows, a counter and an action item; a done button), captions
// and a vertical swipe that closes it are switched by properties; the app's one entry,
// KvrNestUtility::showPhotoBrowserWithPhotoURLArray, switches them all off.
//
// Code: PvwPhotoBrowser.cpp (creation, pages, current page, save menu, closing),
// PvwPhotoBrowserControls.cpp (toolbar, done button, hiding, action item),
// PvwPhotoBrowserTransitions.cpp (open transition, swipe to close).
#include "Vender/PvwPhotoBrowser/PvwPhoto.h"
#include "Vender/PvwPhotoBrowser/PvwZoomingScrollView.h"

#include "dispatch/MainQueue.h"
#include "foundation/NotificationCenter.h"
#include "ui/ActionSheet.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/GestureRecognizer.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/Toolbar.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <any>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ui {
class ActivityViewController;
}

namespace kvr {

class PvwPhotoBrowser;

/// Every message is optional.
class PvwPhotoBrowserDelegate {
public:
    virtual ~PvwPhotoBrowserDelegate() = default;
    virtual void photoBrowserDidShowPhotoAtIndex(PvwPhotoBrowser&, size_t /*index*/) {}
    virtual void photoBrowserWillDismissAtPageIndex(PvwPhotoBrowser&, size_t /*index*/) {}
    virtual void photoBrowserDidDismissAtPageIndex(PvwPhotoBrowser&, size_t /*index*/) {}
    virtual void photoBrowserDidDismissActionSheetWithButtonIndex(PvwPhotoBrowser&, long /*buttonIndex*/, size_t /*photoIndex*/) {}
    /// Nothing: not answered (the default caption is used); a null view: no caption.
    virtual std::optional<std::shared_ptr<PvwCaptionView>> photoBrowserCaptionViewForPhotoAtIndex(PvwPhotoBrowser&, size_t) { return std::nullopt; }
};

class PvwPhotoBrowser : public ui::ViewController, public ui::ScrollViewDelegate, public ui::ActionSheetDelegate {
    struct Passkey {};

public:
    static constexpr long kPageTagOffset = 1000;
    static constexpr double kPadding = 10;

    static std::shared_ptr<PvwPhotoBrowser> init();
    static std::shared_ptr<PvwPhotoBrowser> initWithPhotos(std::vector<PvwPhotoPtr> photos);
    static std::shared_ptr<PvwPhotoBrowser> initWithPhotos(std::vector<PvwPhotoPtr> photos, std::shared_ptr<ui::View> animatedFromView);
    static std::shared_ptr<PvwPhotoBrowser> initWithPhotoURLs(const std::vector<std::any>& photoURLs);
    static std::shared_ptr<PvwPhotoBrowser> initWithPhotoURLs(const std::vector<std::any>& photoURLs,
                                                              std::shared_ptr<ui::View> animatedFromView);
    explicit PvwPhotoBrowser(Passkey);
    ~PvwPhotoBrowser() override;

    // Settings.
    bool useWhiteBackgroundColor = false;
    bool forceHideStatusBar = false;
    bool usePopAnimation = false;
    bool disableVerticalSwipe = false;
    float animationDuration = 0.28f;
    ui::ImagePtr scaleImage;
    std::optional<ui::Color> trackTintColor;
    std::optional<ui::Color> progressTintColor;
    std::weak_ptr<PvwPhotoBrowserDelegate> delegate;
    bool displayDoneButton = true;
    bool displayToolbar = true;
    bool displayActionButton = true;
    bool displayArrowButton = true;
    bool displayCounterLabel = false;
    bool arrowButtonsChangePhotosAnimated = true;
    ui::ImagePtr doneButtonImage;
    ui::ImagePtr leftArrowImage, rightArrowImage, leftArrowSelectedImage, rightArrowSelectedImage;
    std::vector<std::string> actionButtonTitles;

    // Photos and pages.
    /// Clamped to the last photo; jumps there when the view is loaded.
    void setInitialPageIndex(size_t index);
    size_t currentPageIndex() const { return currentPageIndex_; }
    size_t initalPageIndex() const { return initalPageIndex_; }
    void reloadData();
    size_t numberOfPhotos() const { return photos_.size(); }
    PvwPhotoPtr photoAtIndex(size_t index) const;
    /// The loaded image, or (starting the load) the placeholder; nothing for no photo.
    ui::ImagePtr imageForPhoto(const PvwPhotoPtr& photo);
    std::shared_ptr<PvwCaptionView> captionViewForPhotoAtIndex(size_t index);
    const std::shared_ptr<ui::ScrollView>& pagingScrollView() const { return pagingScrollView_; }
    std::shared_ptr<PvwZoomingScrollView> pageDisplayedAtIndex(size_t index) const;
    std::shared_ptr<PvwZoomingScrollView> pageDisplayingPhoto(const PvwPhotoPtr& photo) const;
    const std::set<std::shared_ptr<PvwZoomingScrollView>>& visiblePages() const { return visiblePages_; }

    // Actions.
    /// Closes the browser (a single tap on a photo calls it).
    void toggleControls();
    /// The "Save to Album" menu.
    void showActionSheet();
    void doneButtonPressed();
    void prepareForClosePhotoBrowser();
    void dismissPhotoBrowserAnimated(bool animated);

    // Layout helpers.
    ui::Rect frameForPagingScrollView();
    ui::Rect frameForPageAtIndex(size_t index) const;
    ui::Size contentSizeForPagingScrollView() const;
    ui::Point contentOffsetForPageAtIndex(size_t index) const;
    ui::Rect frameForCaptionView(const PvwCaptionView& captionView, size_t index) const;

    // Controls (PvwPhotoBrowserControls.cpp).
    const std::shared_ptr<ui::Toolbar>& toolbar() const { return toolbar_; }
    const std::shared_ptr<ui::Button>& doneButton() const { return doneButton_; }
    const ui::BarButtonItemPtr& previousButton() const { return previousButton_; }
    const ui::BarButtonItemPtr& nextButton() const { return nextButton_; }
    const std::shared_ptr<ui::Label>& counterLabel() const { return counterLabel_; }
    const ui::BarButtonItemPtr& actionButton() const { return actionButton_; }
    bool autoHide = true;
    void updateToolbar();
    void jumpToPageAtIndex(size_t index);
    void gotoPreviousPage();
    void gotoNextPage();
    void setControlsHidden(bool hidden, bool animated, bool permanent);
    void hideControlsAfterDelay();
    void cancelControlHiding();
    void hideControls();
    bool areControlsHidden() const;
    bool isControlHidingScheduled() const { return controlVisibilityTimer_.has_value(); }
    void actionButtonPressed();
    ui::Rect frameForToolbar();
    ui::Rect frameForDoneButton();

    // Transitions (PvwPhotoBrowserTransitions.cpp).
    void performPresentAnimation();
    void performCloseAnimationWithScrollView(PvwZoomingScrollView& page);
    void panGestureRecognized(ui::PanGestureRecognizer& recognizer);
    void animateView(ui::View& view, ui::Rect toFrame, std::function<void()> completion);
    static ui::ImagePtr getImageFromView(const ui::View& view);
    const std::shared_ptr<ui::PanGestureRecognizer>& panGesture() const { return panGesture_; }
    const std::shared_ptr<ui::View>& senderViewForAnimation() const { return senderViewForAnimation_; }
    ui::Rect senderViewOriginalFrame() const { return senderViewOriginalFrame_; }
    bool isDraggingPhoto() const { return isdraggingPhoto_; }

    // Screen.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    bool prefersStatusBarHidden() const override;
    ui::StatusBarStyle preferredStatusBarStyle() const override;

    // Pager and menu delegates.
    void scrollViewDidScroll(ui::ScrollView&) override;
    void scrollViewWillBeginDragging(ui::ScrollView&) override;
    void scrollViewDidEndDecelerating(ui::ScrollView&) override;
    void didDismissWithButtonIndex(ui::ActionSheet& sheet, long buttonIndex) override;

    /// The save menu's completion: a 0.5-s HUD with the failure reason or "Save Photo Succeed".
    void imageDidFinishSaving(const std::string& error);

private:
    void subscribe();
    void performLayout();
    void tilePages();
    bool isDisplayingPageForIndex(size_t index) const;
    void configurePage(PvwZoomingScrollView& page, size_t index);
    void didStartViewingPageAtIndex(size_t index);
    void loadAdjacentPhotosIfNecessary(const PvwPhotoPtr& photo);
    void handlePvwPhotoLoadingDidEndNotification(const ns::Notification& notification);
    void releaseAllUnderlyingPhotos();
    std::shared_ptr<PvwZoomingScrollView> pageForIndex(size_t index) const;
    ui::Color backdropColor(double alpha) const;

    void buildControls();
    void placeControls();
    std::shared_ptr<ui::Button> customToolbarButtonImage(const ui::ImagePtr& image, const ui::ImagePtr& imageSelected,
                                                         void (PvwPhotoBrowser::*action)());
    std::vector<std::shared_ptr<ui::View>> controlViews() const;

    std::vector<PvwPhotoPtr> photos_;
    std::shared_ptr<ui::ScrollView> pagingScrollView_;
    std::shared_ptr<ui::PanGestureRecognizer> panGesture_;
    std::set<std::shared_ptr<PvwZoomingScrollView>> visiblePages_;
    size_t currentPageIndex_ = 0;
    size_t initalPageIndex_ = 0;
    bool statusBarOriginallyHidden_ = false;
    bool performingLayout_ = false;
    bool viewIsActive_ = false;
    bool isdraggingPhoto_ = false;
    std::shared_ptr<ui::View> senderViewForAnimation_;
    ui::Rect senderViewOriginalFrame_;
    std::weak_ptr<ui::Window> applicationWindow_;  // the window shows this screen, so it is not owned
    ns::ObserverToken loadingObserver_;
    ns::ObserverToken memoryObserver_;

    std::shared_ptr<ui::Toolbar> toolbar_;
    std::shared_ptr<ui::Button> doneButton_;
    ui::BarButtonItemPtr previousButton_, nextButton_, counterButton_, actionButton_;
    std::shared_ptr<ui::Label> counterLabel_;
    std::shared_ptr<ui::ActionSheet> actionsSheet_;
    std::shared_ptr<ui::ActivityViewController> activityViewController_;
    std::optional<gcd::ScheduledId> controlVisibilityTimer_;
};

} // namespace kvr
