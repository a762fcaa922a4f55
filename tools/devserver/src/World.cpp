/*
 * Answers service calls from one in-memory state guarded by a mutex, and stores what a call
 * changed before its reply is returned. A call passes the signed-out check, goes to its method's
 * handler or else to the fixtures, and has people and appeals rendered into the reply. Payments
 * and other actions change the same state and end in the same storing step, which rolls the state
 * back when the write fails.
 */
#include "devserver/World.h"

#include "devserver/WorldAppeals.h"
#include "devserver/WorldDates.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPlaces.h"
#include "devserver/WorldStore.h"
#include "devserver/WorldUnpaidSignUps.h"
#include "foundation/Log.h"

#include <chrono>

namespace devserver {

World::World(const std::filesystem::path& fixtures, const std::optional<std::filesystem::path>& stateFile, bool reset,
             Clock clock, const std::filesystem::path& seed, ServiceAccounts serviceAccounts)
    : fixtures_(fixtures),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); })),
      store_(stateFile ? std::make_unique<WorldStore>(*stateFile) : std::make_unique<WorldStore>())
{
    if (auto stored = reset ? std::nullopt : store_->load()) {
        state_ = std::move(*stored);
    } else {
        if (stateFile)
            KVR_LOGI("devserver: {} a new world from the seed in {}", reset ? "--reset: seeding" : "no world stored yet: seeding",
                     stateFile->string());
        state_ = seedWorld(seed, clock_());
        // saveAll takes the whole state, so changes recorded while seeding are dropped rather than
        // written again with the first call.
        state_.takeChanges();
        store_->saveAll(state_);
    }
    // Set after loading or seeding, since either one replaces state_ as a whole.
    state_.setServiceAccounts(std::move(serviceAccounts));
    // A world stored before it kept its start reads as started now.
    fixtures_.setWorldStart(state_.document().value(kWorldStartedCounter, clock_()));
}

World::~World() = default;

void World::setResponsePace(ResponsePace pace)
{
    std::lock_guard lock(mutex_);
    responsePace_ = pace;
}

nlohmann::json World::answer(const std::string& method, const nlohmann::json& body)
{
    std::lock_guard lock(mutex_);
    try {
        auto [reply, changed] = answerUnderLock(method, body);
        if (!keepChanges(changed))
            return refused(kCodeServiceFailed, "服务器繁忙，请稍后再试");
        return std::move(reply);
    } catch (const std::exception& error) {
        state_.rollBack();
        KVR_LOGE("devserver: {} failed and changed nothing: {}", method, error.what());
        return refused(kCodeServiceFailed, "服务器繁忙，请稍后再试");
    }
}

void World::standIn(const std::string& method, WorldMethod handler)
{
    std::lock_guard lock(mutex_);
    standIns_[method] = std::move(handler);
}

std::pair<nlohmann::json, bool> World::answerUnderLock(const std::string& method, const nlohmann::json& body)
{
    // Checked before anything touches the state, so a refused call changes nothing and reports
    // false.
    if (auto refusal = refusalOfSignedOut(state_, body))
        return {std::move(*refusal), false};
    const auto standIn = standIns_.find(method);
    const auto& methods = standIn == standIns_.end() ? worldMethods() : standIns_;
    const auto found = methods.find(method);
    WorldCall call{state_, method, body, fixtures_, clock_()};
    call.responsePace = responsePace_;
    // Expiry runs before the handler, which then sees the state as of now, and counts as a change
    // even if the handler makes none.
    call.changed = expireUnpaidSignUps(state_, call.now);
    auto reply = found == methods.end() ? std::nullopt : found->second(call);
    // A handler that returns nothing may still have changed the state; the fixture then supplies
    // only the words.
    if (!reply)
        reply = fixtures_.replyFor(method, body);
    renderPeople(state_, *reply, call.now, viewerOf(state_, body));
    renderAppeals(state_, *reply);
    // Judged on the finished reply, since only a successful sign-in lifts the token's signed-out
    // mark.
    if (noteSignIn(state_, method, *reply))
        call.changed = true;
    return {std::move(*reply), call.changed};
}

void World::act(const std::function<bool(WorldState&, std::time_t now)>& change)
{
    std::lock_guard lock(mutex_);
    keepChanges(change(state_, clock_()));
}

PaymentNotice World::notifyPayment(const std::string& paymentId, const std::string& secret, PaymentOutcome outcome)
{
    std::lock_guard lock(mutex_);
    const auto notice = settlePayment(state_, paymentId, secret, outcome, clock_());
    // A settled payment that could not be stored is reported as Failed; other notices pass
    // through, as keepChanges(false) returns true.
    return keepChanges(notice == PaymentNotice::Settled) ? notice : PaymentNotice::Failed;
}

void World::onChanges(std::function<void(const WorldChanges&)> listener)
{
    std::lock_guard lock(mutex_);
    changesListener_ = std::move(listener);
}

bool World::keepChanges(bool changed)
{
    const auto changes = state_.changes();
    // Rows are written only when the caller reports a change, so a handler that edits the state
    // must set call.changed.
    if (!changed || changes.empty()) {
        state_.takeChanges();
        return true;
    }
    try {
        store_->write(state_, changes);
    } catch (const std::exception& error) {
        // The world in memory stays what the file holds.
        state_.rollBack();
        KVR_LOGE("devserver: the world's rows were not stored, and the change is undone: {}", error.what());
        return false;
    }
    state_.takeChanges();
    // Called after the write, with mutex_ still held: other calls wait until the listener returns.
    if (changesListener_)
        changesListener_(changes);
    return true;
}

std::optional<std::string> World::pictureSubject(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    const auto* subject = state_.row("pictures", path);
    if (!subject || !subject->is_string())
        return std::nullopt;
    return subject->get<std::string>();
}

WorldState World::snapshot() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

} // namespace devserver
