#pragma once
// Decoding and encoding of PNG (cairo) and JPEG (libjpeg) into cairo image surfaces, and decoding
// of GIF (giflib), animated or not.
#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::codec {

using Surface = std::shared_ptr<cairo_surface_t>;

/// Takes ownership of `surface`; nothing when it is in an error state.
Surface adopt(cairo_surface_t* surface);
/// A surface in the image's own pixel format, or nothing when the bytes are neither PNG nor JPEG
/// or do not decode.
Surface decode(std::string_view bytes);
/// The width and height in pixels that PNG or JPEG bytes announce in their header, read without
/// decoding the pixels; nothing for other bytes or a size that `decode` would not make.
struct PixelSize {
    int width = 0;
    int height = 0;
};
std::optional<PixelSize> announcedSize(std::string_view bytes);
std::string encodePng(cairo_surface_t* surface);

/// The frames of a GIF as shown one after the other (each drawn over what the previous one left),
/// and the seconds they take together. Nothing when the bytes are no GIF, do not decode, or the
/// picture is larger than 4096 pixels a side or has more than 500 frames.
struct GifFrames {
    std::vector<Surface> frames;
    double duration = 0;
};
bool isGif(std::string_view bytes);
std::optional<GifFrames> decodeGif(std::string_view bytes);
std::string encodeJpeg(cairo_surface_t* surface, int quality);

} // namespace ui::codec
