#pragma once
// The service's clock face: every time the service writes ("yyyy-MM-dd HH:mm:ss") and every day it
// counts is in one zone, a setting of the service ("service_time_zone", Beijing time unless set).
// The programs started against the service (scripts/run, the walks) run the device in the same
// zone, so a time the service wrote reads the same on the device.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

inline constexpr std::string_view kDefaultServiceTimeZone = "Asia/Shanghai";

/// Puts the service's clock face in the zone `name` ("Asia/Shanghai", "UTC"); false, changing
/// nothing, for a zone no one knows.
bool setServiceTimeZone(std::string_view name);
/// The zone of the service's clock face.
std::string serviceTimeZone();

/// "yyyy-MM-dd HH:mm:ss" of `time` in the service's zone.
std::string serviceTime(std::time_t time);
/// "yyyy-MM-dd 00:00:00" of the Monday that begins the week of `time` in the service's zone.
std::string serviceWeekStart(std::time_t time);
/// The time `text` ("yyyy-MM-dd HH:mm:ss" in the service's zone) names; nothing for another text.
std::optional<std::time_t> timeOfServiceTime(const std::string& text);

} // namespace devserver
