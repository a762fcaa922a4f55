/*
 * Reads the birthday as a calendar day, takes the row of its month and lets the day choose between
 * that row's two signs, whose name is then localised.
 */
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/CalendarDay.h"

#include <array>

namespace kvr::constellation {
namespace {

struct MonthSigns {
    // This day itself already belongs to the later sign.
    int firstDayOfLaterSign;
    const char* earlierSign;
    const char* laterSign;
};

// One row per month, January first.
constexpr std::array<MonthSigns, 12> kSigns = {{
    {20, "Capricornus", "Aquarius"},
    {19, "Aquarius", "Pisces"},
    {21, "Pisces", "Aries"},
    {21, "Aries", "Taurus"},
    {21, "Taurus", "Gemini"},
    {22, "Gemini", "Cancer"},
    {23, "Cancer", "Leo"},
    {23, "Leo", "Virgo"},
    {23, "Virgo", "Libra"},
    {24, "Libra", "Scorpio"},
    {23, "Scorpio", "Sagittarius"},
    {22, "Sagittarius", "Capricornus"},
}};

} // namespace

std::string constellationString(std::string_view birthday) {
    const auto day = text::calendarDayFromString(birthday);
    if (!day)
        return localizedString("Unknown");
    // Months count from 1 and rows from 0: 20 March takes row 2 and, being below 21, gives Pisces;
    // 21 March gives Aries.
    const auto& signs = kSigns.at(static_cast<std::size_t>(day->month - 1));
    return localizedString(day->day < signs.firstDayOfLaterSign ? signs.earlierSign : signs.laterSign);
}

} // namespace kvr::constellation
