#include "devserver/World.h"

#include "devserver/WorldMethods.h"
#include "devserver/WorldStore.h"
#include "foundation/Log.h"

#include <chrono>

namespace devserver {

World::World(const std::filesystem::path& fixtures, const std::optional<std::filesystem::path>& stateFile, bool reset,
             Clock clock)
    : fixtures_(fixtures),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); })),
      state_(seedWorld(fixtures))
{
    if (!stateFile)
        return;
    store_ = std::make_unique<WorldStore>(*stateFile);
    if (reset)
        store_->clear();
    else if (auto stored = store_->load())
        state_.data = std::move(*stored);
}

World::~World() = default;

void World::setResponsePace(ResponsePace pace)
{
    std::lock_guard lock(mutex_);
    responsePace_ = pace;
}

nlohmann::json World::answer(const std::string& method, const nlohmann::json& body)
{
    const auto& methods = worldMethods();
    const auto found = methods.find(method);
    std::lock_guard lock(mutex_);
    if (auto refusal = refusalOfSignedOut(state_, body))
        return *refusal;
    WorldCall call{state_, method, body, fixtures_, clock_()};
    call.responsePace = responsePace_;
    auto reply = found == methods.end() ? std::nullopt : found->second(call);
    if (!reply)
        reply = fixtures_.replyFor(method, body);
    if (noteSignIn(state_, method, *reply))
        call.changed = true;
    if (call.changed && store_) {
        try {
            store_->save(state_.data);
        } catch (const std::exception& error) {
            KVR_LOGE("devserver: the world's state file: {}", error.what());
        }
    }
    return std::move(*reply);
}

std::optional<std::string> World::pictureSubject(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    const auto& pictures = state_.data["pictures"];
    const auto found = pictures.find(path);
    if (found == pictures.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

WorldState World::snapshot() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

} // namespace devserver
