#pragma once
// Decoding and encoding of PNG (cairo) and JPEG (libjpeg) into cairo image surfaces.
#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>

namespace ui::codec {

using Surface = std::shared_ptr<cairo_surface_t>;

/// Takes ownership of `surface`; nothing when it is in an error state.
Surface adopt(cairo_surface_t* surface);
/// A surface in the image's own pixel format, or nothing when the bytes are neither PNG nor JPEG
/// or do not decode.
Surface decode(std::string_view bytes);
std::string encodePng(cairo_surface_t* surface);
std::string encodeJpeg(cairo_surface_t* surface, int quality);

} // namespace ui::codec
