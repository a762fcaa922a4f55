#pragma once
// What the buyer's and the god's order view models work out alike: the other party's sign-and-age
// line and gender colour, text measures in the system font at the main screen's width, and the
// heights both sides' list rows and comment rows share.
#include "foundation/Date.h"
#include "ui/Color.h"

#include <optional>
#include <string>

namespace kvr::orderview {

/// "%@ %@" of the sign of the zodiac and the age of a "yyyy-MM-dd" birthday.
std::string constellationText(const std::string& birthday);
/// Blue "009BDD" for gender "1", pink "FF88A0" for any other.
ui::Color genderColor(const std::string& gender);
/// The main screen's width.
double screenWidth();
/// The height of `text` in the system font of `fontSize`, wrapped at `width`; 0 for no text.
double textHeight(const std::string& text, double fontSize, double width);
/// The width of `text` in the system font of `fontSize`, wrapped at the screen's width.
double textWidth(const std::string& text, double fontSize);
/// No text, or only spaces, tabs and line breaks.
bool isBlank(const std::optional<std::string>& text);

/// The moment of an order's begin time: "yyyy-MM-dd HH:mm", else "yyyy-MM-dd HH:mm:ss"; nothing
/// when neither reads.
std::optional<ns::Date> beginTimeOf(const std::string& text);

/// The caption of an order's fee.
inline constexpr char kFeeText[] = "费用";
/// An order list row without its fee line.
double listRowHeight();
/// The same row with its fee line.
double listRowWithFeeHeight();
/// A rating's comment row for the comment `content`.
double commentRowHeight(const std::string& content);
/// The rating header's strip of the category and the time line.
double categoryStripWidth(const std::string& category, const std::string& timeLine);

} // namespace kvr::orderview
