/*
 * Cairo drawing helpers that work in points on the caller's context. Pictures are placed in their
 * box, clipped to it, and painted as one stretched slice or as nine. A shadow is made by drawing
 * into a group, copying the group's alpha, blurring it, and painting it as a mask under the group.
 * The helpers that paint save and restore the graphics state around their changes, whereas the
 * path helpers and clipEvenOdd leave their path or clip on the context for the caller to use.
 */
#include "ui/Painter.h"

#include "ui/PangoText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace ui::paint {
namespace {

// Answers where content of this size lies for `mode`; the result may reach outside `box`, so
// image() clips. For 100x50 content in a 200x200 box at the origin, ScaleAspectFit takes the
// factor min(2, 4) = 2 and gives 200x100 at (0, 50), while ScaleAspectFill takes 4 and gives
// 400x200 at (-100, 0).
Rect placed(Size content, const Rect& box, ContentMode mode)
{
    const double w = content.width;
    const double h = content.height;
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw: return box;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // A content side of zero would divide by zero below.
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

/// Paints the `source` pixels of `surface` stretched over `target` (points), edge pixels repeated
/// outwards so a stretched slice never picks up its neighbour's colour; a template takes `tint`.
void paintSlice(cairo_t* cairo, cairo_surface_t* surface, const Rect& source, const Rect& target, const std::optional<Color>& tint)
{
    // Caps of zero, or caps that use up the whole target, give slices without area; they are
    // skipped before the divisions below.
    if (source.width() <= 0 || source.height() <= 0 || target.width() <= 0 || target.height() <= 0)
        return;
    cairo_surface_t* slice = cairo_surface_create_for_rectangle(surface, source.x(), source.y(), source.width(), source.height());
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(slice);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_matrix_t matrix;
    // A cairo pattern matrix maps user space to pattern space, so the scale is source over target,
    // and the translation, though added last, applies first. With a 10 pixel source over a target
    // 40 wide starting at x = 20, the point x = 40 reads pixel (40 - 20) * 10 / 40 = 5.
    cairo_matrix_init_scale(&matrix, source.width() / target.width(), source.height() / target.height());
    cairo_matrix_translate(&matrix, -target.x(), -target.y());
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_save(cairo);
    cairo_rectangle(cairo, target.x(), target.y(), target.width(), target.height());
    cairo_clip(cairo);
    if (tint) {
        setColor(cairo, *tint);
        // The mask uses the picture's alpha alone, so its own colours are replaced by the tint.
        cairo_mask(cairo, pattern);
    } else {
        cairo_set_source(cairo, pattern);
        cairo_paint(cairo);
    }
    cairo_restore(cairo);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(slice);
}

/// The three spans a length splits into between two caps: {start, first cut, second cut, end}.
std::array<double, 4> sliceCuts(double start, double length, double firstCap, double secondCap)
{
    // A start of 0, a length of 30 and caps of 10 and 12 give {0, 10, 18, 30}, so the middle span
    // is 8 long.
    return {start, start + firstCap, start + length - secondCap, start + length};
}

/// Draws a resizable picture into `target`: corners at their own size, edges stretched along one
/// axis, the middle along both; a target smaller than the caps shrinks them in proportion.
void nineSlice(cairo_t* cairo, const Image& picture, cairo_surface_t* surface, const Rect& target, const std::optional<Color>& tint)
{
    const EdgeInsets& caps = picture.capInsets();
    const double scale = picture.scale();
    // Left and right caps of 20 each on a target 30 wide give 30 / 40 = 0.75: each cap is drawn 15
    // wide and the middle column has no width left.
    const double shrinkX = caps.horizontal() > target.width() ? target.width() / caps.horizontal() : 1;
    const double shrinkY = caps.vertical() > target.height() ? target.height() / caps.vertical() : 1;
    // These calls answer a real size for image surfaces only, which is why image() checks the
    // surface type before it comes here.
    const Size pixels{static_cast<double>(cairo_image_surface_get_width(surface)), static_cast<double>(cairo_image_surface_get_height(surface))};
    // Cap insets are in points; the picture's scale turns them into pixels, rounded so that the
    // source cuts fall between whole pixels. The target cuts stay in points.
    const auto sourceX = sliceCuts(0, pixels.width, std::round(caps.left * scale), std::round(caps.right * scale));
    const auto sourceY = sliceCuts(0, pixels.height, std::round(caps.top * scale), std::round(caps.bottom * scale));
    const auto targetX = sliceCuts(target.x(), target.width(), caps.left * shrinkX, caps.right * shrinkX);
    const auto targetY = sliceCuts(target.y(), target.height(), caps.top * shrinkY, caps.bottom * shrinkY);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const Rect source{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row]};
            const Rect slice{targetX[column], targetY[row], targetX[column + 1] - targetX[column], targetY[row + 1] - targetY[row]};
            paintSlice(cairo, surface, source, slice, tint);
        }
    }
}

