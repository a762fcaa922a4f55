#pragma once
// Builds pango layouts for text requests; shared by the pango measurer and the drawing code.
#include "ui/TextMeasurer.h"

#include <pango/pangocairo.h>

#include <memory>

namespace ui::pango {

using Layout = std::shared_ptr<PangoLayout>;

/// A layout of the request's text on `cairo`, wrapped at its width and cut to its lines, aligned
/// as asked. Runs take their own fonts and colours.
Layout layout(cairo_t* cairo, const TextLayoutRequest& request, TextAlignment alignment = TextAlignment::Left);
/// The logical size of a layout in points.
Size logicalSize(PangoLayout* layout);

} // namespace ui::pango
