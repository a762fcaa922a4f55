/*
 * Plain record of one envelope whose fields are all optional text, so a count or a sum may be
 * absent and has to be parsed before any arithmetic.
 */
#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// A red envelope given in chat.
struct CashGive : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> total_count;
    std::optional<std::string> total_money;
    std::optional<std::string> give_type;
    std::optional<std::string> to_user_token;
    std::optional<std::string> get_count;
    std::optional<std::string> get_money;
    std::optional<std::string> status;
    std::optional<std::string> nickname;
    std::optional<std::string> avatar;
};
// Repeats the struct's fields by name, so renaming or removing one means changing this list too.
KVR_DESCRIBE_STRUCT(CashGive, (KvrModel), (id, total_count, total_money, give_type, to_user_token, get_count, get_money, status, nickname, avatar))

} // namespace kvr
