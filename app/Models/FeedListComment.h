#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// A comment as a feed row shows it: an entry of a post's "latest_comment_list", and the result of
/// "ReplyDongTai" and "DongTaiDaShang" in the list.
struct FeedListComment : KvrModel {
    std::optional<std::string> is_dashang;
    std::optional<std::string> reply_id;
    std::optional<std::string> replyer_token;
    std::optional<std::string> replyer_nickname;
    std::optional<std::string> to_user_nickname;
    std::optional<std::string> content;
};
KVR_DESCRIBE_STRUCT(FeedListComment, (KvrModel),
                    (is_dashang, reply_id, replyer_token, replyer_nickname, to_user_nickname, content))

} // namespace kvr
