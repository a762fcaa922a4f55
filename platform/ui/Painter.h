#pragma once
// Drawing helpers shared by the views' draw() and the renderer: text in a box, an image under a
// content mode (placeholders as their labelled box), filled and stroked rounded rectangles, dashed
// lines, closed paths, even-odd clipping, linear gradients of any number of stops, and drawing
// under a blurred shadow (a transparency layer that casts it).
#include "ui/Image.h"
#include "ui/TextMeasurer.h"
#include "ui/View.h"

#include <cairo.h>

#include <functional>
#include <vector>

namespace ui::paint {

void setColor(cairo_t* cairo, const Color& color);
void roundedRectangle(cairo_t* cairo, const Rect& rect, double radius);
/// Corners of a rectangle, as bits.
struct Corner {
    static constexpr unsigned TopLeft = 1 << 0;
    static constexpr unsigned TopRight = 1 << 1;
    static constexpr unsigned BottomLeft = 1 << 2;
    static constexpr unsigned BottomRight = 1 << 3;
    static constexpr unsigned All = TopLeft | TopRight | BottomLeft | BottomRight;
};
/// The same with only `corners` (Corner bits) rounded.
void roundedRectangle(cairo_t* cairo, const Rect& rect, double radius, unsigned corners);
/// Draws text inside `box`, vertically centred, aligned and cut to its lines as asked.
void text(cairo_t* cairo, const TextLayoutRequest& request, const Color& color, const Rect& box, TextAlignment alignment);
/// Draws `image` into `box` as `mode` places it; template images take `tint`.
void image(cairo_t* cairo, const Image& image, const Rect& box, ContentMode mode, const std::optional<Color>& tint = std::nullopt);

/// Strokes the straight line from `from` through each of `to` (a polyline), `width` wide, dashed
/// by `dashes` (on, off, ...; empty: solid) from `phase`.
void strokeLine(cairo_t* cairo, Point from, const std::vector<Point>& to, const Color& color, double width,
                const std::vector<double>& dashes = {}, double phase = 0);
/// Strokes the outline of `rect` with corners rounded to `radius`, `width` wide, dashed by
/// `dashes` (empty: solid).
void strokeRoundedRectangle(cairo_t* cairo, const Rect& rect, double radius, const Color& color, double width,
                            const std::vector<double>& dashes = {});
/// Clips to the area inside an odd number of `rects` (a frame: the outer and the inner rectangle).
void clipEvenOdd(cairo_t* cairo, const std::vector<Rect>& rects);
/// Paints the clip area with a linear gradient from `startColor` at `start` to `endColor` at `end`,
/// nothing beyond either end.
void linearGradient(cairo_t* cairo, Point start, Point end, const Color& startColor, const Color& endColor);
/// One colour of a gradient at `location` (0 the start, 1 the end).
struct GradientStop {
    double location = 0;
    Color color;
};
/// Where a gradient paints beyond its ends: nowhere, or also before its start (in the first
/// stop's colour).
enum class GradientExtent { None, BeforeStart };
/// The same with the colours of `stops`.
void linearGradient(cairo_t* cairo, Point start, Point end, const std::vector<GradientStop>& stops,
                    GradientExtent extent = GradientExtent::None);

/// The closed path through `points` (a polygon), as the current path.
void closedPath(cairo_t* cairo, const std::vector<Point>& points);

/// A shadow: its colour, its offset (y grows downwards) and its blur radius, in points.
struct Shadow {
    Color color;
    Size offset;
    double blur = 0;
};
/// Runs `draw` as one transparency layer that casts `shadow`: the layer's shape, blurred, offset
/// and in the shadow's colour, lies under the layer.
void withShadow(cairo_t* cairo, const Shadow& shadow, const std::function<void(cairo_t*)>& draw);

} // namespace ui::paint
