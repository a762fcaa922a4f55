#pragma once
// Per logged-in user, whether the members' nick names show in each group chat: a dictionary from
// group id (the "grouptoken" that group messages carry) to a boolean, in the documents file
// ".<session token>_chatnickname.plist" (the token made safe as a file name; ordinary tokens stay
// as they are). The file stays at logout. Without a session token every group reads false and
// nothing is written; a missing, corrupt or non-dictionary file reads as empty and is replaced on
// the next write. Writes are atomic and private to the user. Switching a group off stores false
// rather than removing its entry.
#include <filesystem>
#include <optional>
#include <string>

namespace kvr {

class ChatNickNameManager {
public:
    static bool getIsShowNickName(const std::string& groupId);
    static void updateItemByGroupId(const std::string& groupId, bool isShow);
    static void deleteItemByGrouId(const std::string& groupId);
    static std::optional<std::filesystem::path> getPlistPath();
    static std::optional<std::string> getCurrentToken();
};

} // namespace kvr
