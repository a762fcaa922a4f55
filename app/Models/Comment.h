#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// One comment of a post: an entry of "GetDongTaiReplyList", and the new comment "ReplyDongTai"
/// returns on the detail screen.
struct Comment : KvrModel {
    std::optional<std::string> content;
    std::optional<std::string> create_time;
    std::optional<std::string> dongtai_id;
    std::optional<std::string> id;                 // sent back as "reply_id"
    std::optional<std::string> is_dashang;         // a reward shown as a comment
    std::optional<std::string> is_read;
    std::optional<std::string> is_zan;
    std::optional<std::string> pic_urls;
    std::optional<std::string> reply_id;           // the comment answered
    std::optional<std::string> replyer_avatar;
    std::optional<std::string> replyer_id;
    std::optional<std::string> replyer_nickname;
    std::optional<std::string> replyer_token;
    std::optional<std::string> status;
    std::optional<std::string> to_user_id;
    std::optional<std::string> to_user_nickname;
    std::optional<std::string> to_user_token;
};
KVR_DESCRIBE_STRUCT(Comment, (KvrModel),
                    (content, create_time, dongtai_id, id, is_dashang, is_read, is_zan, pic_urls, reply_id,
                     replyer_avatar, replyer_id, replyer_nickname, replyer_token, status, to_user_id,
                     to_user_nickname, to_user_token))

} // namespace kvr
