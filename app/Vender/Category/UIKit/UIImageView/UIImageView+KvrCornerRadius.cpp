/*
 * Gives image views rounded corners by drawing the view through a rounded clip and setting the
 * result as its picture. Each view gets one observer, which holds the radius and redraws when the
 * picture or content mode changes. A table of pictures made here tells the observer which changes
 * are its own, so that its own result is not rounded again. Both tables are plain statics without
 * a lock, so calls must not run at the same time on several threads.
 */
#include "UIImageView+KvrCornerRadius.h"

#include "dispatch/MainQueue.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/Window.h"

#include <cmath>
#include <map>
#include <numbers>

namespace kvr {
namespace {

// Weak entries leave ownership with the view. A new view may get the address of a dead one; the
// old entry has then expired and is replaced.
std::map<const ui::ImageView*, std::weak_ptr<CrnImageObserver>>& observers()
{
    static std::map<const ui::ImageView*, std::weak_ptr<CrnImageObserver>> table;
    return table;
}

std::map<const ui::Image*, std::weak_ptr<ui::Image>>& roundedImages()
{
    static std::map<const ui::Image*, std::weak_ptr<ui::Image>> table;
    return table;
}

template <class Table>
void pruneExpired(Table& table)
{
    std::erase_if(table, [](const auto& entry) { return entry.second.expired(); });
}

void addRoundedRectangle(cairo_t* cairo, ui::Rect rect, double radius)
{
    // A radius past half the shorter side would make the arcs overlap: 30 on a 100 x 40 rectangle
    // becomes 20.
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    const double right = rect.maxX();
    const double bottom = rect.maxY();
    cairo_new_sub_path(cairo);
    // Cairo joins each arc to the end of the one before with a straight line, so the four corners
    // in this order also draw the sides.
    cairo_arc(cairo, right - radius, rect.y() + radius, radius, -std::numbers::pi / 2, 0);
    cairo_arc(cairo, right - radius, bottom - radius, radius, 0, std::numbers::pi / 2);
    cairo_arc(cairo, rect.x() + radius, bottom - radius, radius, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cairo, rect.x() + radius, rect.y() + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cairo);
}

} // namespace

void CrnImageObserver::setCornerRadius(double radius)
{
    if (radius == cornerRadius_)
        return;
    cornerRadius_ = radius;
    // A radius of zero or less is stored without touching the picture now shown.
    if (radius > 0)
        updateImageView();
}

void CrnImageObserver::updateImageView()
{
    originImage_ = originImageView_->image();
    if (!originImage_)
        return;
    const auto bounds = originImageView_->bounds();
    // Without a height the picture stays unrounded until the next change; a view that has a height
    // but no width yet is only waiting for its layout.
    if (bounds.height() <= 0)
        return;
    if (bounds.width() <= 0) {
        retryAfterLayout();
        return;
    }
    const ui::View& view = *originImageView_;
    const double radius = cornerRadius_;
    auto rounded = ui::Image::draw(bounds.size, ui::Screen::main().scale(), [&](cairo_t* cairo) {
        addRoundedRectangle(cairo, {{0, 0}, bounds.size}, radius);
        cairo_clip(cairo);
        // Rendering the view instead of its picture brings in the content mode, so the result
        // already has the view's size and layout.
        ui::renderInto(view, cairo);
    });
    if (!rounded)
        return;
    // The mark must be set before the picture is, or the change reported by setImage would look
    // like a new picture and start another rounding.
    cornerradius::setRounded(rounded, true);
    originImageView_->setImage(rounded);
}

void CrnImageObserver::retryAfterLayout()
{
    // One more try once the window has laid out; a view that still has no size keeps its picture
    // until the next change, rather than asking the main queue again and again.
    ui::Window* window = originImageView_->window();
    if (retryQueued_ || !window)
        return;
    retryQueued_ = true;
    originImageView_->setNeedsLayout();
    window->scheduleLayoutPass();
    // The queued block holds no ownership, so a view that goes away in the meantime takes its
    // observer along and the block does nothing.
    std::weak_ptr<CrnImageObserver> weak = weak_from_this();
    gcd::async([weak] {
        const auto self = weak.lock();
        if (!self)
            return;
        const auto size = self->originImageView_->bounds().size;
        if (size.width > 0 && size.height > 0)
            self->updateImageView();
        // Cleared whether or not a size was found, so a later change may queue a new try.
        self->retryQueued_ = false;
    });
}

void CrnImageObserver::observeValueForKeyPath(ui::ImageView::Change change)
{
    if (change == ui::ImageView::Change::ContentMode) {
        // The rounded picture has the old content mode baked in. Putting the unrounded one back
        // lets the observer round it afresh under the new mode.
        originImageView_->setImage(originImage_);
        return;
    }
    const auto& image = originImageView_->image();
    if (!image || cornerradius::isRounded(image))
        return;
    updateImageView();
}

namespace cornerradius {

std::shared_ptr<CrnImageObserver> imageObserver(ui::ImageView& view)
{
    auto& table = observers();
    if (const auto found = table.find(&view); found != table.end())
        if (auto observer = found->second.lock())
            return observer;
    pruneExpired(table);
    auto observer = std::make_shared<CrnImageObserver>(view);
    // The view's observer list owns the observer, so it lives exactly as long as the view.
    view.addObserver([observer](ui::ImageView&, ui::ImageView::Change change) { observer->observeValueForKeyPath(change); });
    table[&view] = observer;
    return observer;
}

// Even reading the radius attaches an observer to a view that had none.
double kvrCornerRadius(ui::ImageView& view) { return imageObserver(view)->cornerRadius(); }

void setKvrCornerRadius(ui::ImageView& view, double radius) { imageObserver(view)->setCornerRadius(radius); }

bool isRounded(const ui::ImagePtr& image)
{
    if (!image)
        return false;
    const auto found = roundedImages().find(image.get());
    // The address alone is not enough, as a new picture may reuse that of a freed one; the entry
    // must still lead to this very object.
    return found != roundedImages().end() && found->second.lock() == image;
}

void setRounded(const ui::ImagePtr& image, bool rounded)
{
    if (!image)
        return;
    auto& table = roundedImages();
    pruneExpired(table);
    if (rounded)
        table[image.get()] = image;
    else
        table.erase(image.get());
}

} // namespace cornerradius
} // namespace kvr
