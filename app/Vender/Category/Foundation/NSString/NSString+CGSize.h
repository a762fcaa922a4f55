#pragma once
// The room a text takes in a font, word-wrapped, each side rounded up to a whole point. Without a
// font the system font of the system size measures. All measuring goes through the shared text
// measurer.
#include "ui/Font.h"
#include "ui/Geometry.h"

#include <optional>
#include <string_view>

namespace kvr::stringsize {

/// The height of the text wrapped at `width`.
double heightWithFont(std::string_view text, const std::optional<ui::Font>& font, double width);
/// The width of the text in the lines that fit in `height` (at least one).
double widthWithFont(std::string_view text, const std::optional<ui::Font>& font, double height);
/// Width and height of the text wrapped at `width`.
ui::Size sizeWithFont(std::string_view text, const std::optional<ui::Font>& font, double width);
/// Width and height of the text in the lines that fit in `height` (at least one).
ui::Size sizeWithFontConstrainedToHeight(std::string_view text, const std::optional<ui::Font>& font, double height);

} // namespace kvr::stringsize
