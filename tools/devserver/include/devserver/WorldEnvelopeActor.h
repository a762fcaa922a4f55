#pragma once
// The people of the world who have no client (no one signs in as them) open the red envelopes sent
// to them, a delay after each reached them: they thank the sender and send one back once, a red
// envelope the sender opens in the chat (custom type 6 with "money" and "envelopeId"). Without a
// delay they leave the envelopes waiting (tests play them).
#include "devserver/ImService.h"
#include "devserver/World.h"

#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace devserver {

class WorldEnvelopeActor {
public:
    WorldEnvelopeActor(World& world, ImService& im) : world_(world), im_(im) {}

    /// How many seconds a person takes to open an envelope; nothing leaves them waiting.
    void setDelay(std::optional<std::time_t> seconds);

    /// Opens the envelopes that came due by `now`.
    void actDue(std::time_t now);

private:
    struct Thanks {
        std::string from;
        std::string to;
        /// The envelope sent back; empty when they sent one back before.
        std::string returnedEnvelope;
    };

    World& world_;
    ImService& im_;
    std::mutex mutex_;
    std::optional<std::time_t> delay_;
    /// When each envelope waiting for a person of the world was first seen, by id.
    std::map<std::string, std::time_t> reached_;
    /// The (person, sender) pairs where the person sent one back.
    std::set<std::pair<std::string, std::string>> returned_;
};

} // namespace devserver
