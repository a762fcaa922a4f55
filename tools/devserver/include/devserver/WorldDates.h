#pragma once
// Dates the seed folder and the fixtures write relative to the day the world starts, so a world
// started on any day reads as if its past happened in the days before: "@day" is that day on the
// service's clock face ("yyyy-MM-dd", devserver/ServiceTime.h), "@day-3" three days before it,
// "@day+1" the day after; what follows stays as written ("@day-3 21:30:00").
#include <nlohmann/json.hpp>

#include <ctime>

namespace devserver {

/// The counter of the world that keeps when it started (seconds since 1970).
inline constexpr const char* kWorldStartedCounter = "world_started";

/// `value` with every relative date in its texts written out for a world started at `start`.
void writeOutDates(nlohmann::json& value, std::time_t start);

/// A seed row's time given in minutes before the world started: the row's `minutesKey` (a whole
/// number) becomes the time `timeKey` for a world started at `start`; the row keeps no
/// `minutesKey`. A row without one stays as it is.
void dateMinutesAgo(nlohmann::json& row, const char* minutesKey, const char* timeKey, std::time_t start);

} // namespace devserver
