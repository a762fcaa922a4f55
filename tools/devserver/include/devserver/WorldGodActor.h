#pragma once
// The gods of the world who have no client (no one signs in as them), played by the service: a god
// answers a direct order that waits for him by taking it, and writes to the buyer once the order
// stands (taken by him, or a paid choice of his response), a greeting the order names, so however
// often the service starts it reaches the buyer once; he starts serving an order that stands
// at its begin time and ends the service at its end time, and the buyer is asked to complete it.
// Each acts a delay after the order reached him, on the service's clock; without a delay they do
// nothing (tests play them).
#include "devserver/ImService.h"
#include "devserver/World.h"
#include "devserver/WorldActor.h"

#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {

/// Its delay: how many seconds a god takes to act on an order that reached him; nothing stops them.
class WorldGodActor : public WorldActor {
public:
    WorldGodActor(World& world, ImService& im) : world_(world), im_(im) {}

    /// How long a god's service takes: nothing, from the order's begin time to its end time; a value
    /// (walks), that many seconds from the order standing to the start and from the start to the end.
    void setServicePace(std::optional<std::time_t> seconds);

    /// Does what came due by `now`.
    void actDue(std::time_t now);

private:
    struct Greeting {
        /// The order taken, which names the greeting at every start.
        std::string orderId;
        std::string god;
        std::string buyer;
        std::string text;
    };

    World& world_;
    ImService& im_;
    /// When each order made during the run first reached its god, by id.
    std::map<std::string, std::time_t> reached_;
    /// The orders whose god wrote to the buyer.
    std::set<std::string> greeted_;
    std::optional<std::time_t> servicePace_;
    /// When each order standing was first seen, or its service last moved, by id.
    std::map<std::string, std::time_t> lastStep_;

    /// Takes the orders due by `now` (stamped `worldTime`); the greetings to write. Under the
    /// world's lock.
    std::vector<Greeting> takeDueOrders(WorldState& world, std::time_t now, std::time_t worldTime, bool& changed);
    /// Starts and ends the services due by `now` (`worldTime` on the world's clock); whether any
    /// moved. Under the world's lock.
    bool serveDueOrders(WorldState& world, std::time_t now, std::time_t worldTime);
};

} // namespace devserver
