/*
 * Removes what the client keeps on disk for a user, turns tokens into file names and tells whether
 * the build number differs from the stored one. Cleaning works from a user token: the short form
 * takes the session's, the long one accepts any, and a logout drops the session's own data before
 * the shared cache removal runs. The notice cache is found through safeFileName, so it is removed
 * only if it was written under that same mapping.
 */
#include "KvrNestUtility.h"

#include "FeedInfinityLoves.h"

#include "KvrNestCacheManager.h"
#include "KvrSettings.h"
#include "Models/Records/KvrRecordStore.h"
#include "Models/Upload/UploadTokenStore.h"
#include "MySelfSingleton.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/UserDefaults.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace kvr {
namespace {

constexpr std::string_view kBuildNumberKey = "CFBundleVersion";
constexpr std::string_view kUserProfilesFolder = ".userProfiles";
constexpr std::string_view kMessageArchivePrefix = ".kvrMessageArchiver";
constexpr std::array<std::string_view, 2> kSessionArchives{MySelfSingleton::kArchiveFileName,
                                                          KvrNestCacheManager::kMyselfArchiveFile};

/// What a logout takes away besides the caches: the user's session, the upload credentials of the
/// account and the chats' unsent texts; the likes still pending are held for the account's next
/// sign-in.
void removeSession(const std::string& userToken)
{
    const auto documents = ns::DataRoot::documents();
    for (const auto name : kSessionArchives)
        ns::Files::remove(documents / name);
    UploadTokenStore::picture().forget();
    UploadTokenStore::video().forget();
    KvrRecordStore::removeAllDrafts();
    feedloves::holdPendingLoves(userToken);
}

// The cast is needed because std::isalnum is undefined for negative values, which bytes from 0x80
// up become where char is signed.
bool isPlainNameCharacter(char ch)
{
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-';
}

} // namespace

// The empty name is refused explicitly, since std::all_of is true for an empty range.
bool KvrNestUtility::isPlainName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), isPlainNameCharacter);
}

// The percent sign is escaped too, so two different names can never give the same result. For
// example "a/b" becomes "a%2Fb", "a%2Fb" becomes "a%252Fb" and ".." becomes "%2E%2E". An empty
// name stays empty.
std::string KvrNestUtility::safeFileName(std::string_view name)
{
    std::string safe;
    safe.reserve(name.size());
    for (const char ch : name) {
        if (isPlainNameCharacter(ch))
            safe += ch;
        else
            safe += fmt::format("%{:02X}", static_cast<unsigned char>(ch));
    }
    return safe;
}

// Call this while the session still has its token: with an empty one the notice cache is left in
// place.
void KvrNestUtility::cleanUserCache(bool withSession)
{
    cleanUserCache(withSession, MySelfSingleton::sharedInstance().token());
}

void KvrNestUtility::cleanUserCache(bool withSession, const std::string& userToken)
{
    const auto documents = ns::DataRoot::documents();
    // Only this step depends on the flag; the caches below go in both cases.
    if (withSession)
        removeSession(userToken);
    ns::Files::removeContents(documents / kUserProfilesFolder);
    for (const auto name : KvrNestCacheManager::perUserArchiveFiles())
        ns::Files::remove(documents / name);
    // Without a token there is no notice cache of the user's own to remove.
    if (!userToken.empty())
        ns::Files::remove(documents / (std::string(kMessageArchivePrefix) + safeFileName(userToken)));
}

void KvrNestUtility::cleanTempDirectory()
{
    ns::Files::removeContents(ns::DataRoot::temporary());
}

// Any difference counts, so going back to an older build is also new. Without saving, the answer
// stays true on each call until a call with saving stores the number.
bool KvrNestUtility::judgeIsNewVersionAndSavingOption(bool saving)
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    const auto& build = KvrSettings::current()->buildNumber;
    const bool isNew = defaults.stringForKey(kBuildNumberKey) != build;
    if (isNew && saving) {
        defaults.setString(build, kBuildNumberKey);
        defaults.synchronize();
    }
    return isNew;
}

} // namespace kvr
