#pragma once
#include "Models/GodInfoInResponseInfo.h"
#include "Models/KvrModel.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

/// One god's response to a published order: what confirming it sends ("response_id", "hours", and
/// the responding god's "cat_price" as the price).
struct ResponseGod : KvrModel {
    std::optional<std::string> response_id;
    std::optional<std::string> hours;
    std::shared_ptr<GodInfoInResponseInfo> god_info_in_response;
};
KVR_DESCRIBE_STRUCT(ResponseGod, (KvrModel), (response_id, hours, god_info_in_response))

} // namespace kvr
