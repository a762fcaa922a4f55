/*
 * Fits an image into a scroll view and keeps it centred while it is smaller than the bounds.
 * Setting an image only marks the fit as stale; the next layout pass computes the fitted frame,
 * resets the zoom and then centres the result. Later passes refit only when the bounds size
 * changes, so zooming survives them.
 */
#include "ui/ZoomingPhotoView.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<ZoomingPhotoView> ZoomingPhotoView::create(Rect frame)
{
    auto view = std::make_shared<ZoomingPhotoView>(Passkey{}, frame);
    // The delegate pointer shares the view's own ownership count, which does not exist yet inside
    // the constructor.
    view->setScrollDelegate(std::shared_ptr<ScrollViewDelegate>(view, view.get()));
    return view;
}

ZoomingPhotoView::ZoomingPhotoView(Passkey, Rect frame) : ScrollView(frame), imageView_(std::make_shared<ImageView>())
{
    showsHorizontalScrollIndicator = false;
    showsVerticalScrollIndicator = false;
    addSubview(imageView_);
}

void ZoomingPhotoView::setImage(ImagePtr image)
{
    imageView_->setImage(std::move(image));
    fittedFor_ = {};
    setNeedsLayout();
}

void ZoomingPhotoView::fitImage()
{
    fittedFor_ = bounds().size;
    // Both limits stay at 1 without a usable image, so a double tap then has nothing to zoom to.
    minimumZoomScale = 1;
    maximumZoomScale = 1;
    setZoomScale(1);
    const auto& image = imageView_->image();
    const Size box = bounds().size;
    if (!image || image->size().width <= 0 || image->size().height <= 0 || box.width <= 0 || box.height <= 0) {
        imageView_->setFrame({});
        return;
    }
    // The smaller ratio wins: 400x200 in a 100x100 box gives 0.25, a 100x50 frame that layout then
    // places at y 25.
    const double fit = std::min(box.width / image->size().width, box.height / image->size().height);
    imageView_->setFrame({0, 0, image->size().width * fit, image->size().height * fit});
    setContentSize(imageView_->frame().size);
    maximumZoomScale = 3;
}

void ZoomingPhotoView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    if (fittedFor_ != bounds().size)
        fitImage();
    Rect frame = imageView_->frame();
    frame.origin.x = frame.width() < bounds().width() ? std::floor((bounds().width() - frame.width()) / 2) : 0;
    frame.origin.y = frame.height() < bounds().height() ? std::floor((bounds().height() - frame.height()) / 2) : 0;
    if (frame != imageView_->frame())
        imageView_->setFrame(frame);
}

void ZoomingPhotoView::touchesEnded(const Touches& touches)
{
    auto listener = photoViewDelegate.lock();
    if (!touches.empty() && touches.front().tapCount == 2)
        setZoomScale(zoomScale() > minimumZoomScale ? minimumZoomScale : maximumZoomScale, true);
    if (listener && !touches.empty()) {
        if (touches.front().tapCount == 1)
            listener->photoViewDidSingleTap(*this);
        else if (touches.front().tapCount == 2)
            listener->photoViewDidDoubleTap(*this);
    }
}

} // namespace ui
