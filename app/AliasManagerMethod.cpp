/*
 * Keeps remarks as JSON text in one file per owner, whatever the file's ending says. Every
 * operation starts from the path built by aliasFile. A change loads the whole dictionary into a
 * map, alters the map and writes it all back, so changes for the same owner must run one after
 * another. Lookups use the same reader, and the display name falls back from remark to nickname.
 */
#include "AliasManagerMethod.h"

#include "KvrNestUtility.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace kvr {
namespace {

std::filesystem::path aliasFile(const std::string& ownerToken)
{
    return ns::DataRoot::documents() / (KvrNestUtility::safeFileName(ownerToken) + "alias.plist");
}

/// The owner's dictionary; nothing when the file is missing or does not hold a dictionary of texts.
std::optional<AliasManagerMethod::Aliases> readAliases(const std::string& ownerToken)
{
    const auto path = aliasFile(ownerToken);
    const auto bytes = ns::Files::read(path);
    // An owner without remarks is an ordinary case, so it gets no log line, unlike a file with the
    // wrong content.
    if (!bytes)
        return std::nullopt;
    const auto json = ns::JsonReader::parse(*bytes);
    if (!json.is_object()) {
        KVR_LOGW("remark file {} holds no dictionary", path.filename().string());
        return std::nullopt;
    }
    AliasManagerMethod::Aliases aliases;
    // Entries that are not text are skipped, and the next write leaves them out for good:
    // {"u1":"Ann","u2":5} loads as u1 alone.
    for (const auto& [userToken, remark] : json.items())
        if (remark.is_string())
            aliases.emplace(userToken, remark.get<std::string>());
    return aliases;
}

void writeAliases(const std::string& ownerToken, const AliasManagerMethod::Aliases& aliases)
{
    const nlohmann::json json(aliases);
    ns::Files::makePrivateFolder(ns::DataRoot::documents());
    // The replace handler turns invalid UTF-8 in a remark into U+FFFD; the default handler would
    // throw and nothing would be written.
    ns::Files::writeAtomically(aliasFile(ownerToken), json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace

void AliasManagerMethod::addAliasToAliasPlistFile(const std::string& ownerToken, const Aliases& aliases)
{
    auto stored = readAliases(ownerToken).value_or(Aliases{});
    // insert_or_assign lets the new remark win, where emplace would keep the old one: stored
    // u1=Ann merged with u1=Bo, u2=Cy gives u1=Bo, u2=Cy.
    for (const auto& [userToken, remark] : aliases)
        stored.insert_or_assign(userToken, remark);
    writeAliases(ownerToken, stored);
}

void AliasManagerMethod::updateAliasToAliasPlistFile(const std::string& ownerToken, const Aliases& aliases)
{
    addAliasToAliasPlistFile(ownerToken, aliases);
}

void AliasManagerMethod::deleteAliasToAliasPlistFile(const std::string& ownerToken, const std::string& userToken)
{
    auto stored = readAliases(ownerToken);
    if (!stored)
        return;
    // Erasing an unknown token changes nothing, yet the file is still rewritten.
    stored->erase(userToken);
    writeAliases(ownerToken, *stored);
}

void AliasManagerMethod::createAliasPlistFile(const std::string& ownerToken, const Aliases& aliases)
{
    // Only existence counts here: a file without a dictionary also blocks the write, though
    // readAliases reports it as nothing.
    if (!std::filesystem::exists(aliasFile(ownerToken)))
        writeAliases(ownerToken, aliases);
}

std::optional<std::string> AliasManagerMethod::getAliasNameFormAliasPlistFile(const std::string& ownerToken,
                                                                              const std::string& userToken)
{
    const auto stored = readAliases(ownerToken);
    if (!stored)
        return std::nullopt;
    const auto found = stored->find(userToken);
    if (found == stored->end())
        return std::nullopt;
    return found->second;
}

std::optional<std::string> AliasManagerMethod::getAliasNameWithUserToken(const std::string& sessionToken,
                                                                         const std::string& userToken,
                                                                         const std::optional<std::string>& nickname)
{
    auto remark = getAliasNameFormAliasPlistFile(sessionToken, userToken);
    // An empty remark counts as none: remark "" with nickname "Bo" shows "Bo", and without a
    // nickname the result is nothing.
    return remark && !remark->empty() ? remark : nickname;
}

} // namespace kvr
