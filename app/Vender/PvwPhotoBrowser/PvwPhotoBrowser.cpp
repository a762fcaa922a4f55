/*
 * Shows a list of photos as pages in a horizontal scroll view, building page views only for the
 * part in sight. `photos_` is the list, `visiblePages_` holds the pages now built, each tied to
 * its photo by its tag, and `currentPageIndex_` is the page the other steps work from. Scrolling
 * retiles the pages and moves the current index; an ended load comes back as a notice that fills
 * the matching page and may start loads for its neighbours. While `performingLayout_` is set, or
 * before the view has appeared, scroll callbacks are ignored so that layout cannot change the
 * current page. The page and layout helpers need the scroll view that `viewDidLoad` creates.
 */
#include "Vender/PvwPhotoBrowser/PvwPhotoBrowser.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "dispatch/DelayedCalls.h"
#include "foundation/Log.h"
#include "media/PhotoLibrary.h"
#include "ui/Application.h"

#include <algorithm>
#include <cmath>

namespace kvr {

// ---- Creation ----

PvwPhotoBrowser::PvwPhotoBrowser(Passkey)
{
    hidesBottomBarWhenPushed = true;
    automaticallyAdjustsScrollViewInsets = false;
    applicationWindow_ = ui::Application::shared().keyWindow();
    modalPresentationStyle = ui::ModalPresentationStyle::Custom;
    modalTransitionStyle = ui::ModalTransitionStyle::CrossDissolve;
}

PvwPhotoBrowser::~PvwPhotoBrowser()
{
    if (pagingScrollView_)
        pagingScrollView_->setScrollDelegate({});
    // Photos are shared and may outlive the browser, so their reloadable images are let go here.
    releaseAllUnderlyingPhotos();
    cancelControlHiding();
}

std::shared_ptr<PvwPhotoBrowser> PvwPhotoBrowser::init()
{
    auto browser = std::make_shared<PvwPhotoBrowser>(Passkey{});
    // `subscribe()` uses `shared_from_this()`, which works only once a `shared_ptr` owns the
    // object, so it cannot move into the constructor.
    browser->subscribe();
    return browser;
}

std::shared_ptr<PvwPhotoBrowser> PvwPhotoBrowser::initWithPhotos(std::vector<PvwPhotoPtr> photos)
{
    auto browser = init();
    browser->photos_ = std::move(photos);
    return browser;
}

std::shared_ptr<PvwPhotoBrowser> PvwPhotoBrowser::initWithPhotos(std::vector<PvwPhotoPtr> photos, std::shared_ptr<ui::View> animatedFromView)
{
    auto browser = initWithPhotos(std::move(photos));
    browser->senderViewForAnimation_ = std::move(animatedFromView);
    return browser;
}

std::shared_ptr<PvwPhotoBrowser> PvwPhotoBrowser::initWithPhotoURLs(const std::vector<std::any>& photoURLs)
{
    return initWithPhotos(PvwPhoto::photosWithURLs(photoURLs));
}

std::shared_ptr<PvwPhotoBrowser> PvwPhotoBrowser::initWithPhotoURLs(const std::vector<std::any>& photoURLs,
                                                                    std::shared_ptr<ui::View> animatedFromView)
{
    return initWithPhotos(PvwPhoto::photosWithURLs(photoURLs), std::move(animatedFromView));
}

void PvwPhotoBrowser::subscribe()
{
    // The observers capture a weak pointer: a strong one would let the notification centre keep
    // the browser alive, and the destructor would not run while they stay registered.
    std::weak_ptr<PvwPhotoBrowser> weak = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
    loadingObserver_ = ns::NotificationCenter::defaultCenter().addObserver(kPvwPhotoLoadingDidEndNotification, [weak](const ns::Notification& notice) {
        if (auto self = weak.lock())
            self->handlePvwPhotoLoadingDidEndNotification(notice);
    });
    memoryObserver_ = ns::NotificationCenter::defaultCenter().addObserver(ui::Application::kDidReceiveMemoryWarningNotification,
                                                                         [weak](const ns::Notification&) {
                                                                             if (auto self = weak.lock())
                                                                                 self->releaseAllUnderlyingPhotos();
                                                                         });
}

// ---- Screen ----

void PvwPhotoBrowser::viewDidLoad()
{
    view()->setBackgroundColor(backdropColor(1));
    view()->setClipsToBounds(true);

    pagingScrollView_ = std::make_shared<ui::ScrollView>(frameForPagingScrollView());
    pagingScrollView_->setPagingEnabled(true);
    const auto self = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
    // The delegate pointer shares the browser's own reference count and merely points at its
    // `ui::ScrollViewDelegate` base.
    pagingScrollView_->setScrollDelegate(std::shared_ptr<ui::ScrollViewDelegate>(self, self.get()));
    pagingScrollView_->showsHorizontalScrollIndicator = false;
    pagingScrollView_->showsVerticalScrollIndicator = false;
    pagingScrollView_->setBackgroundColor(ui::Color::clearColor());
    // The content size is derived from the scroll view's own bounds, so the view must already
    // exist with its frame.
    pagingScrollView_->setContentSize(contentSizeForPagingScrollView());
    view()->addSubview(pagingScrollView_);

    performPresentAnimation();
    buildControls();

    std::weak_ptr<PvwPhotoBrowser> weak = self;
    // Only created here; `performLayout()` attaches it to the view, and only if vertical swiping
    // is enabled.
    panGesture_ = std::make_shared<ui::PanGestureRecognizer>([weak](ui::GestureRecognizer& recognizer) {
        if (auto browser = weak.lock())
            browser->panGestureRecognized(static_cast<ui::PanGestureRecognizer&>(recognizer));
    });
}

void PvwPhotoBrowser::viewWillAppear(bool)
{
    // Each appearance drops the reloadable images and rebuilds the pages around
    // `currentPageIndex_`. The controls are hidden afterwards because the reload also places them.
    reloadData();
    statusBarOriginallyHidden_ = false;
    hideControls();
}

void PvwPhotoBrowser::viewDidAppear(bool) { viewIsActive_ = true; }

void PvwPhotoBrowser::viewWillLayoutSubviews()
{
    // Resizing the scroll view can move its offset and call `scrollViewDidScroll`; the flag keeps
    // such calls from retiling or changing the current page halfway through.
    performingLayout_ = true;
    if (toolbar_)
        toolbar_->setFrame(frameForToolbar());
    if (doneButton_)
        doneButton_->setFrame(frameForDoneButton());
    // The index is saved before any geometry changes and put back at the end, so a rotation or
    // resize stays on the same photo.
    const size_t remembered = currentPageIndex_;
    pagingScrollView_->setFrame(frameForPagingScrollView());
    pagingScrollView_->setContentSize(contentSizeForPagingScrollView());
    for (const auto& page : visiblePages_) {
        const auto index = static_cast<size_t>(page->tag() - kPageTagOffset);
        page->setFrame(frameForPageAtIndex(index));
        if (page->captionView())
            page->captionView()->setFrame(frameForCaptionView(*page->captionView(), index));
        // Zoom limits depend on the page's bounds, so they are worked out after the new frame is
        // set.
        page->setMaxMinZoomScalesForCurrentBounds();
    }
    pagingScrollView_->setContentOffset(contentOffsetForPageAtIndex(remembered));
    // Runs on every layout pass, so the delegate can be told of the same page several times in a
    // row.
    didStartViewingPageAtIndex(remembered);
    currentPageIndex_ = remembered;
    performingLayout_ = false;
}

bool PvwPhotoBrowser::prefersStatusBarHidden() const
{
    return forceHideStatusBar || (isdraggingPhoto_ && statusBarOriginallyHidden_);
}

ui::StatusBarStyle PvwPhotoBrowser::preferredStatusBarStyle() const
{
    return useWhiteBackgroundColor ? ui::StatusBarStyle::LightContent : ui::StatusBarStyle::Default;
}

ui::Color PvwPhotoBrowser::backdropColor(double alpha) const
{
    return useWhiteBackgroundColor ? ui::Color::white(1, alpha) : ui::Color::white(0, alpha);
}

// ---- Photos ----

void PvwPhotoBrowser::setInitialPageIndex(size_t index)
{
    // Handled apart because `size() - 1` would wrap around for an empty list. With 5 photos, index
    // 9 becomes 4. The clamp uses the current list, so the photos must be set first.
    if (photos_.empty())
        index = 0;
    else if (index >= photos_.size())
        index = photos_.size() - 1;
    initalPageIndex_ = index;
    currentPageIndex_ = index;
    if (isViewLoaded()) {
        jumpToPageAtIndex(index);
        // Until the view has appeared, `scrollViewDidScroll` returns early, so the jump alone
        // would not build the target page.
        if (!viewIsActive_)
            tilePages();
    }
}

void PvwPhotoBrowser::reloadData()
{
    const auto& root = view();
    releaseAllUnderlyingPhotos();
    performLayout();
    root->setNeedsLayout();
}

PvwPhotoPtr PvwPhotoBrowser::photoAtIndex(size_t index) const { return index < photos_.size() ? photos_[index] : nullptr; }

ui::ImagePtr PvwPhotoBrowser::imageForPhoto(const PvwPhotoPtr& photo)
{
    if (!photo)
        return nullptr;
    // Returns at once in either case. When the load ends, its notice reaches
    // `handlePvwPhotoLoadingDidEndNotification`, which updates the page.
    if (auto image = photo->underlyingImage())
        return image;
    photo->loadUnderlyingImageAndNotify();
    return photo->placeholderImage();
}

std::shared_ptr<PvwCaptionView> PvwPhotoBrowser::captionViewForPhotoAtIndex(size_t index)
{
    std::shared_ptr<PvwCaptionView> captionView;
    auto listener = delegate.lock();
    // The outer optional tells "not answered" from "answered with no view": a null view from the
    // delegate suppresses the caption even if the photo has one.
    if (auto answer = listener ? listener->photoBrowserCaptionViewForPhotoAtIndex(*this, index) : std::nullopt) {
        captionView = *answer;
    } else if (auto photo = photoAtIndex(index); photo && photo->caption()) {
        captionView = std::make_shared<PvwCaptionView>(photo);
    }
    if (captionView)
        captionView->setAlpha(areControlsHidden() ? 0 : 1);
    return captionView;
}

void PvwPhotoBrowser::releaseAllUnderlyingPhotos()
{
    for (const auto& photo : photos_) {
        if (photo)
            photo->unloadUnderlyingImage();
    }
}

// ---- Pages ----

void PvwPhotoBrowser::performLayout()
{
    // Stops the offset change below from reaching `scrollViewDidScroll`, which would tile and pick
    // a current page from half-updated geometry.
    performingLayout_ = true;
    for (const auto& page : visiblePages_)
        page->removeFromSuperview();
    visiblePages_.clear();
    placeControls();
    pagingScrollView_->setContentSize(contentSizeForPagingScrollView());
    // The offset must be set before `tilePages()`, which decides from the visible bounds which
    // pages to build.
    pagingScrollView_->setContentOffset(contentOffsetForPageAtIndex(currentPageIndex_));
    tilePages();
    performingLayout_ = false;
    // The check on the gesture's view keeps repeated reloads from adding the same recognizer
    // twice.
    if (!disableVerticalSwipe && panGesture_ && panGesture_->view() != view().get())
        view()->addGestureRecognizer(panGesture_);
}

void PvwPhotoBrowser::tilePages()
{
    const size_t count = photos_.size();
    if (count == 0)
        return;
    const ui::Rect visible = pagingScrollView_->bounds();
    const double width = visible.width();
    if (width <= 0)
        return;
    const auto clampIndex = [count](float value) {
        // Pulling left past the first page gives a negative value, and converting that to `size_t`
        // is undefined; the negated test also catches NaN. The upper clamp relies on `count` being
        // above zero, checked earlier.
        if (!(value > 0))
            return size_t{0};
        return std::min(static_cast<size_t>(value), count - 1);
    };
    // With a 340-point wide scroll view at offset 340, first is floor(360 / 340) = 1 and last is
    // floor(659 / 340) = 1, so one page is built. At offset 500 they are floor(520 / 340) = 1 and
    // floor(819 / 340) = 2, so both pages exist during the swipe.
    const size_t first = clampIndex(std::floor(static_cast<float>((visible.minX() + kPadding * 2) / width)));
    const size_t last = clampIndex(std::floor(static_cast<float>((visible.maxX() - kPadding * 2 - 1) / width)));

    for (auto it = visiblePages_.begin(); it != visiblePages_.end();) {
        const long index = (*it)->tag() - kPageTagOffset;
        // Pages are not pooled: one that leaves the range is dropped from the set, and a new one
        // is built if the user comes back.
        if (index < static_cast<long>(first) || index > static_cast<long>(last)) {
            (*it)->prepareForReuse();
            (*it)->removeFromSuperview();
            it = visiblePages_.erase(it);
        } else {
            ++it;
        }
    }
    const auto self = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
    for (size_t index = first; index <= last; ++index) {
        if (isDisplayingPageForIndex(index))
            continue;
        auto page = PvwZoomingScrollView::initWithPhotoBrowser(self);
        page->setBackgroundColor(ui::Color::clearColor());
        // Sets the tag, without which `pageForIndex` could not find the page and the next scroll
        // would build a duplicate.
        configurePage(*page, index);
        visiblePages_.insert(page);
        pagingScrollView_->addSubview(page);
        if (auto captionView = captionViewForPhotoAtIndex(index)) {
            captionView->setFrame(frameForCaptionView(*captionView, index));
            // The caption is a sibling of the page in the scroll view, not its child, so its frame
            // is in content coordinates and must be laid out separately.
            pagingScrollView_->insertSubviewAbove(captionView, page.get());
            page->setCaptionView(captionView);
        }
    }
}

bool PvwPhotoBrowser::isDisplayingPageForIndex(size_t index) const { return pageForIndex(index) != nullptr; }

std::shared_ptr<PvwZoomingScrollView> PvwPhotoBrowser::pageForIndex(size_t index) const
{
    // The tag is the only link from a page to its index: page 3 carries 1003, and subtracting
    // `kPageTagOffset` gives 3 back.
    const long tag = kPageTagOffset + static_cast<long>(index);
    for (const auto& page : visiblePages_) {
        if (page->tag() == tag)
            return page;
    }
    return nullptr;
}

std::shared_ptr<PvwZoomingScrollView> PvwPhotoBrowser::pageDisplayedAtIndex(size_t index) const { return pageForIndex(index); }

std::shared_ptr<PvwZoomingScrollView> PvwPhotoBrowser::pageDisplayingPhoto(const PvwPhotoPtr& photo) const
{
    for (const auto& page : visiblePages_) {
        // Compares pointers, not contents, so two photo objects with the same address count as
        // different photos.
        if (page->photo() && page->photo() == photo)
            return page;
    }
    return nullptr;
}

void PvwPhotoBrowser::configurePage(PvwZoomingScrollView& page, size_t index)
{
    page.setFrame(frameForPageAtIndex(index));
    page.setTag(kPageTagOffset + static_cast<long>(index));
    const auto photo = photoAtIndex(index);
    page.setPhoto(photo);
    if (!photo)
        return;
    // The photo stores this block, so a strong pointer to the photo would be a cycle, and one to
    // the page would keep a discarded page alive. Both are locked only on delivery, so late
    // progress for a page that is gone is dropped.
    std::weak_ptr<PvwZoomingScrollView> weakPage = std::static_pointer_cast<PvwZoomingScrollView>(page.shared_from_this());
    std::weak_ptr<PvwPhotoProtocol> weakPhoto = photo;
    photo->setProgressUpdateBlock([weakPage, weakPhoto](double progress) {
        gcd::async([weakPage, weakPhoto, progress] {
            auto target = weakPage.lock();
            auto source = weakPhoto.lock();
            if (target && source)
                target->setProgress(progress, source);
        });
    });
}

// ---- Current page and preloading ----

void PvwPhotoBrowser::scrollViewDidScroll(ui::ScrollView&)
{
    if (!viewIsActive_ || performingLayout_)
        return;
    tilePages();
    const ui::Rect visible = pagingScrollView_->bounds();
    if (photos_.empty() || visible.width() <= 0)
        return;
    // The page under the middle of the screen is the current one. At width 340, offset 500 gives
    // floor(670 / 340) = 1, and offset 510 gives 680 / 340 = 2, so the index changes halfway
    // through a swipe.
    const float middle = std::floor(static_cast<float>(visible.midX() / visible.width()));
    const size_t index = middle > 0 ? std::min(static_cast<size_t>(middle), photos_.size() - 1) : 0;
    if (index != currentPageIndex_) {
        // Set before the call below, because `loadAdjacentPhotosIfNecessary` compares against the
        // current index.
        currentPageIndex_ = index;
        didStartViewingPageAtIndex(index);
        if (arrowButtonsChangePhotosAnimated)
            updateToolbar();
    }
}

void PvwPhotoBrowser::scrollViewWillBeginDragging(ui::ScrollView&) { setControlsHidden(true, true, false); }

void PvwPhotoBrowser::scrollViewDidEndDecelerating(ui::ScrollView&)
{
    // Complements `scrollViewDidScroll`: with animated arrows the toolbar follows the swipe,
    // otherwise it is updated once the scrolling has come to rest.
    if (!arrowButtonsChangePhotosAnimated)
        updateToolbar();
}

void PvwPhotoBrowser::didStartViewingPageAtIndex(size_t index)
{
    const auto photo = photoAtIndex(index);
    // If the photo is still loading, its neighbours wait; the load-ended handler starts them once
    // the image is in.
    if (photo && photo->underlyingImage())
        loadAdjacentPhotosIfNecessary(photo);
    if (auto listener = delegate.lock())
        listener->photoBrowserDidShowPhotoAtIndex(*this, index);
}

void PvwPhotoBrowser::loadAdjacentPhotosIfNecessary(const PvwPhotoPtr& photo)
{
    const auto page = pageDisplayingPhoto(photo);
    const auto current = pageDisplayedAtIndex(currentPageIndex_);
    // Only the current page may start preloading. Without this, a neighbour finishing in mid-swipe
    // would start its own neighbour in turn.
    if (!page || page != current)
        return;
    const auto index = static_cast<size_t>(page->tag() - kPageTagOffset);
    const auto loadIfNeeded = [](const PvwPhotoPtr& neighbour) {
        if (neighbour && !neighbour->underlyingImage())
            neighbour->loadUnderlyingImageAndNotify();
    };
    if (index > 0)
        loadIfNeeded(photoAtIndex(index - 1));
    if (index + 1 < photos_.size())
        loadIfNeeded(photoAtIndex(index + 1));
}

void PvwPhotoBrowser::handlePvwPhotoLoadingDidEndNotification(const ns::Notification& notification)
{
    // The pointer form of `any_cast` gives null instead of throwing. The type must match exactly:
    // a notice holding a `std::shared_ptr<PvwPhoto>` would be ignored.
    const auto* photo = std::any_cast<PvwPhotoPtr>(&notification.object);
    if (!photo || !*photo)
        return;
    // The centre is shared, so notices from other browsers' photos arrive too and stop here. So do
    // preloaded neighbours without a page; their image stays in the photo until a page is built.
    const auto page = pageDisplayingPhoto(*photo);
    if (!page)
        return;
    if ((*photo)->underlyingImage()) {
        page->displayImage();
        loadAdjacentPhotosIfNecessary(*photo);
    } else {
        page->displayImageFailure();
    }
}

// ---- Closing ----

void PvwPhotoBrowser::toggleControls() { doneButtonPressed(); }

void PvwPhotoBrowser::doneButtonPressed()
{
    // The view the picture was opened from is made visible before the dismissal, so it is in place
    // when the screen underneath shows again.
    if (senderViewForAnimation_)
        senderViewForAnimation_->setHidden(false);
    prepareForClosePhotoBrowser();
    dismissPhotoBrowserAnimated(true);
}

void PvwPhotoBrowser::prepareForClosePhotoBrowser()
{
    autoHide = false;
    // Drops delayed calls registered for this object, so none fires while the browser is closing.
    // `dismissPhotoBrowserAnimated` does not do this itself.
    gcd::DelayedCalls::cancelPreviousPerformRequests(this);
}

void PvwPhotoBrowser::dismissPhotoBrowserAnimated(bool animated)
{
    modalTransitionStyle = ui::ModalTransitionStyle::CrossDissolve;
    // Both delegate messages report this one index, even if the current page changes during the
    // animation.
    const size_t index = currentPageIndex_;
    if (auto listener = delegate.lock())
        listener->photoBrowserWillDismissAtPageIndex(*this, index);
    auto self = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
    // The strong capture keeps the browser alive until the completion has run, since the delegate
    // receives a reference to it. The delegate is locked again because it may have gone in the
    // meantime.
    dismissViewController(animated, [self, index] {
        if (auto listener = self->delegate.lock())
            listener->photoBrowserDidDismissAtPageIndex(*self, index);
    });
}

// ---- Save menu ----

void PvwPhotoBrowser::showActionSheet()
{
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {localizedString("Save to Album")}, std::nullopt);
    std::weak_ptr<PvwPhotoBrowser> weak = std::static_pointer_cast<PvwPhotoBrowser>(shared_from_this());
    sheet->setSelectedButtonIndex([weak](long index) {
        auto self = weak.lock();
        if (!self || index != 1)
            return;
        // The page is read when the item is chosen, not when the menu opens.
        const auto photo = self->photoAtIndex(self->currentPageIndex_);
        const auto image = photo ? photo->underlyingImage() : nullptr;
        if (!image) {
            KVR_LOGW("no picture loaded on page {}; nothing saved", self->currentPageIndex_);
            return;
        }
        media::PhotoLibrary().writeImageToSavedPhotosAlbum(image, [weak](const std::string&, const std::string& error) {
            if (auto browser = weak.lock())
                browser->imageDidFinishSaving(error);
        });
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

void PvwPhotoBrowser::imageDidFinishSaving(const std::string& error)
{
    // An empty `error` means success; any other text is shown as it came.
    KvrNestUtility::showTextHudInView(view().get(), true, error.empty() ? localizedString("Save Photo Succeed") : error, 0.5);
}

// ---- Layout helpers ----

ui::Rect PvwPhotoBrowser::frameForPagingScrollView()
{
    ui::Rect frame = view()->bounds();
    // Widening by the padding on both sides puts a gap between pages that is off screen at rest. A
    // 320-point wide view gives x = -10 and width 340.
    frame.origin.x -= kPadding;
    frame.size.width += 2 * kPadding;
    return frame;
}

ui::Rect PvwPhotoBrowser::frameForPageAtIndex(size_t index) const
{
    const ui::Rect bounds = pagingScrollView_->bounds();
    // At width 340, page 2 gets x = 690 and width 320. With the offset at 680 and the scroll view
    // starting at -10, its left edge meets the screen's edge.
    return {bounds.width() * static_cast<double>(index) + kPadding, bounds.y(), bounds.width() - 2 * kPadding, bounds.height()};
}

ui::Size PvwPhotoBrowser::contentSizeForPagingScrollView() const
{
    const ui::Rect bounds = pagingScrollView_->bounds();
    return {bounds.width() * static_cast<double>(photos_.size()), bounds.height()};
}

ui::Point PvwPhotoBrowser::contentOffsetForPageAtIndex(size_t index) const
{
    return {pagingScrollView_->bounds().width() * static_cast<double>(index), 0};
}

ui::Rect PvwPhotoBrowser::frameForCaptionView(const PvwCaptionView& captionView, size_t index) const
{
    const ui::Rect page = frameForPageAtIndex(index);
    const ui::Size size = captionView.sizeThatFits({page.width(), 0});
    // The toolbar takes up room only while it is in a view. For a page 568 high, a caption of 60
    // and a toolbar of 44, the caption starts at 464.
    const double toolbarHeight = toolbar_ && toolbar_->superview() ? toolbar_->frame().height() : 0;
    return {page.x(), page.height() - size.height - toolbarHeight, page.width(), size.height};
}

} // namespace kvr
