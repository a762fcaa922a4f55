#pragma once
// Tips between the world's people who have no client (no one signs in as them) and the accounts,
// played by the service, each a delay after what it answers:
// - a buyer of the world tips the god of an order of theirs completed during the run, once: a red
//   envelope in their chat (custom type 6 with "money" and "envelopeId", which the god opens,
//   devserver/WorldEnvelopes.h) after a line of thanks, the money a row of the buyer's journal, and
//   a plain system notice to the god;
// - a person of the world an account tipped ("ChatDaShang", a feed's reward: the tipper's journal
//   row marked kTipMemo) thanks the tipper in their chat, once per tip.
// Without a delay they do neither (tests play them).
#include "devserver/ImService.h"
#include "devserver/World.h"
#include "devserver/WorldActor.h"
#include "devserver/WorldState.h"

#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace devserver {

/// What a buyer of the world tips the god of a completed order, in hundredths of a yuan.
inline constexpr Cents kWorldBuyersTip = 1000;

/// Its delay: how many seconds a buyer takes to tip after the order was completed, and a person to
/// thank for a tip; nothing stops them.
class WorldTipActor : public WorldActor {
public:
    WorldTipActor(World& world, ImService& im) : world_(world), im_(im) {}

    /// Tips and thanks for what came due by `now`.
    void actDue(std::time_t now);

private:
    /// What one person says to another: a line, then (when one was sent) a red envelope.
    struct Said {
        std::string from;
        std::string to;
        std::string text;
        std::string envelope = {};
    };

    World& world_;
    ImService& im_;
    /// When each completed order was first seen completed, by id.
    std::map<std::string, std::time_t> completed_;
    /// When each tip to a person of the world was first seen, by its journal row's id.
    std::map<std::string, std::time_t> tipped_;

    /// The tips of the buyers whose orders came due by `now` (`worldTime` on the world's clock).
    /// Under the world's lock.
    std::vector<Said> tipForDueOrders(WorldState& world, std::time_t now, std::time_t worldTime, bool& changed);
    /// The thanks for the tips that came due by `now`. Under the world's lock.
    std::vector<Said> thankForDueTips(WorldState& world, std::time_t now, bool& changed);
};

} // namespace devserver
