#pragma once
// Drawing of view trees with cairo and pango: backgrounds, corner radii, clipping, borders,
// opacity and transforms, each view's own content (text, images, placeholders, bars, cells) and
// its subviews on top, back to front.
#include "ui/Image.h"
#include "ui/View.h"

#include <cairo.h>

#include <filesystem>
#include <memory>

namespace ui {

/// Draws `view` (at its own top-left corner) into `cairo`.
void renderInto(const View& view, cairo_t* cairo);
/// The view drawn into an image of its size at the main screen's scale; nothing for an empty view.
std::shared_ptr<Image> renderImage(const View& view);
/// The same at `scale` pixels a point.
std::shared_ptr<Image> renderImage(const View& view, double scale);
/// Draws `view` into a PNG file at the main screen's scale; false (and one log line) on failure.
bool render(const View& view, const std::filesystem::path& file);
/// The key window and every window in front of it drawn into an image of the screen's size, at
/// `scale` pixels a point.
std::shared_ptr<Image> renderScreenImage(double scale);
/// The same drawing, into a PNG file.
bool renderScreen(const std::filesystem::path& file);

} // namespace ui
