/*
 * Converts between colour components from 0 to 1 and hex texts, packed numbers or components up to
 * 255. Parsing strips and upper-cases the text, picks digit width and opacity from its length,
 * then reads each component through one helper; a single bad digit rejects the whole text. The way
 * back cuts each component to a byte and drops the opacity.
 */
#include "UIColor+HEX.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace kvr::hexcolor {
namespace {

constexpr double kComponentMax = 255;

std::optional<int> hexDigit(char ch)
{
    const auto c = static_cast<unsigned char>(ch);
    if (std::isdigit(c))
        return c - '0';
    // Small letters are refused here; the parser upper-cases the text before any digit is read.
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

/// The component of `digits` at `index`, one digit doubled or two digits read as a byte.
std::optional<double> component(std::string_view digits, size_t index, size_t width)
{
    // With width 1 both reads hit the same digit, so "F" gives 15 * 16 + 15 = 255; with width 2
    // they are neighbours, so "B9" gives 11 * 16 + 9 = 185.
    const auto high = hexDigit(digits[index * width]);
    const auto low = hexDigit(digits[index * width + width - 1]);
    if (!high || !low)
        return std::nullopt;
    return (*high * 16 + *low) / kComponentMax;
}

int whole(double value)
{
    // A tiny nudge keeps a component made from a byte (185 / 255) on that byte when multiplied back.
    return static_cast<int>(std::clamp(value, 0.0, 1.0) * kComponentMax + 1e-9);
}

} // namespace

std::optional<ui::Color> colorWithHexString(std::string_view text)
{
    std::string digits;
    for (const char ch : text)
        if (ch != '#')
            digits += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const size_t width = digits.size() <= 4 ? 1 : 2;
    const bool hasAlpha = digits.size() == 4 || digits.size() == 8;
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    // Opacity leads the text, so the colours start one component later: "80FF0000" is opacity 128
    // / 255, then red 1, green 0 and blue 0.
    const size_t first = hasAlpha ? 1 : 0;
    const auto alpha = hasAlpha ? component(digits, 0, width) : std::optional<double>(1);
    const auto red = component(digits, first, width);
    const auto green = component(digits, first + 1, width);
    const auto blue = component(digits, first + 2, width);
    if (!alpha || !red || !green || !blue)
        return std::nullopt;
    return ui::Color{*red, *green, *blue, *alpha};
}

std::optional<ui::Color> colorWithHexString(std::string_view text, double alpha)
{
    auto color = colorWithHexString(text);
    if (color)
        color->alpha = alpha;
    return color;
}

ui::Color colorWithHex(uint32_t rgb, double alpha)
{
    return colorWithWholeRed((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
}

ui::Color colorWithWholeRed(double red, double green, double blue, double alpha)
{
    return {red / kComponentMax, green / kComponentMax, blue / kComponentMax, alpha};
}

std::string HEXString(const ui::Color& color)
{
    return fmt::format("#{:02X}{:02X}{:02X}", whole(color.red), whole(color.green), whole(color.blue));
}

} // namespace kvr::hexcolor
