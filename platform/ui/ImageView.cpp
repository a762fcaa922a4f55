#include "ui/ImageView.h"

#include "ui/Painter.h"

namespace ui {

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(ImagePtr image) : View(image ? Rect{{0, 0}, image->size()} : Rect{})
{
    setUserInteractionEnabled(false);
    image_ = std::move(image);
}

void ImageView::setImage(ImagePtr image)
{
    image_ = std::move(image);
    setNeedsDisplay();
    if (View* parent = superview(); parent && constraints())
        parent->setNeedsLayout();
    notify(Change::Image);
}

void ImageView::setContentMode(ContentMode mode)
{
    View::setContentMode(mode);
    notify(Change::ContentMode);
}

void ImageView::startAnimating() { animating_ = !animationImages_.empty(); }

void ImageView::stopAnimating() { animating_ = false; }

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
    const auto observers = observers_;
    for (const auto& [id, observer] : observers)
        observer(*this, change);
}

Size ImageView::sizeThatFits(Size) const { return image_ ? image_->size() : Size{0, 0}; }

Size ImageView::intrinsicContentSize() const { return image_ ? image_->size() : Size{-1, -1}; }

void ImageView::draw(cairo_t* cairo, Rect) const
{
    ImagePtr shown = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    if (animating_ && !animationImages_.empty())
        shown = animationImages_.front();
    if (shown)
        paint::image(cairo, *shown, {0, 0, bounds().width(), bounds().height()}, contentMode(), tintColor());
}

std::string ImageView::visibleText() const
{
    return image_ && image_->name() ? "[" + *image_->name() + "]" : std::string();
}

} // namespace ui
