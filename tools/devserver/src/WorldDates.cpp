#include "devserver/WorldDates.h"

#include "devserver/ServiceTime.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace devserver {
namespace {

constexpr std::string_view kDayMark = "@day";
constexpr std::time_t kSecondsPerDay = 24 * 3600;

// The days a mark's offset names ("-3", "+1") at `at`, and where it ends; no offset is day 0.
std::pair<long, std::size_t> offsetAt(const std::string& text, std::size_t at)
{
    if (at >= text.size() || (text[at] != '-' && text[at] != '+'))
        return {0, at};
    long days = 0;
    const auto* begin = text.data() + at + 1;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), days);
    if (error != std::errc() || end == begin)
        return {0, at};
    return {text[at] == '-' ? -days : days, static_cast<std::size_t>(end - text.data())};
}

// Noon of the day `start` falls on, on the service's clock face: whole days from there land on
// the days around it whatever daylight saving time does in between.
std::time_t noonOfTheDay(std::time_t start)
{
    const auto clockFace = serviceTime(start); // "yyyy-MM-dd HH:mm:ss"
    const auto number = [&clockFace](std::size_t at) { return std::stol(clockFace.substr(at, 2)); };
    const std::time_t intoTheDay = number(11) * 3600 + number(14) * 60 + number(17);
    return start - intoTheDay + kSecondsPerDay / 2;
}

void writeOutText(std::string& text, std::time_t start)
{
    const auto noon = noonOfTheDay(start);
    std::size_t from = 0;
    while ((from = text.find(kDayMark, from)) != std::string::npos) {
        const auto [days, end] = offsetAt(text, from + kDayMark.size());
        const auto day = serviceTime(noon + days * kSecondsPerDay).substr(0, 10);
        text.replace(from, end - from, day);
        from += day.size();
    }
}

} // namespace

void writeOutDates(nlohmann::json& value, std::time_t start)
{
    if (value.is_string()) {
        auto& text = value.get_ref<std::string&>();
        if (text.find(kDayMark) != std::string::npos)
            writeOutText(text, start);
        return;
    }
    if (value.is_structured())
        for (auto& member : value)
            writeOutDates(member, start);
}

void dateMinutesAgo(nlohmann::json& row, const char* minutesKey, const char* timeKey, std::time_t start)
{
    const auto minutes = row.find(minutesKey);
    if (minutes == row.end())
        return;
    if (minutes->is_number_integer())
        row[timeKey] = start - minutes->get<std::int64_t>() * 60;
    row.erase(minutesKey);
}

} // namespace devserver
