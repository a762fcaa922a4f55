#pragma once
// The people of the world (no one signs in as them) invited into a group answer: each accepts a
// delay after the invitation reached them, joins the group's members and its team, and greets the
// group in its chat. Without a delay they leave the invitations waiting (tests play them).
#include "devserver/ImDirectory.h"
#include "devserver/ImService.h"
#include "devserver/World.h"
#include "devserver/WorldActor.h"

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace devserver {

/// Its delay: how many seconds an invited person takes to accept; nothing leaves them waiting.
class WorldInviteeActor : public WorldActor {
public:
    WorldInviteeActor(World& world, const ImDirectory& directory, ImService& im) : world_(world), directory_(directory), im_(im) {}

    /// Accepts the invitations that came due by `now`.
    void actDue(std::time_t now);

private:
    World& world_;
    const ImDirectory& directory_;
    ImService& im_;
    /// When each (group id, invited token) was first seen waiting.
    std::map<std::pair<std::string, std::string>, std::time_t> reached_;
};

} // namespace devserver
