#pragma once
// A picture's pixels as a writable 32-bit bitmap (premultiplied, one byte each of blue, green, red
// and opacity on this platform), and the way back to a picture.
#include "ui/Image.h"

namespace kvr::bitmap {

/// The picture drawn into a new bitmap of its pixel size; nothing for an empty picture.
ui::Image::Surface pixelsOf(const ui::Image& image);
/// A picture of `pointSize` at `scale` showing `pixels`.
ui::ImagePtr imageFrom(const ui::Image::Surface& pixels, ui::Size pointSize, double scale);

} // namespace kvr::bitmap
