/*
 * Carries one rating as optional texts, so even the score and the creation time are text that a
 * reader has to convert, and an absent value differs from an empty one.
 */
#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// One rating that a buyer received from a god.
struct BuyerRate : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> birthday;
    std::optional<std::string> content;
    std::optional<std::string> create_time;
    std::optional<std::string> gender;
    std::optional<std::string> god_id;
    std::optional<std::string> id;
    std::optional<std::string> is_hidden;
    std::optional<std::string> nickname;
    std::optional<std::string> play_order_id;
    std::optional<std::string> score;
    std::optional<std::string> status;
    std::optional<std::string> user_id;
    std::optional<std::string> user_token;
};
// A field added to the struct has to be named here too, or the description lacks it.
KVR_DESCRIBE_STRUCT(BuyerRate, (KvrModel), (avatar, birthday, content, create_time, gender, god_id, id, is_hidden, nickname, play_order_id, score, status, user_id, user_token))

} // namespace kvr
