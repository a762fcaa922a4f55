#pragma once
// A god, or a group of gods standing close together, on the map of map ordering: the marker's
// avatar, the god it opens, the gender its ring shows and the gods of the group (`godArr`, in the
// reply's order; empty for the chosen god of a paid order).
#include "Models/GodModels.h"

#include "services/map/MapView.h"

#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct GodPointAnnotation : svc::map::PointAnnotation {
    std::string imageUrl;
    std::string token;
    std::optional<std::string> gender;
    std::string hashValue;
    std::vector<God> godArr;
};

} // namespace kvr