// Lets a unique_ptr own a cairo surface, dropping the reference when it goes out of scope.
struct PainterSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using PainterSurface = std::unique_ptr<cairo_surface_t, PainterSurfaceRelease>;

/// One pass of a box blur `radius` pixels wide on each side, along the rows or the columns.
void boxBlurPass(std::vector<uint8_t>& alpha, int width, int height, int radius, bool alongRows)
{
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const auto at = [&](int line, int i) -> uint8_t& {
        return alpha[static_cast<size_t>(alongRows ? line * width + i : i * width + line)];
    };
    // The line is copied first because the results overwrite it while later windows still need the
    // old values.
    std::vector<uint8_t> source(static_cast<size_t>(length));
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i)
            source[static_cast<size_t>(i)] = at(line, i);
        // Sum of the window around the first pixel; positions outside the line count as
        // transparent.
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += i >= 0 && i < length ? source[static_cast<size_t>(i)] : 0;
        for (int i = 0; i < length; ++i) {
            at(line, i) = static_cast<uint8_t>(sum / (2 * radius + 1));
            // Sliding the window drops one value and adds one, so the cost for each pixel does not
            // grow with the radius.
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            sum -= leaving >= 0 ? source[static_cast<size_t>(leaving)] : 0;
            sum += entering < length ? source[static_cast<size_t>(entering)] : 0;
        }
    }
}

/// A shadow's blur radius in device pixels: none for a negative or non-finite blur, and never more
/// than a blur that already spreads a shape over a whole screen.
int shadowBlurPixels(double blur, double scale)
{
    constexpr double kWidestShadowBlur = 1000;
    // Rounding a non-finite number to an integer has no defined result, so such values are turned
    // away before lround.
    if (!std::isfinite(blur) || !std::isfinite(scale) || blur <= 0 || scale <= 0)
        return 0;
    // The radius of each box pass is half the blur: a blur of 10 at scale 2 gives 10 pixels. The
    // two caps keep the result at or below 1000 * 4 / 2 = 2000.
    return static_cast<int>(std::lround(std::min(blur, kWidestShadowBlur) * std::min(scale, 4.0) / 2));
}

/// The alpha of `drawn`, blurred by three box passes each way, as a mask in the same device space.
PainterSurface shadowMask(cairo_surface_t* drawn, int radius)
{
    // Pending drawing must reach the surface before its pixels are read directly.
    cairo_surface_flush(drawn);
    cairo_surface_t* image = cairo_surface_map_to_image(drawn, nullptr);
    const auto format = cairo_image_surface_get_format(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    // Other pixel formats and empty surfaces yield no mask; withShadow then paints the layer
    // without a shadow. The mapped image has to be given back on this path too.
    if ((format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_A8) || width <= 0 || height <= 0) {
        cairo_surface_unmap_image(drawn, image);
        return nullptr;
    }
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, which may be wider than the pixels of a row need.
        const unsigned char* row = pixels + static_cast<ptrdiff_t>(y) * stride;
        // ARGB32 pixels are native 32-bit words with alpha in the top byte, so the shift works in
        // either byte order. The colour is dropped.
        for (int x = 0; x < width; ++x)
            alpha[static_cast<size_t>(y * width + x)] =
                format == CAIRO_FORMAT_A8 ? row[x] : static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
    }
    // `pixels` is no longer valid after this; the work below uses the copy in `alpha`.
    cairo_surface_unmap_image(drawn, image);
    radius = std::min(radius, std::max(width, height)); // a wider blur spreads no further
    // Repeated box blurs approach a Gaussian, which gives the shadow a soft edge without the
    // corners of a single box.
    for (int pass = 0; radius > 0 && pass < 3; ++pass) {
        boxBlurPass(alpha, width, height, radius, true);
        boxBlurPass(alpha, width, height, radius, false);
    }
    PainterSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    const int maskStride = cairo_image_surface_get_stride(mask.get());
    unsigned char* maskPixels = cairo_image_surface_get_data(mask.get());
    for (int y = 0; y < height; ++y)
        std::copy_n(alpha.begin() + static_cast<ptrdiff_t>(y) * width, width, maskPixels + static_cast<ptrdiff_t>(y) * maskStride);
    // Cairo has to be told that the pixels were written behind its back.
    cairo_surface_mark_dirty(mask.get());
    double offsetX = 0;
    double offsetY = 0;
    double scaleX = 1;
    double scaleY = 1;
    // The mask must share the offset and scale of `drawn`, or the layer's pattern matrix would
    // place it elsewhere or at another size.
    cairo_surface_get_device_offset(drawn, &offsetX, &offsetY);
    cairo_surface_get_device_scale(drawn, &scaleX, &scaleY);
    cairo_surface_set_device_offset(mask.get(), offsetX, offsetY);
    cairo_surface_set_device_scale(mask.get(), scaleX, scaleY);
    return mask;
}

} // namespace

