/*
 * Turns every query or change into a fresh look at one JSON dictionary on disk: the session token
 * picks the path, the file is parsed, and a change writes the whole dictionary back. Nothing is
 * kept in memory between calls, so a new token switches to its own file on the next call.
 */
#include "ChatNickNameManager.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"

#include <nlohmann/json.hpp>

namespace kvr {
namespace {

/// The stored dictionary; nothing when the file is missing, unreadable or holds no dictionary.
std::optional<nlohmann::json> readNickNameSwitches(const std::filesystem::path& path)
{
    const auto bytes = ns::Files::read(path);
    if (!bytes)
        return std::nullopt;
    auto json = ns::JsonReader::parse(*bytes);
    if (!json.is_object()) {
        KVR_LOGW("nick-name file {} holds no dictionary", path.filename().string());
        return std::nullopt;
    }
    return json;
}

void writeNickNameSwitches(const std::filesystem::path& path, const nlohmann::json& switches)
{
    ns::Files::makePrivateFolder(path.parent_path());
    // Indent -1 writes a single compact line. With the default handler dump throws on a string
    // that is not valid UTF-8; `replace` writes U+FFFD for the bad bytes instead.
    ns::Files::writeAtomically(path, switches.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace

std::optional<std::string> ChatNickNameManager::getCurrentToken()
{
    const auto& token = MySelfSingleton::sharedInstance().token();
    if (token.empty())
        return std::nullopt;
    return token;
}

std::optional<std::filesystem::path> ChatNickNameManager::getPlistPath()
{
    const auto token = getCurrentToken();
    if (!token)
        return std::nullopt;
    // Token "abc123" gives ".abc123_chatnickname.plist"; despite the extension the content is
    // JSON.
    return ns::DataRoot::documents() / ("." + KvrNestUtility::safeFileName(*token) + "_chatnickname.plist");
}

bool ChatNickNameManager::getIsShowNickName(const std::string& groupId)
{
    const auto path = getPlistPath();
    if (!path)
        return false;
    const auto switches = readNickNameSwitches(*path);
    if (!switches)
        return false;
    const auto found = switches->find(groupId);
    if (found == switches->end())
        return false;
    // A stored 1 reads true and 0 false, while a string such as "true" reads false. The type
    // checks come first because get<double>() throws on a value that is no number.
    return found->is_boolean() ? found->get<bool>() : found->is_number() && found->get<double>() != 0;
}

void ChatNickNameManager::updateItemByGroupId(const std::string& groupId, bool isShow)
{
    const auto path = getPlistPath();
    if (!path)
        return;
    // Starting from an empty object lets the first switch create the file.
    auto switches = readNickNameSwitches(*path).value_or(nlohmann::json::object());
    switches[groupId] = isShow;
    writeNickNameSwitches(*path, switches);
}

void ChatNickNameManager::deleteItemByGrouId(const std::string& groupId)
{
    const auto path = getPlistPath();
    if (!path)
        return;
    auto switches = readNickNameSwitches(*path);
    // With no dictionary there is nothing to remove, so a delete never creates the file.
    if (!switches)
        return;
    switches->erase(groupId);
    writeNickNameSwitches(*path, *switches);
}

} // namespace kvr
