#pragma once
// One user who loved the current god ("GetGodLoveLog").
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

struct GodLoveLog : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> god_id;
    std::optional<std::string> user_id;
    std::optional<std::string> create_time;
    std::optional<std::string> token; // the lover's session token
    std::optional<std::string> nickname;
    std::optional<std::string> avatar;
};
KVR_DESCRIBE_STRUCT(GodLoveLog, (KvrModel), (id, god_id, user_id, create_time, token, nickname, avatar))

} // namespace kvr
