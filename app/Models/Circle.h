#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// A business circle of a city: an entry of "GetCircleList".
struct Circle : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> circle_name;
    std::optional<std::string> ishot;
    std::optional<std::string> city_id;
    std::optional<std::string> status;
    std::optional<std::string> updatetime;
};
KVR_DESCRIBE_STRUCT(Circle, (KvrModel), (id, circle_name, ishot, city_id, status, updatetime))

} // namespace kvr
