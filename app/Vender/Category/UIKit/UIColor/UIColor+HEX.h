#pragma once
// Colours from hex texts and numbers, and the hex text of a colour.
#include "ui/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvr::hexcolor {

/// Every "#" removed, then by length: RGB or ARGB (each digit doubled), RRGGBB or AARRGGBB;
/// opaque where the text gives no opacity. Nothing for any other length or a non-hex digit.
std::optional<ui::Color> colorWithHexString(std::string_view text);
/// The same colour with the given opacity; nothing for an invalid text.
std::optional<ui::Color> colorWithHexString(std::string_view text, double alpha);
/// A number 0xRRGGBB.
ui::Color colorWithHex(uint32_t rgb, double alpha = 1);
/// Components 0 to 255.
ui::Color colorWithWholeRed(double red, double green, double blue, double alpha = 1);
/// "#RRGGBB" of the components times 255, truncated.
std::string HEXString(const ui::Color& color);

} // namespace kvr::hexcolor
