#pragma once
// Draws the pictures of the asset catalogue with cairo and pango: glyphs of the icon font by their
// ligature names, colour emoji, flat and gradient fills. The stand-in server draws its generated
// pictures with the same helpers.
#include "ui/Image.h"
#include "ui/ImageAsset.h"

#include <cairo.h>

#include <string_view>
#include <vector>

namespace ui::asset {

/// The icon font (Debian's fonts-material-design-icons-iconfont) and the colour emoji font
/// (fonts-noto-color-emoji), by their family names.
inline constexpr char kIconFamily[] = "Material Icons";
inline constexpr char kEmojiFamily[] = "Noto Color Emoji";

/// Draws the single glyph that `family` shapes `text` into (a ligature name, or an emoji sequence),
/// its ink centred in `box` and as large as the box allows; a colour font keeps its own colours.
/// False, with nothing drawn, when `family` is not installed or does not draw `text` as one glyph.
bool drawGlyph(cairo_t* cairo, std::string_view family, std::string_view text, const Rect& box, const Color& color);
/// Fills `rect` (rounded by `radius`) with one colour or a gradient between two.
void fill(cairo_t* cairo, const Rect& rect, const std::vector<Color>& colors, bool horizontal, double radius = 0);
/// The picture `asset` describes, at `scale`; nothing when its glyph cannot be drawn.
std::shared_ptr<Image> draw(const ImageAsset& asset, double scale);

} // namespace ui::asset
