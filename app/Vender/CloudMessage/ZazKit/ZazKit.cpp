/*
 * Keeps the shared kit and the resource folder override in one function-local state object.
 * Reports of changed users and teams are queued on the kit's firer, while queries for display
 * information go straight to the provider. Only the override is guarded by the mutex, so
 * installing a provider or renaming the bundle takes no lock.
 */
#include "ZazKit.h"

#include <cstdlib>
#include <mutex>

namespace kvr {
namespace {

struct Shared {
    std::once_flag made;
    std::unique_ptr<ZazKit> kit;
    std::mutex pathMutex;
    std::optional<std::filesystem::path> mainBundle;
};

Shared& shared()
{
    static Shared instance;
    return instance;
}

} // namespace

ZazKit& ZazKit::sharedKit()
{
    auto& state = shared();
    std::call_once(state.made, [&state] { state.kit = std::make_unique<ZazKit>(); });
    return *state.kit;
}

void ZazKit::resetSharedKit()
{
    // Uses up the once flag first; otherwise the next sharedKit() call would replace the fresh kit
    // with yet another. The old kit is destroyed here, so references to it must not be kept across
    // a reset.
    sharedKit();
    shared().kit = std::make_unique<ZazKit>();
}

void ZazKit::notfiyUserInfoChanged(const std::vector<std::string>& userIds) { notify(userIds, svc::im::SessionType::P2P); }

void ZazKit::notfiyTeamInfoChanged(const std::vector<std::string>& teamIds) { notify(teamIds, svc::im::SessionType::Team); }

void ZazKit::notify(const std::vector<std::string>& ids, svc::im::SessionType type)
{
    for (const auto& id : ids)
        firer_->addFireInfo({id, type});
}

std::optional<ZazKitInfo> ZazKit::infoByUser(const std::string& userId, const svc::im::Session* session) const
{
    return provider_ ? provider_->infoByUser(userId, session) : std::nullopt;
}

std::optional<ZazKitInfo> ZazKit::infoByTeam(const std::string& teamId) const
{
    return provider_ ? provider_->infoByTeam(teamId) : std::nullopt;
}

std::optional<ZazKitInfo> ZazKit::infoByUser(const std::string& userId, const svc::im::Message& message) const
{
    return provider_ ? provider_->infoByUserWithMessage(userId, message) : std::nullopt;
}

std::filesystem::path ZazKit::mainBundlePath()
{
    auto& state = shared();
    std::lock_guard lock(state.pathMutex);
    // An installed path wins, then a non-empty environment variable, then the folder fixed at
    // build time.
    if (state.mainBundle)
        return *state.mainBundle;
    const char* overridden = std::getenv("KVR_APP_BUNDLE");
    return overridden && *overridden ? std::filesystem::path(overridden) : std::filesystem::path(KVR_APP_BUNDLE_DIR);
}

void ZazKit::setMainBundlePath(std::filesystem::path path)
{
    auto& state = shared();
    std::lock_guard lock(state.pathMutex);
    // An empty path removes the override, so the environment is consulted again.
    state.mainBundle = path.empty() ? std::nullopt : std::optional(std::move(path));
}

std::filesystem::path ZazKit::resourceBundlePath() { return mainBundlePath() / sharedKit().bundleName(); }

} // namespace kvr
