/*
 * Sizes the badge from its value and paints it in layers. Setting a value fixes the paddings and
 * then the frame, and drawing works back from that frame to the text box using the same paddings
 * and ring width. Changing the public font, padding or ring fields later does not resize the badge
 * until the next setBadgeValue, which also overwrites both paddings.
 */
#include "ZazBadgeView.h"

#include "foundation/TextValue.h"
#include "ui/Painter.h"
#include "ui/TextMeasurer.h"

#include <algorithm>
#include <cairo.h>
#include <numbers>

namespace kvr {
namespace {

/// A circle over `rect`, or for a pill a circle at each end joined by a rectangle.
void shape(cairo_t* cairo, const ui::Rect& rect, bool pill)
{
    const double h = rect.size.height;
    // Starting a new sub-path keeps cairo from drawing a line from the previous piece to the start
    // of this arc.
    const auto circle = [cairo, h](double x, double y) {
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, x + h / 2, y + h / 2, h / 2, 0, 2 * std::numbers::pi);
    };
    if (!pill) {
        // Scaling a unit circle fits it to the rectangle, giving an ellipse if the sides differ.
        // The restore comes before the fill, which works because cairo keeps path points already
        // transformed.
        cairo_save(cairo);
        cairo_translate(cairo, rect.origin.x + rect.size.width / 2, rect.origin.y + h / 2);
        cairo_scale(cairo, rect.size.width / 2, h / 2);
        cairo_arc(cairo, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cairo);
    } else {
        // For a rectangle 30 wide and 18 high, the bar starts 9 in and is 12 wide, and the right
        // circle's box starts at 12.
        circle(rect.origin.x, rect.origin.y);
        cairo_rectangle(cairo, rect.origin.x + h / 2, rect.origin.y, rect.size.width - h, h);
        circle(rect.origin.x + rect.size.width - h, rect.origin.y);
    }
    cairo_fill(cairo);
}

} // namespace

ZazBadgeView::ZazBadgeView() { setBackgroundColor(ui::Color::clearColor()); }

std::shared_ptr<ZazBadgeView> ZazBadgeView::viewWithBadgeTip(const std::string& badgeValue)
{
    auto badge = std::make_shared<ZazBadgeView>();
    badge->setBadgeValue(badgeValue);
    return badge;
}

void ZazBadgeView::setBadgeValue(std::string value)
{
    badgeValue_ = std::move(value);
    // The paddings must be set before frameWithStr, which reads them. If "12" measures 14 x 14,
    // the frame is 14 + 12 + 4 = 30 wide and 14 + 4 + 4 = 22 high.
    badgeTopPadding = 2;
    badgeLeftPadding = ns::TextValue::intValue(badgeValue_) > 9 ? 6 : 2;
    setFrame(frameWithStr(badgeValue_));
}

ui::Size ZazBadgeView::badgeSizeWithStr(const std::string& value) const
{
    if (value.empty())
        return {};
    const auto size = ui::TextMeasurer::shared().measure(value, badgeTextFont);
    // Keeps a narrow digit round: 7 x 14 counts as 14 x 14, which with paddings and ring of 2
    // gives a square of 22.
    return {std::max(size.width, size.height), size.height};
}

ui::Rect ZazBadgeView::frameWithStr(const std::string& value) const
{
    const auto text = badgeSizeWithStr(value);
    return {frame().origin,
            {text.width + 2 * badgeLeftPadding + 2 * whiteCircleWidth, text.height + 2 * badgeTopPadding + 2 * whiteCircleWidth}};
}

bool ZazBadgeView::drawsPill() const { return ns::TextValue::intValue(badgeValue_) > 9; }

void ZazBadgeView::draw(cairo_t* cairo, ui::Rect) const
{
    cairo_save(cairo);
    const auto bounds = this->bounds();
    if (badgeValue_.empty()) {
        ui::paint::setColor(cairo, ui::Color::redColor()); // a dot is always red
        shape(cairo, bounds, false);
        cairo_restore(cairo);
        return;
    }
    const double ring = whiteCircleWidth;
    const ui::Rect inner{{ring, ring}, {bounds.size.width - 2 * ring, bounds.size.height - 2 * ring}};
    // The white shape covers the whole bounds and the coloured one is laid over it, inset by the
    // ring, so only the rim stays white; the order matters.
    ui::paint::setColor(cairo, ui::Color::whiteColor());
    shape(cairo, bounds, drawsPill());
    ui::paint::setColor(cairo, badgeBackgroundColor);
    shape(cairo, inner, drawsPill());
    // Undoes the sum in frameWithStr: a height of 22 less 2 * (2 + 2) leaves the 14 the text
    // measured.
    const ui::Rect textBox{{ring + badgeLeftPadding, ring + badgeTopPadding},
                           {bounds.size.width - 2 * (ring + badgeLeftPadding), bounds.size.height - 2 * (ring + badgeTopPadding)}};
    ui::TextLayoutRequest request;
    request.text = ui::AttributedString(badgeValue_);
    request.font = badgeTextFont;
    ui::paint::text(cairo, request, badgeTextColor, textBox, ui::TextAlignment::Center);
    cairo_restore(cairo);
}

} // namespace kvr
