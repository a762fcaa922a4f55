#pragma once
// The small world the stand-in service keeps: seeded from the seed folder and the fixtures folder
// at start (or read back from its state file), changed by the methods that change it, and answering every remote
// method: the world's own methods (devserver/WorldMethods.h) from what it holds, the rest from
// their fixture files. Its rows are kept in SQLite (devserver/WorldStore.h): each call that
// changes the world writes the rows it changed in one transaction. One lock keeps concurrent calls
// from seeing or making half a change.
#include "devserver/Fixtures.h"
#include "devserver/ResponsePace.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldPayments.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace devserver {

class WorldStore;

/// The seed folder of this checkout (tools/devserver/seed): a file per kind ("people.json",
/// "groups.json", ...), each an object of that kind's rows by id, so each fact is written once.
std::filesystem::path defaultSeedFolder();

/// The world started at `start`: the kinds and journals of the seed folder `seed`, with their dates
/// relative to the start written out (devserver/WorldDates.h). Throws when the folder cannot be
/// read or a seed file is not an object of rows of a kind the world has.
WorldState seedWorld(const std::filesystem::path& seed, std::time_t start);

class World {
public:
    using Clock = std::function<std::time_t()>;

    /// With a `stateFile` the world is read from it when it holds one (unless `reset`), else seeded
    /// from `seed` into it (a new or empty file, logged; the fixtures answer what no row describes); without one its rows are
    /// kept in memory. Throws when the state file cannot be opened, holds a world it cannot read
    /// (StoreRefusal, devserver/WorldStore.h), or a seed file cannot be read. The service's own accounts are
    /// `serviceAccounts` (WorldState::serviceAccounts()).
    World(const std::filesystem::path& fixtures, const std::optional<std::filesystem::path>& stateFile = std::nullopt,
          bool reset = false, Clock clock = nullptr, const std::filesystem::path& seed = defaultSeedFolder(),
          ServiceAccounts serviceAccounts = defaultServiceAccounts());

    /// When the responses to the requests published from now on come (at once unless set).
    void setResponsePace(ResponsePace pace);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The reply to `method` for `body` (a JSON object). A method that fails on the way (throws), or
    /// whose changes cannot be stored, changes nothing: its changes are rolled back, the failure
    /// logged, and the reply is the refusal kCodeServiceFailed with a message.
    nlohmann::json answer(const std::string& method, const nlohmann::json& body);

    /// Answers `method` with `handler` from now on, in place of the world's own method or its
    /// fixture: how a test stands a method of its own in the world.
    void standIn(const std::string& method, WorldMethod handler);

    /// What the world's own people do, outside any call: `change` runs under the world's lock at the
    /// world's time and answers whether it changed the world, whose changed rows are then stored.
    void act(const std::function<bool(WorldState&, std::time_t now)>& change);

    /// The pay app's provider reports the outcome of the payment `paymentId`, giving back the
    /// secret issued with it (devserver/WorldPayments.h).
    PaymentNotice notifyPayment(const std::string& paymentId, const std::string& secret, PaymentOutcome outcome);

    /// What a generated picture at `path` (below the files folder) stands for: the nickname of the
    /// person whose avatar it is, or the name of the category whose icon, logo or cover it is.
    std::optional<std::string> pictureSubject(const std::string& path) const;
    /// A copy of what the world holds now.
    WorldState snapshot() const;
    /// What `look` reads of the world as it holds it now, under its lock and without a copy;
    /// `look` does not call back into the world.
    template <class Look>
    auto read(Look&& look) const
    {
        std::lock_guard lock(mutex_);
        return std::forward<Look>(look)(std::as_const(state_));
    }
    /// `listener` hears what each call, act or payment notice that changed the world changed, under
    /// the world's lock (it does not call back into the world).
    void onChanges(std::function<void(const WorldChanges&)> listener);

    /// The time on the world's clock.
    std::time_t now() const { return clock_(); }

private:
    /// Stores the rows the last call changed (when it `changed` any); false when they could not be
    /// stored, and the world was put back as the store holds it.
    bool keepChanges(bool changed);
    /// The reply to `method` for `body` under the lock, and whether it changed the world.
    std::pair<nlohmann::json, bool> answerUnderLock(const std::string& method, const nlohmann::json& body);

    Fixtures fixtures_;
    Clock clock_;
    ResponsePace responsePace_ = ResponsePace::atOnce();
    std::unique_ptr<WorldStore> store_;
    std::function<void(const WorldChanges&)> changesListener_;
    WorldMethodTable standIns_;
    mutable std::mutex mutex_;
    WorldState state_;
};

} // namespace devserver
