#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// One record of the app balance ("inorout": money in or out).
struct KvrAccountList : KvrModel {
    std::optional<std::string> create_time;
    std::optional<std::string> id;
    std::optional<std::string> inorout;
    std::optional<std::string> money;
    std::optional<std::string> trade_type;
    std::optional<std::string> zsmoney;
};
KVR_DESCRIBE_STRUCT(KvrAccountList, (KvrModel), (create_time, id, inorout, money, trade_type, zsmoney))

} // namespace kvr
