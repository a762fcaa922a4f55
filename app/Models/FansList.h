#pragma once
// One page of the current user's fans ("GetFansList"); callers map "fans_list" into User rows.
#include "Models/KvrModel.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kvr {

struct FansList : KvrModel {
    std::optional<std::string> count;
    nlohmann::json fans_list; // the fans as the server sent them

    FansList() = default;
    /// Filled from the "result" of "GetFansList"; anything but an object gives an empty list.
    explicit FansList(const nlohmann::json& dictionary);
};
KVR_DESCRIBE_STRUCT(FansList, (KvrModel), (count, fans_list))

} // namespace kvr
