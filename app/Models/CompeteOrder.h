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
    /// The god's price (the grab screens append "元"), the hours, the total in yuan, and "1" for a
    /// free request.
    std::optional<std::string> price;
    std::optional<std::string> hours;
    std::optional<std::string> total_fee;
    std::optional<std::string> is_free;
};
KVR_DESCRIBE_STRUCT(CompeteOrder, (KvrModel), (play_order_id, status, user_id, price, hours, total_fee, is_free))

} // namespace kvr
