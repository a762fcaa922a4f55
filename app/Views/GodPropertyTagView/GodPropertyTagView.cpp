/*
 * Paints the tag's body, then its hole, then its text, each over the one before. The saved state
 * encloses the whole drawing, so the text clip and the line width don't leak to the caller.
 */
#include "Views/GodPropertyTagView/GodPropertyTagView.h"

#include "ui/Painter.h"

namespace kvr {
namespace {

ui::Rect propertyTagTextArea() { return {10, 0, 26, 14}; }
constexpr double kPropertyTagFontSize = 9;

ui::Color propertyTagSystemBlue() { return ui::Color::rgb(0, 122, 255); }

} // namespace

void GodPropertyTagView::draw(cairo_t* cairo, ui::Rect) const
{
    cairo_save(cairo);
    ui::paint::closedPath(cairo, {{0, 7}, {6, 14}, {36, 14}, {36, 0}, {6, 0}});
    ui::paint::setColor(cairo, propertyTagSystemBlue());
    cairo_fill(cairo);

    cairo_new_path(cairo);
    cairo_arc(cairo, 6, 7, 0.5, 0, 2 * 3.14159265358979323846);
    ui::paint::setColor(cairo, ui::Color::lightGrayColor());
    // Keeps the circle's path for the stroke that follows; a plain fill would discard it. The
    // stroke widens the hole's radius from 0.5 to 0.75.
    cairo_fill_preserve(cairo);
    cairo_set_line_width(cairo, 0.5);
    cairo_stroke(cairo);

    ui::TextLayoutRequest request{ui::AttributedString(text), ui::Font::systemFont(kPropertyTagFontSize), propertyTagTextArea().width()};
    const double height = ui::TextMeasurer::shared().measure(request).height;
    const auto area = propertyTagTextArea();
    cairo_rectangle(cairo, area.x(), area.y(), area.width(), area.height());
    cairo_clip(cairo);
    // Negative when the text is taller than the area, which spreads the cut evenly over top and
    // bottom.
    const double top = (area.height() - height) / 2;
    ui::paint::text(cairo, request, ui::Color::lightGrayColor(), {area.x(), area.y() + top, area.width(), height}, ui::TextAlignment::Center);
    cairo_restore(cairo);
}

} // namespace kvr
