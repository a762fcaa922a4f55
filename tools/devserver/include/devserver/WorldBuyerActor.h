#pragma once
// The buyers of the world who have no client (no one signs in as them), played by the service: once
// the god took an order of theirs during the run, the buyer confirms it was served a delay later
// (the god then hears of it from the order-status account, devserver/OrderNoticeWriter.h). Without
// a delay they do nothing (tests play them).
#include "devserver/World.h"
#include "devserver/WorldActor.h"

#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace devserver {

/// Its delay: how many seconds a buyer takes to confirm a taken order; nothing stops them.
class WorldBuyerActor : public WorldActor {
public:
    explicit WorldBuyerActor(World& world) : world_(world) {}

    /// Confirms the orders that came due by `now`.
    void actDue(std::time_t now);

private:
    World& world_;
    /// When each taken order was first seen standing, by id.
    std::map<std::string, std::time_t> taken_;
};

} // namespace devserver
