#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// The order red-envelope share: what a share of an order shows and where it leads.
struct OrderShareInfo : KvrModel {
    std::optional<std::string> title;
    std::optional<std::string> share_describe;
    std::optional<std::string> share_image;
    std::optional<std::string> share_url;
};
KVR_DESCRIBE_STRUCT(OrderShareInfo, (KvrModel), (title, share_describe, share_image, share_url))

} // namespace kvr
