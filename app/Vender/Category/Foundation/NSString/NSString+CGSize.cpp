/*
 * Settles the font, has the shared measurer measure the text and rounds the result up. The two
 * size functions do this work, and the height and width functions each return one side of their
 * result.
 */
#include "Vender/Category/Foundation/NSString/NSString+CGSize.h"

#include "ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kvr::stringsize {
namespace {

ui::Font fontOrSystem(const std::optional<ui::Font>& font)
{
    return font.value_or(ui::Font::systemFont(ui::Font::systemFontSize()));
}

// Rounding down could give a view less room than its text needs, which would wrap or clip it.
ui::Size roundedUp(ui::Size size) { return {std::ceil(size.width), std::ceil(size.height)}; }

} // namespace

ui::Size sizeWithFont(std::string_view text, const std::optional<ui::Font>& font, double width)
{
    return roundedUp(ui::TextMeasurer::shared().measure(std::string(text), fontOrSystem(font), width));
}

ui::Size sizeWithFontConstrainedToHeight(std::string_view text, const std::optional<ui::Font>& font, double height)
{
    auto& measurer = ui::TextMeasurer::shared();
    const ui::Font measured = fontOrSystem(font);
    // Unbounded across; the lines below the height are cut off.
    constexpr double kMostLines = 10000;
    const double fitting = height / measurer.lineHeight(measured);
    // With a line height of 20, a height of 50 gives 2 lines and a height of 10 still gives 1. The
    // cap comes before the cast because a double too large for int has no defined conversion.
    const int lines = fitting >= 1 ? static_cast<int>(std::min(fitting, kMostLines)) : 1;
    return roundedUp(measurer.measure(std::string(text), measured, 0, lines));
}

double heightWithFont(std::string_view text, const std::optional<ui::Font>& font, double width)
{
    return sizeWithFont(text, font, width).height;
}

double widthWithFont(std::string_view text, const std::optional<ui::Font>& font, double height)
{
    return sizeWithFontConstrainedToHeight(text, font, height).width;
}

} // namespace kvr::stringsize
