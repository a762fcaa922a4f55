#pragma once
// A colour as red, green, blue and opacity, each from 0 to 1.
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
    static Color rgb(int red, int green, int blue, double alpha = 1);
    /// A number 0xRRGGBB.
    static Color hex(uint32_t rgb, double alpha = 1);
    /// "RRGGBB" or "AARRGGBB", with or without a leading "#"; nothing for any other text.
    static std::optional<Color> fromHexString(std::string_view text);
    /// A grey of the given white level (0 black, 1 white).
    static Color white(double level, double alpha = 1) { return {level, level, level, alpha}; }

    static Color clearColor() { return {0, 0, 0, 0}; }
    static Color blackColor() { return {0, 0, 0, 1}; }
    static Color whiteColor() { return {1, 1, 1, 1}; }
    static Color redColor() { return {1, 0, 0, 1}; }
    static Color greenColor() { return {0, 1, 0, 1}; }
    static Color blueColor() { return {0, 0, 1, 1}; }
    static Color grayColor() { return white(0.5); }
    static Color lightGrayColor() { return white(2.0 / 3); }
    static Color darkGrayColor() { return white(1.0 / 3); }
    static Color orangeColor() { return {1, 0.5, 0, 1}; }
    static Color yellowColor() { return {1, 1, 0, 1}; }

    Color withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
    bool isClear() const { return alpha <= 0; }
    /// "#RRGGBB" (opacity left out).
    std::string hexString() const;

    friend bool operator==(const Color&, const Color&) = default;
};

std::ostream& operator<<(std::ostream& out, const Color& color);

} // namespace ui
