#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// Why publishing an order is refused now: three lines of a notice.
struct BannedTip : KvrModel {
    std::optional<std::string> text_0;
    std::optional<std::string> text_1;
    std::optional<std::string> text_2;
};
KVR_DESCRIBE_STRUCT(BannedTip, (KvrModel), (text_0, text_1, text_2))

} // namespace kvr
