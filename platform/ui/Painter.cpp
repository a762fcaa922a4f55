#include "ui/Painter.h"

#include "ui/PangoText.h"

#include <algorithm>
#include <cmath>

namespace ui::paint {
namespace {

Rect placed(Size content, const Rect& box, ContentMode mode)
{
    const double w = content.width;
    const double h = content.height;
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw: return box;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        if (w <= 0 || h <= 0)
            return box;
        const double factor = mode == ContentMode::ScaleAspectFit ? std::min(box.width() / w, box.height() / h)
                                                                  : std::max(box.width() / w, box.height() / h);
        return {box.midX() - w * factor / 2, box.midY() - h * factor / 2, w * factor, h * factor};
    }
    case ContentMode::Center: return {box.midX() - w / 2, box.midY() - h / 2, w, h};
    case ContentMode::Top: return {box.midX() - w / 2, box.y(), w, h};
    case ContentMode::Bottom: return {box.midX() - w / 2, box.maxY() - h, w, h};
    case ContentMode::Left: return {box.x(), box.midY() - h / 2, w, h};
    case ContentMode::Right: return {box.maxX() - w, box.midY() - h / 2, w, h};
    case ContentMode::TopLeft: return {box.x(), box.y(), w, h};
    case ContentMode::TopRight: return {box.maxX() - w, box.y(), w, h};
    case ContentMode::BottomLeft: return {box.x(), box.maxY() - h, w, h};
    case ContentMode::BottomRight: return {box.maxX() - w, box.maxY() - h, w, h};
    }
    return box;
}

} // namespace

void setColor(cairo_t* cairo, const Color& color) { cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha); }

void roundedRectangle(cairo_t* cairo, const Rect& rect, double radius) { roundedRectangle(cairo, rect, radius, Corner::All); }

void roundedRectangle(cairo_t* cairo, const Rect& rect, double radius, unsigned corners)
{
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (radius <= 0 || (corners & Corner::All) == 0) {
        cairo_rectangle(cairo, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    const double pi = std::acos(-1.0);
    const auto corner = [&](unsigned which, double x, double y, double start) {
        const double r = (corners & which) != 0 ? radius : 0;
        cairo_arc(cairo, x + (x > rect.midX() ? -r : r), y + (y > rect.midY() ? -r : r), r, start, start + pi / 2);
    };
    cairo_new_sub_path(cairo);
    corner(Corner::TopRight, rect.maxX(), rect.minY(), -pi / 2);
    corner(Corner::BottomRight, rect.maxX(), rect.maxY(), 0);
    corner(Corner::BottomLeft, rect.minX(), rect.maxY(), pi / 2);
    corner(Corner::TopLeft, rect.minX(), rect.minY(), pi);
    cairo_close_path(cairo);
}

void text(cairo_t* cairo, const TextLayoutRequest& request, const Color& color, const Rect& box, TextAlignment alignment)
{
    if (request.text.empty() || box.width() <= 0)
        return;
    TextLayoutRequest placedRequest = request;
    placedRequest.maxWidth = box.width();
    const auto layout = pango::layout(cairo, placedRequest, alignment);
    const Size size = pango::logicalSize(layout.get());
    cairo_save(cairo);
    cairo_rectangle(cairo, box.x(), box.y(), box.width(), box.height());
    cairo_clip(cairo);
    setColor(cairo, color);
    cairo_move_to(cairo, box.x(), box.y() + (box.height() - size.height) / 2);
    pango_cairo_show_layout(cairo, layout.get());
    cairo_restore(cairo);
}

void image(cairo_t* cairo, const Image& picture, const Rect& box, ContentMode mode, const std::optional<Color>& tint)
{
    const auto surface = picture.surface();
    if (!surface || box.isEmpty())
        return;
    const Rect target = placed(picture.size(), box, mode);
    if (target.isEmpty())
        return;
    const Size pixels = picture.pixelSize();
    cairo_save(cairo);
    cairo_rectangle(cairo, box.x(), box.y(), box.width(), box.height());
    cairo_clip(cairo);
    cairo_translate(cairo, target.x(), target.y());
    cairo_scale(cairo, target.width() / pixels.width, target.height() / pixels.height);
    if (tint && picture.renderingMode() == Image::RenderingMode::AlwaysTemplate) {
        setColor(cairo, *tint);
        cairo_mask_surface(cairo, surface.get(), 0, 0);
    } else {
        cairo_set_source_surface(cairo, surface.get(), 0, 0);
        cairo_paint(cairo);
    }
    cairo_restore(cairo);
}

void strokeLine(cairo_t* cairo, Point from, const std::vector<Point>& to, const Color& color, double width,
                const std::vector<double>& dashes, double phase)
{
    cairo_save(cairo);
    cairo_new_path(cairo);
    cairo_move_to(cairo, from.x, from.y);
    for (const Point& point : to)
        cairo_line_to(cairo, point.x, point.y);
    cairo_set_dash(cairo, dashes.data(), static_cast<int>(dashes.size()), phase);
    cairo_set_line_width(cairo, width);
    setColor(cairo, color);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void clipEvenOdd(cairo_t* cairo, const std::vector<Rect>& rects)
{
    cairo_new_path(cairo);
    for (const Rect& rect : rects)
        cairo_rectangle(cairo, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cairo);
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
}

void linearGradient(cairo_t* cairo, Point start, Point end, const Color& startColor, const Color& endColor)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    cairo_pattern_add_color_stop_rgba(pattern, 0, startColor.red, startColor.green, startColor.blue, startColor.alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1, endColor.red, endColor.green, endColor.blue, endColor.alpha);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    cairo_set_source(cairo, pattern);
    cairo_paint(cairo);
    cairo_pattern_destroy(pattern);
}

} // namespace ui::paint
