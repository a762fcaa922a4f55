#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// The responding god as a response carries it; "cat_price" is the price the order is paid at.
struct GodInfoInResponseInfo : KvrModel {
    std::optional<std::string> cat_price;
};
KVR_DESCRIBE_STRUCT(GodInfoInResponseInfo, (KvrModel), (cat_price))

} // namespace kvr
