/*
 * Builds the chat's file paths from the top down, making each folder on the way: a file path asks
 * for its kind's folder, that for the account's folder, and that for the document folder. This
 * order matters because one folder level is made at a time. The document and account paths end in
 * "/", a kind's folder does not.
 */
#include "ZIZEFileLocationHelper.h"

#include "ZIZEDemoConfig.h"

#include "KvrNestUtility.h"

#include "foundation/DataRoot.h"
#include "foundation/Log.h"
#include "foundation/Uuid.h"
#include "services/im/ChatClient.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <system_error>

namespace kvr {
namespace {

namespace fs = std::filesystem;

/// Makes the folder (0700) when it is missing; its parent must exist.
void makeFolder(const fs::path& folder)
{
    std::error_code error;
    // create_directory answers false for a folder that exists, so its permissions are left alone.
    // Errors land in `error` instead of being thrown.
    if (fs::create_directory(folder, error))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
}

} // namespace

std::string ZIZEFileLocationHelper::getAppDocumentPath()
{
    // Once per data root: the real run has one, every test its own.
    static std::mutex mutex;
    static fs::path madeFor;
    static std::string path;
    // Guards both statics, and the result is returned by value, so a caller's copy cannot change
    // when another thread switches the data root.
    std::lock_guard lock(mutex);
    const auto documents = ns::DataRoot::documents();
    if (path.empty() || madeFor != documents) {
        path = documents.string() + "/" + ZIZEDemoConfig::sharedConfig().appKey + "/";
        makeFolder(path);
        addSkipBackupAttributeToItemAtURL(path);
        madeFor = documents;
    }
    return path;
}

std::string ZIZEFileLocationHelper::getAppTempPath() { return ns::DataRoot::temporary().string(); }

std::string ZIZEFileLocationHelper::userDirectory()
{
    const auto account = svc::im::ChatClient::sharedClient().loginManager().currentAccount();
    if (account.empty())
        KVR_LOGE("Error: Get User Directory While UserID Is Empty");
    const auto directory = getAppDocumentPath() + KvrNestUtility::safeFileName(account) + "/";
    makeFolder(directory);
    return directory;
}

std::string ZIZEFileLocationHelper::resourceDir(std::string_view name)
{
    // Joining with fs::path adds no second "/" after the account folder. `name` has to be
    // relative, since an absolute right-hand side replaces the whole path.
    const auto directory = (fs::path(userDirectory()) / name).string();
    makeFolder(directory);
    return directory;
}

std::string ZIZEFileLocationHelper::filepathForDir(std::string_view directory, std::string_view filename)
{
    return (fs::path(resourceDir(directory)) / filename).string();
}

std::string ZIZEFileLocationHelper::filepathForVideo(std::string_view filename) { return filepathForDir("video", filename); }

std::string ZIZEFileLocationHelper::filepathForImage(std::string_view filename) { return filepathForDir("image", filename); }

std::string ZIZEFileLocationHelper::genFilenameWithExt(std::string_view extension)
{
    auto name = ns::Uuid::make();
    std::erase(name, '-');
    // The parameter is unsigned char because std::tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The extension comes without its dot: "jpg" gives 32 hex digits followed by ".jpg".
    if (!extension.empty())
        name += "." + std::string(extension);
    return name;
}

bool ZIZEFileLocationHelper::addSkipBackupAttributeToItemAtURL(const fs::path&) { return true; }

} // namespace kvr
