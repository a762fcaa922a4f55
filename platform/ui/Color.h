#pragma once
// A colour as red, green, blue and opacity, each from 0 to 1. Colours made from numbers are
// constant expressions, so a screen's colour constants cost nothing at start.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace ui {

struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    /// Whole components 0 to 255.
    static constexpr Color rgb(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
    /// A number 0xRRGGBB.
    static constexpr Color hex(uint32_t value, double a = 1)
    {
        return rgb(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF), a);
    }
    /// "RRGGBB" or "AARRGGBB", with or without a leading "#"; nothing for any other text.
    static std::optional<Color> fromHexString(std::string_view text);
    /// A grey of the given white level (0 black, 1 white).
    static constexpr Color white(double level, double alpha = 1) { return {level, level, level, alpha}; }

    static constexpr Color clearColor() { return {0, 0, 0, 0}; }
    static constexpr Color blackColor() { return {0, 0, 0, 1}; }
    static constexpr Color whiteColor() { return {1, 1, 1, 1}; }
    static constexpr Color redColor() { return {1, 0, 0, 1}; }
    static constexpr Color greenColor() { return {0, 1, 0, 1}; }
    static constexpr Color blueColor() { return {0, 0, 1, 1}; }
    static constexpr Color grayColor() { return white(0.5); }
    static constexpr Color lightGrayColor() { return white(2.0 / 3); }
    static constexpr Color darkGrayColor() { return white(1.0 / 3); }
    static constexpr Color orangeColor() { return {1, 0.5, 0, 1}; }
    static constexpr Color yellowColor() { return {1, 1, 0, 1}; }

    constexpr Color withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
    constexpr bool isClear() const { return alpha <= 0; }
    /// "#RRGGBB" (opacity left out).
    std::string hexString() const;

    friend bool operator==(const Color&, const Color&) = default;
};

std::ostream& operator<<(std::ostream& out, const Color& color);

} // namespace ui
