/*
 * Shows one photo of the browser as a zoomable page. A new photo resets the zoom, and if its image
 * is available the page sizes the image view to it, derives the zoom range and lets layout centre
 * the picture; otherwise the image view stays hidden. Taps, long presses and drags are turned into
 * calls on the browser, which is held weakly. Single taps and long presses are delayed and tied to
 * the browser, so that a double tap can cancel them first.
 */
#include "Vender/PvwPhotoBrowser/PvwZoomingScrollView.h"

#include "Vender/PvwPhotoBrowser/PvwPhotoBrowser.h"

#include "dispatch/DelayedCalls.h"
#include "ui/Screen.h"

#include <cmath>

namespace kvr {
namespace {

// The time a second tap has to arrive and cancel the action of the first.
constexpr double kTapDelay = 0.2;

} // namespace

// Construction takes two steps because build uses shared_from_this, which works only once a
// shared_ptr owns the page.
std::shared_ptr<PvwZoomingScrollView> PvwZoomingScrollView::initWithPhotoBrowser(const std::shared_ptr<PvwPhotoBrowser>& browser)
{
    auto page = std::make_shared<PvwZoomingScrollView>(Passkey{});
    page->build(browser);
    return page;
}

void PvwZoomingScrollView::build(const std::shared_ptr<PvwPhotoBrowser>& browser)
{
    photoBrowser_ = browser;
    const auto self = std::static_pointer_cast<PvwZoomingScrollView>(shared_from_this());

    tapView_ = std::make_shared<PvwTapDetectingView>(bounds());
    // Shares ownership with the page while pointing at its delegate base. tapDelegate is a weak
    // pointer, so the page and its subview do not keep each other alive.
    tapView_->tapDelegate = std::shared_ptr<PvwTapDetectingViewDelegate>(self, self.get());
    tapView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tapView_->setBackgroundColor(ui::Color::clearColor());
    addSubview(tapView_);

    photoImageView_ = PvwTapDetectingImageView::create();
    photoImageView_->tapDelegate = std::shared_ptr<PvwTapDetectingImageViewDelegate>(self, self.get());
    photoImageView_->setBackgroundColor(ui::Color::clearColor());
    addSubview(photoImageView_);

    // The ring sits in the middle of the screen, whatever the page's own size.
    const ui::Rect screen = ui::Screen::main().bounds();
    progressView_ = std::make_shared<ui::CircularProgressView>(
        ui::Rect{(screen.width() - kRingSize) / 2, (screen.height() - kRingSize) / 2, kRingSize, kRingSize});
    progressView_->setProgress(0);
    progressView_->thicknessRatio = 0.1;
    progressView_->roundedCorners = false;
    // The browser's tints are used when set; otherwise the ring is white on a dark grey track.
    progressView_->trackTintColor = browser && browser->trackTintColor ? *browser->trackTintColor : ui::Color::white(0.2, 1);
    progressView_->progressTintColor = browser && browser->progressTintColor ? *browser->progressTintColor : ui::Color::whiteColor();
    addSubview(progressView_);

    setBackgroundColor(ui::Color::clearColor());
    setScrollDelegate(std::shared_ptr<ui::ScrollViewDelegate>(self, self.get()));
    showsHorizontalScrollIndicator = false;
    showsVerticalScrollIndicator = false;
    setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
}

// Clears the old picture first, so it cannot show under the new photo. Passing the same photo
// again redraws it; passing null leaves the page empty.
void PvwZoomingScrollView::setPhoto(PvwPhotoPtr photo)
{
    photoImageView_->setImage(nullptr);
    if (photo_ != photo)
        photo_ = std::move(photo);
    displayImage();
}

void PvwZoomingScrollView::prepareForReuse()
{
    photo_ = nullptr;
    if (captionView_)
        captionView_->removeFromSuperview();
    captionView_ = nullptr;
}

// Asks the browser for the photo's image and lays the page out for it. Without a photo it returns
// and changes nothing.
void PvwZoomingScrollView::displayImage()
{
    if (!photo_)
        return;
    maximumZoomScale = 1;
    minimumZoomScale = 1;
    // Zoom goes back to 1 before the frame is set, because the image's size is assigned unscaled
    // and the zoom range is computed from it.
    setZoomScale(1);
    setContentSize({0, 0});
    const auto browser = photoBrowser_.lock();
    const auto image = browser ? browser->imageForPhoto(photo_) : nullptr;
    if (image) {
        progressView_->removeFromSuperview();
        photoImageView_->setImage(image);
        photoImageView_->setHidden(false);
        photoImageView_->setFrame({0, 0, image->size().width, image->size().height});
        setContentSize(image->size());
        setMaxMinZoomScalesForCurrentBounds();
    } else {
        photoImageView_->setHidden(true);
        progressView_->setAlpha(1);
    }
    setNeedsLayout();
}

void PvwZoomingScrollView::displayImageFailure() { progressView_->removeFromSuperview(); }

void PvwZoomingScrollView::setProgress(double progress, const PvwPhotoPtr& photo)
{
    if (!photo || !photo_ || !std::isfinite(progress) || progress < 0)
        return;
    const double value = std::min(progress, 1.0);
    if (photo->photoURLText() == photo_->photoURLText() && value > progressView_->progress())
        progressView_->setProgress(value, true);
}

// Sets the smallest zoom so that the whole image fits the page and starts there. Without an image,
// or with an empty one, all scales stay at 1.
void PvwZoomingScrollView::setMaxMinZoomScalesForCurrentBounds()
{
    maximumZoomScale = 1;
    minimumZoomScale = 1;
    setZoomScale(1);
    if (!photoImageView_->image())
        return;
    const ui::Size boundsSize = bounds().size;
    const ui::Size imageSize = photoImageView_->frame().size;
    if (imageSize.width <= 0 || imageSize.height <= 0)
        return;
    // A 640 x 480 image in a 320 x 480 page gives min(0.5, 1) = 0.5.
    const double minScale = std::min(boundsSize.width / imageSize.width, boundsSize.height / imageSize.height);
    const double screenScale = ui::Screen::main().scale();
    double maxScale = screenScale > 0 ? 4 / screenScale : 4;
    // Small images need enlarging to fit: 100 x 100 in a 320 x 480 page gives a minimum of 3.2,
    // above the maximum of 2 at screen scale 2. The maximum then becomes 6.4, so there is still
    // room to zoom in.
    if (maxScale < minScale)
        maxScale = minScale * 2;
    maximumZoomScale = maxScale;
    minimumZoomScale = minScale;
    setZoomScale(minScale);
    ui::Rect frame = photoImageView_->frame();
    frame.origin = {0, 0};
    photoImageView_->setFrame(frame);
    setNeedsLayout();
}

void PvwZoomingScrollView::layoutSubviews()
{
    tapView_->setFrame(bounds());
    ui::ScrollView::layoutSubviews();
    const ui::Size boundsSize = bounds().size;
    ui::Rect frame = photoImageView_->frame();
    // Centres the image along each axis where it is smaller than the page and pins it to 0 where
    // it is larger, so it can be scrolled. A height of 240 in a page of 480 gives y = 120;
    // rounding down keeps whole points.
    frame.origin.x = frame.width() < boundsSize.width ? std::floor((boundsSize.width - frame.width()) / 2) : 0;
    frame.origin.y = frame.height() < boundsSize.height ? std::floor((boundsSize.height - frame.height()) / 2) : 0;
    // Setting the frame only when it differs avoids needless layout work.
    if (photoImageView_->frame() != frame)
        photoImageView_->setFrame(frame);
}

// Toggles the controls after kTapDelay rather than at once, since the first tap of a double tap
// also arrives here. The call is registered under the browser, which is how handleDoubleTap finds
// it.
void PvwZoomingScrollView::handleSingleTap(ui::Point)
{
    const std::weak_ptr<PvwPhotoBrowser> browser = photoBrowser_;
    if (auto strong = browser.lock()) {
        gcd::DelayedCalls::perform(strong.get(), kTapDelay, [browser] {
            if (auto target = browser.lock())
                target->toggleControls();
        });
    }
}

void PvwZoomingScrollView::handleDoubleTap(ui::Point point)
{
    auto browser = photoBrowser_.lock();
    // Drops the toggle left waiting by the first tap, along with any other call pending for the
    // browser.
    if (browser)
        gcd::DelayedCalls::cancelPreviousPerformRequests(browser.get());
    if (zoomScale() == maximumZoomScale)
        setZoomScale(minimumZoomScale, true);
    else
        zoomToRect({point.x, point.y, 1, 1}, true);
    if (browser)
        browser->hideControlsAfterDelay();
}

// Uses the same delay and registration as a single tap, so a double tap cancels it too.
void PvwZoomingScrollView::handleLongPress()
{
    const std::weak_ptr<PvwPhotoBrowser> browser = photoBrowser_;
    if (auto strong = browser.lock()) {
        gcd::DelayedCalls::perform(strong.get(), kTapDelay, [browser] {
            if (auto target = browser.lock())
                target->showActionSheet();
        });
    }
}

// Only the image view scales; the tap backdrop and the ring keep their size.
std::shared_ptr<ui::View> PvwZoomingScrollView::viewForZoomingInScrollView(ui::ScrollView&) { return photoImageView_; }

// The controls stay while the finger drags; scrollViewDidEndDragging starts the countdown again.
void PvwZoomingScrollView::scrollViewWillBeginDragging(ui::ScrollView&)
{
    if (auto browser = photoBrowser_.lock())
        browser->cancelControlHiding();
}

void PvwZoomingScrollView::scrollViewWillBeginZooming(ui::ScrollView&, ui::View*)
{
    if (auto browser = photoBrowser_.lock())
        browser->cancelControlHiding();
}

void PvwZoomingScrollView::scrollViewDidEndDragging(ui::ScrollView&, bool)
{
    if (auto browser = photoBrowser_.lock())
        browser->hideControlsAfterDelay();
}

// Lays out at once instead of on the next pass, so the picture stays centred at every step of a
// zoom.
void PvwZoomingScrollView::scrollViewDidZoom(ui::ScrollView&)
{
    setNeedsLayout();
    layoutIfNeeded();
}

void PvwZoomingScrollView::viewSingleTapDetected(ui::View& view, const ui::Touch& touch) { handleSingleTap(view.convertPointFrom(touch.location, nullptr)); }

void PvwZoomingScrollView::viewDoubleTapDetected(ui::View& view, const ui::Touch& touch) { handleDoubleTap(view.convertPointFrom(touch.location, nullptr)); }

void PvwZoomingScrollView::imageViewSingleTapDetected(ui::ImageView& view, const ui::Touch& touch)
{
    handleSingleTap(view.convertPointFrom(touch.location, nullptr));
}

// The point is converted into the image view's own coordinates, the space zoomToRect works in
// because that view is the one being zoomed.
void PvwZoomingScrollView::imageViewDoubleTapDetected(ui::ImageView& view, const ui::Touch& touch)
{
    handleDoubleTap(view.convertPointFrom(touch.location, nullptr));
}

void PvwZoomingScrollView::imageViewLongPressDetected(ui::ImageView&, ui::LongPressGestureRecognizer&) { handleLongPress(); }

} // namespace kvr