void setColor(cairo_t* cairo, const Color& color) { cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha); }

void roundedRectangle(cairo_t* cairo, const Rect& rect, double radius) { roundedRectangle(cairo, rect, radius, Corner::All); }

// Adds to the current path without clearing it, so callers that want this shape alone start a new
// path first.
void roundedRectangle(cairo_t* cairo, const Rect& rect, double radius, unsigned corners)
{
    // A radius above half the shorter side would make the corners overlap: a 20x10 rectangle asked
    // for radius 8 gets 5.
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (radius <= 0 || (corners & Corner::All) == 0) {
        cairo_rectangle(cairo, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    const double pi = std::acos(-1.0);
    const auto corner = [&](unsigned which, double x, double y, double start) {
        // A corner that is not asked for becomes an arc of radius zero, which is just the corner
        // point.
        const double r = (corners & which) != 0 ? radius : 0;
        // Moves the arc's centre inwards from the corner: left or up from the far sides, right or
        // down from the near ones.
        cairo_arc(cairo, x + (x > rect.midX() ? -r : r), y + (y > rect.midY() ? -r : r), r, start, start + pi / 2);
    };
    // Without a new subpath the first arc would be joined by a line to whatever point was current.
    // The arcs then run clockwise on screen, and cairo joins each to the next with the straight
    // side between them.
    cairo_new_sub_path(cairo);
    corner(Corner::TopRight, rect.maxX(), rect.minY(), -pi / 2);
    corner(Corner::BottomRight, rect.maxX(), rect.maxY(), 0);
    corner(Corner::BottomLeft, rect.minX(), rect.maxY(), pi / 2);
    corner(Corner::TopLeft, rect.minX(), rect.minY(), pi);
    cairo_close_path(cairo);
}

void text(cairo_t* cairo, const TextLayoutRequest& request, const Color& color, const Rect& box, TextAlignment alignment)
{
    // A width of zero must stop here, because pango::layout takes it as no limit at all.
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
    // Text 20 high in a box 40 high starts 10 below the top. Text taller than the box starts above
    // it, and the clip cuts as much from the top as from the bottom.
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
    // A tint passed for a picture that is not a template is ignored.
    const bool tinted = tint && picture.renderingMode() == Image::RenderingMode::AlwaysTemplate;
    // Nine slices need the pixel size of an image surface; a resizable picture on another kind of
    // surface is stretched whole below.
    if (picture.isResizable() && cairo_surface_get_type(surface.get()) == CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_save(cairo);
        cairo_rectangle(cairo, box.x(), box.y(), box.width(), box.height());
        cairo_clip(cairo);
        nineSlice(cairo, picture, surface.get(), target, tinted ? tint : std::nullopt);
        cairo_restore(cairo);
        return;
    }
    // Edge pixels repeat outwards, so a stretched picture (a one-colour fill of a few pixels) fills
    // its box evenly instead of fading toward its edges.
    const Size pixels = picture.pixelSize();
    cairo_save(cairo);
    cairo_rectangle(cairo, box.x(), box.y(), box.width(), box.height());
    cairo_clip(cairo);
    paintSlice(cairo, surface.get(), {{0, 0}, pixels}, target, tinted ? tint : std::nullopt);
    cairo_restore(cairo);
}

namespace {

// Strokes the path `trace` makes, `width` wide, dashed by `dashes` from `phase`.
void strokePath(cairo_t* cairo, const std::function<void()>& trace, const Color& color, double width,
                const std::vector<double>& dashes, double phase)
{
    cairo_save(cairo);
    // The path is not part of the state that cairo saves, so leftovers from the caller are cleared
    // here, and the stroke then consumes the new path.
    cairo_new_path(cairo);
    trace();
    // A count of zero turns dashing off. Cairo puts the context in an error state for a negative
    // dash or for dashes that are all zero.
    cairo_set_dash(cairo, dashes.data(), static_cast<int>(dashes.size()), phase);
    cairo_set_line_width(cairo, width);
    setColor(cairo, color);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

} // namespace

void strokeLine(cairo_t* cairo, Point from, const std::vector<Point>& to, const Color& color, double width,
                const std::vector<double>& dashes, double phase)
{
    strokePath(cairo, [&] {
        cairo_move_to(cairo, from.x, from.y);
        for (const Point& point : to)
            cairo_line_to(cairo, point.x, point.y);
    }, color, width, dashes, phase);
}

void strokeRoundedRectangle(cairo_t* cairo, const Rect& rect, double radius, const Color& color, double width,
                            const std::vector<double>& dashes)
{
    strokePath(cairo, [&] { roundedRectangle(cairo, rect, radius); }, color, width, dashes, 0);
}

// The clip narrows the one already set and stays after the return, so the caller saves and
// restores around it. With an outer and an inner rectangle, the ring is covered once and kept,
// while the middle is covered twice and left out.
void clipEvenOdd(cairo_t* cairo, const std::vector<Rect>& rects)
{
    cairo_new_path(cairo);
    for (const Rect& rect : rects)
        cairo_rectangle(cairo, rect.x(), rect.y(), rect.width(), rect.height());
    // The rule is read when the clip is made; afterwards it is set to winding so that later fills
    // are not affected.
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cairo);
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
}

void linearGradient(cairo_t* cairo, Point start, Point end, const Color& startColor, const Color& endColor)
{
    linearGradient(cairo, start, end, {{0, startColor}, {1, endColor}});
}

void linearGradient(cairo_t* cairo, Point start, Point end, const std::vector<GradientStop>& stops, GradientExtent extent)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    for (const auto& stop : stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.location, stop.color.red, stop.color.green, stop.color.blue, stop.color.alpha);
    cairo_save(cairo);
    if (extent == GradientExtent::BeforeStart) {
        // Padded at both ends, then clipped to the side of the end's normal that holds the start.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        const double length = std::hypot(end.x - start.x, end.y - start.y);
        if (length > 0) {
            constexpr double kFar = 1e6;
            cairo_save(cairo);
            cairo_translate(cairo, start.x, start.y);
            // Turns the x axis to run from start to end, so the area to keep is a plain rectangle
            // ending at x = `length`, whatever the gradient's direction.
            cairo_rotate(cairo, std::atan2(end.y - start.y, end.x - start.x));
            cairo_new_path(cairo);
            cairo_rectangle(cairo, -kFar, -kFar, kFar + length, 2 * kFar);
            // Restoring before the clip is deliberate: the path keeps its rotated place, while a
            // clip set earlier would be lost with the restore. The gradient's points also need the
            // unrotated axes.
            cairo_restore(cairo);
            cairo_clip(cairo);
        }
    } else {
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    }
    cairo_set_source(cairo, pattern);
    cairo_paint(cairo);
    cairo_restore(cairo);
    cairo_pattern_destroy(pattern);
}

// Replaces the current path; with no points the path is left empty.
void closedPath(cairo_t* cairo, const std::vector<Point>& points)
{
    cairo_new_path(cairo);
    for (size_t index = 0; index < points.size(); ++index) {
        if (index == 0)
            cairo_move_to(cairo, points[index].x, points[index].y);
        else
            cairo_line_to(cairo, points[index].x, points[index].y);
    }
    if (!points.empty())
        cairo_close_path(cairo);
}

void withShadow(cairo_t* cairo, const Shadow& shadow, const std::function<void(cairo_t*)>& draw)
{
    // Drawing goes to a separate layer until the pop, so overlapping shapes cast one shadow
    // together.
    cairo_push_group(cairo);
    draw(cairo);
    cairo_pattern_t* layer = cairo_pop_group(cairo);
    cairo_surface_t* drawn = nullptr;
    // The surface still belongs to `layer`, so it is not released here and `layer` must outlive
    // its use.
    if (cairo_pattern_get_surface(layer, &drawn) == CAIRO_STATUS_SUCCESS) {
        double scaleX = 1;
        double scaleY = 1;
        cairo_surface_get_device_scale(drawn, &scaleX, &scaleY);
        const auto mask = shadowMask(drawn, shadowBlurPixels(shadow.blur, scaleX));
        if (mask) {
            cairo_pattern_t* blurred = cairo_pattern_create_for_surface(mask.get());
            cairo_matrix_t matrix;
            // The layer's own matrix lines the mask up with it; the translation below then shifts
            // the mask by the shadow's offset.
            cairo_pattern_get_matrix(layer, &matrix);
            cairo_pattern_set_matrix(blurred, &matrix);
            cairo_save(cairo);
            cairo_translate(cairo, shadow.offset.width, shadow.offset.height);
            setColor(cairo, shadow.color);
            cairo_mask(cairo, blurred);
            cairo_restore(cairo);
            cairo_pattern_destroy(blurred);
        }
    }
    // Painted after the shadow so that the layer lies on top.
    cairo_set_source(cairo, layer);
    cairo_paint(cairo);
    cairo_pattern_destroy(layer);
}

} // namespace ui::paint
