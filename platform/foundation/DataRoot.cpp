/*
 * Keeps one process-wide root path behind a mutex, makes its private folders and tests whether a
 * path lies under it. The root is chosen on the first home() call unless setHome() came earlier,
 * and both create the folder tree while holding the lock. The folder getters go through home(), so
 * they need no set-up.
 */
#include "foundation/DataRoot.h"

#include "foundation/Files.h"

#include <cstdlib>
#include <mutex>

namespace ns {
namespace {

std::filesystem::path defaultHome()
{
    // An empty variable counts as unset; with HOME missing or empty too, the root becomes
    // /tmp/.local/share/kestrova.
    if (const char* configured = std::getenv("KESTROVA_HOME"); configured && *configured)
        return configured;
    const char* user = std::getenv("HOME");
    return std::filesystem::path(user && *user ? user : "/tmp") / ".local/share/kestrova";
}

struct RootState {
    std::mutex mutex;
    std::filesystem::path root;
};

RootState& state()
{
    static RootState instance;
    return instance;
}

constexpr const char* kFolders[] = {"Documents", "tmp", "Private"};

std::filesystem::path folder(const char* name)
{
    auto path = DataRoot::home() / name;
    Files::makePrivateFolder(path);
    return path;
}

/// The root and every folder in it, as the client finds them on a phone from its first start.
void makeRoot(const std::filesystem::path& root)
{
    // Runs with the root's mutex held, so it works from its parameter: calling home() here would
    // lock a non-recursive mutex twice.
    Files::makePrivateFolder(root);
    for (const char* name : kFolders)
        Files::makePrivateFolder(root / name);
}

} // namespace

const std::filesystem::path& DataRoot::home()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.root.empty()) {
        s.root = defaultHome();
        makeRoot(s.root);
    }
    return s.root;
}

void DataRoot::setHome(const std::filesystem::path& root)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.root = root;
    makeRoot(s.root);
}

std::filesystem::path DataRoot::documents() { return folder(kFolders[0]); }
std::filesystem::path DataRoot::temporary() { return folder(kFolders[1]); }
std::filesystem::path DataRoot::privateFolder() { return folder(kFolders[2]); }

bool DataRoot::contains(const std::filesystem::path& path)
{
    std::error_code error;
    const auto root = std::filesystem::weakly_canonical(home(), error);
    const auto target = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    // Compares whole path elements, not characters: with root /data/app, /data/app2 fails at the
    // last element, while /data/app itself and /data/app/tmp pass.
    auto rootPart = root.begin();
    auto targetPart = target.begin();
    for (; rootPart != root.end(); ++rootPart, ++targetPart) {
        if (targetPart == target.end() || *rootPart != *targetPart)
            return false;
    }
    return true;
}

} // namespace ns
