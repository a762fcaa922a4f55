#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"

#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"

namespace kvr::kvrage {

namespace {

constexpr int kOldestAge = 99;

} // namespace

std::string kvrAge(std::string_view birthday)
{
    const ns::DateFormatter formatter("yyyy-MM-dd");
    const auto birth = formatter.dateFromString(birthday);
    if (!birth)
        return "";
    const auto calendar = ns::Calendar::currentCalendar();
    const int age = calendar.components(ns::Date::now()).year - calendar.components(*birth).year;
    return std::to_string(age < 1 || age > kOldestAge ? kOldestAge : age);
}

} // namespace kvr::kvrage
