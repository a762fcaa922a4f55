#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// One payment record of the café chain's member account.
struct RechargeRecord : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> money;
    std::optional<std::string> give_money;
    std::optional<std::string> createtime;
    std::optional<std::string> recharge_status;
    std::optional<std::string> paytype;
};
KVR_DESCRIBE_STRUCT(RechargeRecord, (KvrModel), (id, money, give_money, createtime, recharge_status, paytype))

} // namespace kvr
