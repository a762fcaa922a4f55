/*
 * Carries one journal entry as optional texts without converting or checking them, so the reader
 * has to handle unset values and parse amounts itself.
 */
#pragma once
// One entry of the god's income journal; "inorout" "1" is income, "2" outgo.
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

struct MyselfGodIncome : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> create_time;
    std::optional<std::string> duifang_token;
    std::optional<std::string> duifang_userid;
    std::optional<std::string> god_id;
    std::optional<std::string> id;
    std::optional<std::string> inorout;
    std::optional<std::string> memo;
    // Text, not a number; its direction is told by inorout.
    std::optional<std::string> money;
    std::optional<std::string> nickname;
    std::optional<std::string> source_id;
    std::optional<std::string> source_type;
    std::optional<std::string> status;
    std::optional<std::string> username;
    std::optional<std::string> view_time;
};
// Names the fields again, so renaming or removing one above means changing this list too.
KVR_DESCRIBE_STRUCT(MyselfGodIncome, (KvrModel),
    (avatar, create_time, duifang_token, duifang_userid, god_id, id, inorout, memo, money, nickname, source_id,
        source_type, status, username, view_time))

} // namespace kvr
