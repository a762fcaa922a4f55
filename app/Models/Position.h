#pragma once
// A job position offered on the profile editor ("GetPositionList").
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

struct Position : KvrModel {
    std::optional<std::string> name;
    std::optional<std::string> logo_url;
};
KVR_DESCRIBE_STRUCT(Position, (KvrModel), (name, logo_url))

} // namespace kvr
