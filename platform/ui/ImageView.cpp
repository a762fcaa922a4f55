/*
 * Holds an image and draws it, with an optional fade-in, a highlighted variant and an animation
 * state that ends on a main-queue timer. Image changes pass through replaceImage, which asks for a
 * redraw and, where needed, a new layout, then tells the observers. The fade has no timer: draw
 * works out the opacity from the queue's clock each time.
 */
#include "ui/ImageView.h"

#include "ui/Painter.h"

#include "dispatch/MainQueue.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

// The base class reads the image's size before the body moves the pointer away; a null image gives
// an empty frame.
ImageView::ImageView(ImagePtr image) : View(image ? Rect{{0, 0}, image->size()} : Rect{})
{
    setUserInteractionEnabled(false);
    image_ = std::move(image);
}

void ImageView::setImage(ImagePtr image)
{
    imageURL_.clear();
    fadeSeconds_ = 0;
    replaceImage(std::move(image));
}

void ImageView::showLoadedImage(ImagePtr image, double fadeSeconds)
{
    // NaN, infinite, zero and negative durations all become 0, which means no fade and keeps
    // imageOpacity from dividing by them.
    fadeSeconds_ = std::isfinite(fadeSeconds) && fadeSeconds > 0 ? fadeSeconds : 0;
    fadeStart_ = gcd::mainQueue().now();
    replaceImage(std::move(image));
}

double ImageView::imageOpacity() const
{
    if (fadeSeconds_ <= 0)
        return 1;
    // A fade of 0.5 seconds is at 0.4 after 0.2 seconds; the clamp holds it at 1 once the time is
    // over.
    return std::clamp((gcd::mainQueue().now() - fadeStart_) / fadeSeconds_, 0.0, 1.0);
}

void ImageView::replaceImage(ImagePtr image)
{
    image_ = std::move(image);
    setNeedsDisplay();
    // A new image can change the intrinsic size, which matters to the parent only if this view is
    // laid out by constraints.
    if (View* parent = superview(); parent && constraints())
        parent->setNeedsLayout();
    notify(Change::Image);
}

void ImageView::setContentMode(ContentMode mode)
{
    View::setContentMode(mode);
    notify(Change::ContentMode);
}

void ImageView::startAnimating()
{
    // Cancels the timer of an earlier run, which would otherwise end the new one too soon.
    stopAnimating();
    animating_ = !animationImages_.empty();
    if (!animating_ || animationRepeatCount <= 0 || animationDuration <= 0)
        return;
    std::weak_ptr<View> weak = weak_from_this();
    // Three plays of 0.5 seconds end after 1.5 seconds. The weak pointer lets the view go away
    // before then.
    animationEnd_ = gcd::after(animationDuration * animationRepeatCount, [weak] {
        if (auto shown = std::static_pointer_cast<ImageView>(weak.lock())) {
            shown->animationEnd_ = 0;
            shown->animating_ = false;
        }
    });
}

void ImageView::stopAnimating()
{
    if (animationEnd_ != 0)
        gcd::mainQueue().cancel(std::exchange(animationEnd_, 0));
    animating_ = false;
}

uint64_t ImageView::addObserver(Observer observer)
{
    const auto id = nextObserver_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void ImageView::removeObserver(uint64_t id)
{
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void ImageView::notify(Change change)
{
    // Iterates over a copy, so an observer may add or remove observers while it is called. One
    // removed during the round is still called in that round.
    const auto observers = observers_;
    for (const auto& [id, observer] : observers)
        observer(*this, change);
}

Size ImageView::sizeThatFits(Size) const { return image_ ? image_->size() : Size{0, 0}; }

Size ImageView::intrinsicContentSize() const { return image_ ? image_->size() : Size{-1, -1}; }

void ImageView::draw(cairo_t* cairo, Rect) const
{
    ImagePtr shown = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    // A running animation takes precedence over the highlighted image and is drawn as its first
    // frame.
    if (animating_ && !animationImages_.empty())
        shown = animationImages_.front();
    if (!shown)
        return;
    const double opacity = imageOpacity();
    // Drawing into a group first lets the fade apply once to the finished picture.
    if (opacity < 1)
        cairo_push_group(cairo);
    paint::image(cairo, *shown, {0, 0, bounds().width(), bounds().height()}, contentMode(), tintColor());
    if (opacity < 1) {
        cairo_pop_group_to_source(cairo);
        cairo_paint_with_alpha(cairo, opacity);
    }
}

std::string ImageView::visibleText() const
{
    return image_ && image_->name() ? "[" + *image_->name() + "]" : std::string();
}

} // namespace ui
