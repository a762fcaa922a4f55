#pragma once
// A picture's pixels as a writable 32-bit bitmap (premultiplied, one byte each of blue, green, red
// and opacity on this platform), and the way back to a picture.
#include "ui/Image.h"

namespace kvr::bitmap {

/// Whether there is a picture with pixels to work on; one log line naming `operation` when not.
bool drawable(const ui::ImagePtr& image, const char* operation);
/// The picture drawn into a new bitmap of its pixel size; nothing for an empty picture.
ui::Image::Surface pixelsOf(const ui::Image& image);
/// A picture of `pointSize` at `scale` showing `pixels`.
ui::ImagePtr imageFrom(const ui::Image::Surface& pixels, ui::Size pointSize, double scale);

/// Draws the picture upright, stretched into `rect` of the current user space.
void drawUpright(cairo_t* cairo, const ui::Image& image, ui::Rect rect, cairo_filter_t filter = CAIRO_FILTER_GOOD);
/// Draws the picture's bitmap into `rect` as the phone's bitmap drawing does: its first row at the
/// rectangle's maximum y. In a top-left user space that is upside down; the geometry of the
/// picture helpers is written for it.
void drawBitmap(cairo_t* cairo, const ui::Image& image, ui::Rect rect, cairo_filter_t filter = CAIRO_FILTER_GOOD);

} // namespace kvr::bitmap
