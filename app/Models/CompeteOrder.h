#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// A published order in a god's grab list; "status" takes the result of a grab.
struct CompeteOrder : KvrModel {
    std::optional<std::string> play_order_id;
    std::optional<std::string> status;
    std::optional<std::string> user_id;
};
KVR_DESCRIBE_STRUCT(CompeteOrder, (KvrModel), (play_order_id, status, user_id))

} // namespace kvr
