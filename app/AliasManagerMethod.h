#pragma once
// The remark-name store: the names the logged-in user gave other users, kept on this device only
// in one file per owner, "<owner token>alias.plist" in the documents folder, a dictionary from
// user token to remark. No state in memory: every call reads, or reads and rewrites whole, the
// owner's file. A file that does not hold a dictionary counts as missing.
#include <map>
#include <optional>
#include <string>

namespace kvr {

class AliasManagerMethod {
public:
    using Aliases = std::map<std::string, std::string>;

    AliasManagerMethod() = delete;

    /// Merges `aliases` into the owner's file (created when missing); a stored remark for the same
    /// user is replaced.
    static void addAliasToAliasPlistFile(const std::string& ownerToken, const Aliases& aliases);
    /// The same as addAliasToAliasPlistFile.
    static void updateAliasToAliasPlistFile(const std::string& ownerToken, const Aliases& aliases);
    /// Removes the user's entry; nothing (and no file made) when the owner has no file.
    static void deleteAliasToAliasPlistFile(const std::string& ownerToken, const std::string& userToken);
    /// Writes `aliases` as the owner's file only when the owner has none yet.
    static void createAliasPlistFile(const std::string& ownerToken, const Aliases& aliases);
    /// The stored text for the user, as stored (it may be empty); nothing without file or entry.
    static std::optional<std::string> getAliasNameFormAliasPlistFile(const std::string& ownerToken,
                                                                     const std::string& userToken);
    /// The name to show for the user: the session owner's non-empty remark, else `nickname`.
    static std::optional<std::string> getAliasNameWithUserToken(const std::string& sessionToken,
                                                                const std::string& userToken,
                                                                const std::optional<std::string>& nickname);
};

} // namespace kvr
