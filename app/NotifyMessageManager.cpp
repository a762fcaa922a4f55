/*
 * Turns each counter or text operation into a pass over one small JSON file per user. The path is
 * derived afresh from the session's token on every call, so after a login as another user the next
 * operation goes to that user's file without any reset here. Writers load the whole dictionary,
 * edit the copy in memory and save it whole; readers share the same loading step and pick from its
 * result.
 */
#include "NotifyMessageManager.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/JsonObjectFile.h"
#include "foundation/TextValue.h"

#include <nlohmann/json.hpp>

namespace kvr {
namespace {

bool hasFile(const std::filesystem::path& path)
{
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

ns::JsonObjectFile storeFile(const std::filesystem::path& path)
{
    return ns::JsonObjectFile(path, "notify messages");
}

/// The texts of the file (a value of another type is left out); a corrupt file reads as empty and
/// is kept aside by the file store.
NotifyMessageManager::Dictionary readDictionary(const std::filesystem::path& path)
{
    NotifyMessageManager::Dictionary dictionary;
    // The loaded value gets a name because items() only refers to the object it is called on,
    // which must outlive the loop.
    const auto stored = storeFile(path).load();
    for (const auto& [key, value] : stored.items())
        if (value.is_string())
            dictionary.emplace(key, value.get<std::string>());
    return dictionary;
}

void writeDictionary(const std::filesystem::path& path, const NotifyMessageManager::Dictionary& dictionary)
{
    ns::Files::makePrivateFolder(path.parent_path());
    // The save replaces the whole file, so an entry that the read left out for not being a text is
    // gone after the next change.
    storeFile(path).save(nlohmann::json(dictionary));
}

/// Reads the user's dictionary, lets `change` edit it and writes it back; nothing without a store.
template <typename Change>
void changeDictionary(Change change)
{
    const auto path = NotifyMessageManager::getPlistPath();
    if (!path)
        return;
    auto dictionary = readDictionary(*path);
    change(dictionary);
    writeDictionary(*path, dictionary);
}

} // namespace

std::optional<std::string> NotifyMessageManager::getCurrentToken()
{
    const auto& token = MySelfSingleton::sharedInstance().token();
    if (token.empty())
        return std::nullopt;
    return token;
}

std::optional<std::filesystem::path> NotifyMessageManager::getPlistPath()
{
    const auto token = getCurrentToken();
    if (!token || MySelfSingleton::sharedInstance().isGuest())
        return std::nullopt;
    return ns::DataRoot::documents() / ("." + KvrNestUtility::safeFileName(*token) + "_notifymessage.plist");
}

void NotifyMessageManager::updateNotifyMessage(const std::string& key, long count)
{
    changeDictionary([&](Dictionary& dictionary) {
        const auto stored = dictionary.find(key);
        // With "3" stored, a count of -1 writes "2"; a key not yet there starts from 0, so a count
        // of 2 writes "2".
        const long base = stored == dictionary.end() ? 0 : ns::TextValue::intValue(stored->second);
        dictionary.insert_or_assign(key, std::to_string(base + count));
    });
}

void NotifyMessageManager::updateNotifyMessageFullCount(const std::string& key, long count)
{
    changeDictionary([&](Dictionary& dictionary) { dictionary.insert_or_assign(key, std::to_string(count)); });
}

void NotifyMessageManager::updateNotifyMessageInfo(const std::string& key, const std::optional<std::string>& info)
{
    if (!info || info->empty())
        return;
    changeDictionary([&](Dictionary& dictionary) { dictionary.insert_or_assign(key, *info); });
}

long NotifyMessageManager::getNotifyMessage(const std::string& key)
{
    const auto text = getNotifyMessageForString(key);
    return text ? ns::TextValue::intValue(*text) : 0;
}

std::optional<std::string> NotifyMessageManager::getNotifyMessageForString(const std::string& key)
{
    const auto dictionary = getNotifyMessageDict();
    if (!dictionary)
        return std::nullopt;
    const auto found = dictionary->find(key);
    if (found == dictionary->end())
        return std::nullopt;
    return found->second;
}

std::optional<NotifyMessageManager::Dictionary> NotifyMessageManager::getNotifyMessageDict()
{
    const auto path = getPlistPath();
    // A store without a file gives nothing, while a file without texts gives an empty dictionary,
    // so callers can tell the two apart.
    if (!path || !hasFile(*path))
        return std::nullopt;
    return readDictionary(*path);
}

void NotifyMessageManager::deleteNotifyMessage(const std::string& key)
{
    const auto path = getPlistPath();
    // Checked here instead of going through changeDictionary, which would write a new file holding
    // an empty dictionary.
    if (!path || !hasFile(*path))
        return;
    auto dictionary = readDictionary(*path);
    dictionary.erase(key);
    writeDictionary(*path, dictionary);
}

} // namespace kvr
