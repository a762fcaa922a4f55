#pragma once
// The distance-and-last-active line of a god in the home tab's TOP list and in a category's god
// list: "2.5km | 3分钟前", with the localized "Invisible" standing for what the god hides.
//
// Without a GPS city (location off or not known yet) no distance is measured: the line is the time
// text, or "Invisible" when the god hides the time. A god without a readable position counts as
// that case too, rather than being measured to latitude 0, longitude 0. Otherwise the hide flags,
// compared as exact texts, choose:
//
//   distance "1", time "0"   Invisible | time
//   distance "0", time "1"   distance | Invisible
//   both "1"                 Invisible
//   anything else            distance | time
#include <optional>
#include <string>

namespace kvr {

struct GodPosition {
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> is_hidden_distance;
    std::optional<std::string> is_hidden_time;
    std::optional<std::string> time_hint;
};

/// The line for `god`, measured from the application delegate's GPS city and last fix now.
std::string godDistanceAndTimeText(const GodPosition& god);

} // namespace kvr
