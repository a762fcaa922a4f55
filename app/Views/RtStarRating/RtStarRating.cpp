/*
 * Turns touches into a rating and a rating into drawn stars. A touch is converted to the control's
 * own coordinates, counted into stars, stored, reported to the delegate or block and then redrawn.
 * Drawing, hit testing and the visible text share the same star places and fill rule. The gap and
 * star width that centerForSelectRates reads are stored by pointOfStarAtPosition, which each
 * counted touch also runs, so one of these has to come first.
 */
#include "Views/RtStarRating/RtStarRating.h"

#include "ui/Painter.h"
#include "ui/Screen.h"

#include <fmt/format.h>

#include <cmath>

namespace kvr {

RtStarRating::RtStarRating(ui::Rect frame) : Control(frame) { setBackgroundColor(ui::Color::clearColor()); }

void RtStarRating::setBackgroundColor(std::optional<ui::Color> color)
{
    // Without a colour the fill used by draw keeps its last value.
    Control::setBackgroundColor(color);
    if (color)
        backCGColor_ = *color;
}

void RtStarRating::setStarImage(ui::ImagePtr image)
{
    if (image == starImage_)
        return;
    starImage_ = std::move(image);
    tintedStarImage_ = tintedImage(starImage_);
}

void RtStarRating::setStarHighlightedImage(ui::ImagePtr image)
{
    if (image == starHighlightedImage_)
        return;
    starHighlightedImage_ = std::move(image);
    tintedStarHighlightedImage_ = tintedImage(starHighlightedImage_);
}

void RtStarRating::setDelegate(std::weak_ptr<RtStarRatingProtocol> delegate)
{
    delegate_ = std::move(delegate);
    returnBlock_ = nullptr;
}

void RtStarRating::setReturnBlock(std::function<void(float)> block)
{
    returnBlock_ = std::move(block);
    delegate_.reset();
}

void RtStarRating::tintColorDidChange()
{
    // The tinted copies have the colour drawn into them, so a new tint means making both again
    // from the untinted originals.
    tintedStarImage_ = tintedImage(starImage_);
    tintedStarHighlightedImage_ = tintedImage(starHighlightedImage_);
    setNeedsDisplay();
}

ui::ImagePtr RtStarRating::tintedImage(const ui::ImagePtr& image) const
{
    // Only template images are redrawn in the tint; others, and null, are passed through, so the
    // "tinted" pointer is then the original itself.
    if (!image || image->renderingMode() != ui::Image::RenderingMode::AlwaysTemplate)
        return image;
    const ui::Color tint = tintColor();
    const ui::Size size = image->size();
    return ui::Image::draw(size, ui::Screen::main().scale(), [&](cairo_t* cairo) {
        ui::paint::image(cairo, *image, {0, 0, size.width, size.height}, ui::ContentMode::ScaleToFill, tint);
    });
}

double RtStarRating::starPlaceWidth() const
{
    // Without an empty star the lit one sizes the places, so that n places fit n lit stars.
    const ui::ImagePtr& image = starImage_ ? starImage_ : starHighlightedImage_;
    return image ? image->size().width : 0;
}

long RtStarRating::gap() const
{
    const double width = starPlaceWidth();
    long space = minRating;
    // With minRating at 0 or above, this test also keeps the divisor maxRating - 1 from being
    // zero. For a width of 320, margin 10 and five stars 20 wide, the gap is (300 - 100) / 4 = 50.
    if (maxRating - 1 > minRating) {
        const double free = std::trunc(bounds().width() - 2 * horizontalMargin) - width * static_cast<double>(maxRating);
        space = static_cast<long>(free / static_cast<double>(maxRating - 1));
    }
    // Stars too wide for the control would give a negative gap; at zero they stand edge to edge
    // and run past the right margin instead of overlapping.
    return std::max(space, 0L);
}

ui::Point RtStarRating::starOrigin(long index, bool highlighted) const
{
    const ui::ImagePtr& image = highlighted ? starHighlightedImage_ : starImage_;
    const ui::Size size = image ? image->size() : ui::Size{};
    const double width = starPlaceWidth();
    const auto i = static_cast<double>(index);
    // The x is the same for both images, as the place width does not depend on `highlighted`; only
    // the y follows the chosen image's height.
    double x = horizontalMargin + i * width;
    if (index > 0)
        x += i * static_cast<double>(gap());
    return {x, (bounds().height() - size.height) / 2};
}

ui::Point RtStarRating::pointOfStarAtPosition(long index, bool highlighted)
{
    // Filled only while zero, so a width set by the owner or taken from an earlier image stays.
    if (imagewidth == 0 && starImage_)
        imagewidth = static_cast<float>(starImage_->size().width);
    interSpace_ = gap();
    return starOrigin(index, highlighted);
}

double RtStarRating::fillOfStar(long index) const
{
    // The part of the rating that reaches into this star: at 3.2, stars 0 to 2 give 1 or more,
    // star 3 gives 0.2 and star 4 is negative. The 0.2 is then drawn as 0.2 in accurate mode, as
    // 0.5 in half mode and as a whole star in full mode.
    const double stars = static_cast<double>(rating_) - static_cast<double>(index);
    if (stars <= 0)
        return 0;
    if (stars >= 1)
        return 1;
    if (displayMode_ == Accurate)
        return stars;
    if (displayMode_ == Half && stars < halfStarThreshold)
        return 0.5;
    return 1;
}

std::string RtStarRating::visibleText() const
{
    double lit = 0;
    // Adds up what is drawn, not the rating itself: 3.2 in half mode reads as 3.5.
    for (long i = 0; i < maxRating; ++i)
        lit += fillOfStar(i);
    return fmt::format("[stars {:g}/{}]", lit, maxRating);
}

void RtStarRating::draw(cairo_t* cairo, ui::Rect rect) const
{
    ui::paint::setColor(cairo, backCGColor_);
    cairo_rectangle(cairo, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_fill(cairo);
    if (backgroundImage)
        ui::paint::image(cairo, *backgroundImage, rect, ui::ContentMode::ScaleToFill);
    const auto drawAt = [cairo](const ui::ImagePtr& image, ui::Point origin) {
        if (image)
            ui::paint::image(cairo, *image, {origin.x, origin.y, image->size().width, image->size().height},
                             ui::ContentMode::ScaleToFill);
    };
    for (long i = 0; i < maxRating; ++i) {
        const ui::Point origin = starOrigin(i, true);
        drawAt(tintedStarImage_, origin);
        const double fill = fillOfStar(i);
        if (fill <= 0)
            continue;
        // A cairo clip can only shrink until it is restored. Without this pair the clip of one
        // partial star would cut off the stars after it.
        cairo_save(cairo);
        if (fill < 1 && starHighlightedImage_) {
            const ui::Point clipOrigin = starOrigin(i, false);
            const ui::Size full = starHighlightedImage_->size();
            // Only the clip is narrowed, the image keeps its size: a fill of 0.5 shows the left 10
            // of a star 20 wide.
            const double width = full.width * fill;
            if (width > 0) {
                cairo_rectangle(cairo, clipOrigin.x, clipOrigin.y, width, full.height);
                cairo_clip(cairo);
            }
        }
        drawAt(tintedStarHighlightedImage_, origin);
        cairo_restore(cairo);
    }
}

float RtStarRating::starsForPoint(ui::Point point)
{
    const double starWidth = starPlaceWidth();
    float stars = 0;
    for (long i = 0; i < maxRating; ++i) {
        // With stars 20 wide and a gap of 50 they start at 10, 80, 150, 220 and 290. A touch at
        // 155 passes three of them, which makes 3. In half mode the third is only 5 / 20 = 0.25
        // covered, under 0.6, so the result is 2.5. A touch in the gap counts the star before it
        // whole.
        const double x = pointOfStarAtPosition(i, false).x;
        if (point.x <= x)
            continue;
        const bool half = displayMode_ == Half && starWidth > 0 && (point.x - x) / starWidth < halfStarThreshold;
        stars += half ? 0.5F : 1.0F;
    }
    return std::max(stars, static_cast<float>(minRating));
}

double RtStarRating::centerForSelectRates() const
{
    const double width = frame().width();
    const auto s = static_cast<double>(interSpace_);
    const double w = imagewidth;
    const double r = rating_;
    // An odd row has a star in the middle. With five stars, w = 20, s = 50 and a width of 320,
    // rating 1 is two steps of 70 left of 160, at 20.
    if (maxRating % 2 != 0) {
        const auto c = static_cast<double>(maxRating / 2 + 1);
        if (r < c)
            return width / 2 - (c - r) * (w + s);
        if (r > c)
            return width / 2 + (r - c) * (w + s);
        return width / 2;
    }
    const auto d = static_cast<double>(maxRating / 2);
    // An even row has a gap in the middle, so the nearest centres lie half a gap and half a star
    // away. With four stars, w = 20 and s = 50 that is 35, putting ratings 2 and 3 at 125 and 195.
    const double e = static_cast<double>(interSpace_ / 2) + w / 2;
    if (r <= d)
        return width / 2 - (e + (d - r) * (w + s));
    return width / 2 + (e + (r - d - 1) * (w + s));
}

void RtStarRating::setRatingFromTouches(const ui::Touches& touches)
{
    if (!editable || touches.empty())
        return;
    // Touches count whole or half stars, so even accurate mode gets no finer fraction from a
    // finger.
    rating_ = starsForPoint(convertPointFrom(touches.front().location, nullptr));
    notifyUIUpdate(false);
    setNeedsDisplay();
}

void RtStarRating::touchesBegan(const ui::Touches& touches) { setRatingFromTouches(touches); }

void RtStarRating::touchesMoved(const ui::Touches& touches) { setRatingFromTouches(touches); }

void RtStarRating::touchesEnded(const ui::Touches&)
{
    // The lift point is not evaluated; the rating of the last began or moved touch is reported
    // again, now as finished.
    if (editable)
        notifyUIUpdate(true);
}

void RtStarRating::touchesCancelled()
{
    if (!editable)
        return;
    // A cancelled touch keeps the rating it has set so far and sends no rating notice. Swiping
    // still has to be allowed again, because the notices during the touch turned it off.
    if (const auto delegate = delegate_.lock())
        delegate->setSwipeEnabled(true);
}

bool RtStarRating::tap()
{
    if (!editable || !isEnabled())
        return false;
    // Given in window coordinates, because setRatingFromTouches converts every touch back from
    // them.
    const ui::Touches middle{{convertPoint({bounds().width() / 2, bounds().height() / 2}, nullptr)}};
    touchesBegan(middle);
    touchesEnded(middle);
    return true;
}

void RtStarRating::notifyUIUpdate(bool finished)
{
    if (const auto delegate = delegate_.lock()) {
        // `finished` doubles as the swipe flag: off from the first touch through each move, on
        // again at the end. The delegate is held weakly, so one that is gone is skipped.
        delegate->setSwipeEnabled(finished);
        delegate->starsSelectionChanged(*this, rating_);
    }
    if (returnBlock_)
        returnBlock_(rating_);
}

} // namespace kvr
