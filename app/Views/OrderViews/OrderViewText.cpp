/*
 * Holds stateless helpers that turn order values into texts, colours, dates and point sizes. The
 * row heights and the strip width add fixed gaps to measured text, so they have to change together
 * with the layouts they describe.
 */
#include "Views/OrderViews/OrderViewText.h"

#include "KvrNestUtility.h"
#include "Models/OrderModels.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/DateFormatter.h"
#include "ui/Screen.h"

namespace kvr::orderview {

std::string constellationText(const std::string& birthday)
{
    return constellation::constellationString(birthday) + " " + kvrage::kvrAge(birthday);
}

ui::Color genderColor(const std::string& gender) { return zv::toColor(PlayOrderDisplay::genderColorHex(gender)); }

std::optional<ns::Date> beginTimeOf(const std::string& text)
{
    if (auto date = ns::DateFormatter("yyyy-MM-dd HH:mm").dateFromString(text))
        return date;
    return ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text);
}

double screenWidth() { return ui::Screen::main().bounds().width(); }

double textHeight(const std::string& text, double fontSize, double width)
{
    // Empty text skips the measuring, so an absent line adds no height.
    return text.empty() ? 0 : KvrNestUtility::sizeForString(text, width, fontSize).height;
}

double textWidth(const std::string& text, double fontSize)
{
    // Measured within the screen's width, so a long text wraps there instead of growing wider.
    return text.empty() ? 0 : KvrNestUtility::sizeForString(text, screenWidth(), fontSize).width;
}

bool isBlank(const std::optional<std::string>& text)
{
    // Absent text becomes "", where the search finds nothing either, so it counts as blank.
    return text.value_or("").find_first_not_of(" \t\r\n") == std::string::npos;
}

// One 13-pt line plus 89 points of fixed parts, 52 of them in one piece; "待支付" stands in for
// whatever status is shown.
double listRowHeight() { return textHeight("待支付", 13, screenWidth()) + 9 + 9 + 0.5 + 9 + 52 + 9 + 0.5; }

double listRowWithFeeHeight() { return listRowHeight() + 9 + textHeight(kFeeText, 13, screenWidth()) + 9; }

// An empty comment still gives 80 points.
double commentRowHeight(const std::string& content) { return textHeight(content, 13, 303) + 70 + 10; }

double categoryStripWidth(const std::string& category, const std::string& timeLine)
{
    // The fixed parts come to 51 points, to which both text widths are added.
    return textWidth(category, 12) + 18 + 10 + 13 + textWidth(timeLine, 12) + 10;
}

} // namespace kvr::orderview
