#pragma once
// Drawing helpers shared by the views' draw() and the renderer: text in a box, an image under a
// content mode (placeholders as their labelled box), filled and stroked rounded rectangles.
#include "ui/Image.h"
#include "ui/TextMeasurer.h"
#include "ui/View.h"

#include <cairo.h>

namespace ui::paint {

void setColor(cairo_t* cairo, const Color& color);
void roundedRectangle(cairo_t* cairo, const Rect& rect, double radius);
/// Draws text inside `box`, vertically centred, aligned and cut to its lines as asked.
void text(cairo_t* cairo, const TextLayoutRequest& request, const Color& color, const Rect& box, TextAlignment alignment);
/// Draws `image` into `box` as `mode` places it; template images take `tint`.
void image(cairo_t* cairo, const Image& image, const Rect& box, ContentMode mode, const std::optional<Color>& tint = std::nullopt);

} // namespace ui::paint
