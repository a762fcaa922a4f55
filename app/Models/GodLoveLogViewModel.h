#pragma once
// One user who loved the current god, as the loved-me list's row shows it.
#include "Models/GodLoveLog.h"

#include <memory>
#include <string>

namespace kvr {

struct GodLoveLogViewModel {
    std::shared_ptr<GodLoveLog> godLoveLog;
    /// The nickname as sent; no remark name is looked up.
    std::string nickName;
    /// The avatar's 160-pixel thumbnail.
    std::string avatar;

    explicit GodLoveLogViewModel(std::shared_ptr<GodLoveLog> entry);
};

} // namespace kvr
