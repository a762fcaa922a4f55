/*
 * Converts between UTC times and the text of the service's wall clock, in a zone shared by the
 * whole process. serviceTime and serviceWeekStart shift the time by the zone's offset and format
 * the result as if it were UTC; timeOfServiceTime goes the other way. The zone is read and
 * replaced under one mutex, so setServiceTimeZone may run while other threads format times.
 */
#include "devserver/ServiceTime.h"

#include "foundation/TimeZone.h"

#include <cstdio>
#include <mutex>

namespace devserver {
namespace {

struct ServiceZone {
    std::mutex mutex;
    ns::TimeZone zone = *ns::TimeZone::timeZoneWithName(kDefaultServiceTimeZone);
};

ServiceZone& serviceZone()
{
    static ServiceZone instance;
    return instance;
}

// Seconds the service's clock face is ahead of UTC at `time`.
std::time_t offsetAt(std::time_t time)
{
    auto& service = serviceZone();
    std::lock_guard lock(service.mutex);
    std::int32_t raw = 0;
    std::int32_t daylight = 0;
    UErrorCode status = U_ZERO_ERROR;
    // ICU takes and gives milliseconds, hence the factors of 1000; `false` says the time passed in
    // is UTC, not local.
    service.zone.icuZone().getOffset(static_cast<UDate>(time) * 1000.0, false, raw, daylight, status);
    return U_FAILURE(status) ? 0 : (raw + daylight) / 1000;
}

} // namespace

bool setServiceTimeZone(std::string_view name)
{
    auto zone = ns::TimeZone::timeZoneWithName(name);
    // An unknown name leaves the zone in use as it was.
    if (!zone)
        return false;
    auto& service = serviceZone();
    std::lock_guard lock(service.mutex);
    service.zone = std::move(*zone);
    return true;
}

std::string serviceTimeZone()
{
    auto& service = serviceZone();
    std::lock_guard lock(service.mutex);
    return service.zone.name();
}

std::string serviceTime(std::time_t time)
{
    const std::time_t local = time + offsetAt(time);
    std::tm shown{};
    gmtime_r(&local, &shown);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &shown);
    return text;
}

std::string serviceWeekStart(std::time_t time)
{
    constexpr std::time_t kSecondsPerDay = 24 * 60 * 60;
    const std::time_t local = time + offsetAt(time);
    std::tm shown{};
    gmtime_r(&local, &shown);
    // tm_wday counts from Sunday as 0, so Sunday goes back 6 days, Monday 0 and Wednesday 2.
    const auto daysSinceMonday = (shown.tm_wday + 6) % 7;
    const std::time_t monday = local - daysSinceMonday * kSecondsPerDay;
    gmtime_r(&monday, &shown);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d 00:00:00", &shown);
    return text;
}

std::optional<std::time_t> timeOfServiceTime(const std::string& text)
{
    std::tm read{};
    char rest = 0;
    // The trailing %c catches text after the seconds: "2024-01-02 03:04:05x" fills seven fields
    // and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &read.tm_year, &read.tm_mon, &read.tm_mday, &read.tm_hour, &read.tm_min,
                    &read.tm_sec, &rest) != 6)
        return std::nullopt;
    read.tm_year -= 1900;
    read.tm_mon -= 1;
    const auto asIfUtc = timegm(&read);
    if (asIfUtc == -1)
        return std::nullopt;
    // The offset at the time itself, which lies within a day of the one read as UTC.
    const auto time = asIfUtc - offsetAt(asIfUtc);
    // The second lookup matters near a clock change, where the offset at the first estimate can
    // differ from the one at the time read as UTC.
    return asIfUtc - offsetAt(time);
}

} // namespace devserver
