#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// A newly published order: the id of the published order and the server's message.
struct Order : KvrModel {
    std::optional<std::string> play_order_id;
    std::optional<std::string> msg;
};
KVR_DESCRIBE_STRUCT(Order, (KvrModel), (play_order_id, msg))

} // namespace kvr
