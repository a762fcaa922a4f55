#pragma once
// The people of the world (no one signs in as them) in the groups of the accounts whose clients
// log in talk in their team chats on the service's clock: once a team has a member with a client,
// its other members say a few lines in turn, one a delay after the other, each line once. Without
// a delay they keep silent (tests play them).
#include "devserver/ImDirectory.h"
#include "devserver/ImService.h"
#include "devserver/WorldActor.h"

#include <cstddef>
#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace devserver {

/// Its delay: how many seconds pass before each line; nothing keeps them silent.
class WorldTeamChatter : public WorldActor {
public:
    WorldTeamChatter(const ImDirectory& directory, ImService& im) : directory_(directory), im_(im) {}

    /// Says the lines that came due by `now`.
    void speakDue(std::time_t now);

private:
    struct Talk {
        /// When the team first had a member with a client.
        std::time_t opened = 0;
        /// The lines said so far.
        std::size_t said = 0;
    };

    const ImDirectory& directory_;
    ImService& im_;
    /// By team id.
    std::map<std::string, Talk> talks_;

    void talkIn(const ImTeam& team, std::time_t now);
};

} // namespace devserver
