#pragma once
// A notification the app schedules with the system to be shown at a later time.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace ui {

struct LocalNotification {
    /// The sound name that asks for the system's default notification sound.
    static constexpr const char* kDefaultSoundName = "default";

    /// Seconds since 1970 at which it fires; unset fires at once.
    std::optional<double> fireDate;
    std::string alertBody;
    std::string alertAction;
    std::string soundName;
    long applicationIconBadgeNumber = 0;
    nlohmann::json userInfo = nlohmann::json::object();
};

} // namespace ui
