#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// One user who loved a post: an entry of "GetDongTaiZanList".
struct UserInLoveList : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> nickname;
    std::optional<std::string> user_token;
};
KVR_DESCRIBE_STRUCT(UserInLoveList, (KvrModel), (avatar, nickname, user_token))

} // namespace kvr
