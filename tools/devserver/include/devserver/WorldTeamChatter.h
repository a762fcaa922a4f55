#pragma once
// The people of the world (no one signs in as them) in the groups of the accounts whose clients
// log in talk in their team chats on the service's clock: once a team has a member with a client,
// its other members say a few lines in turn, one a delay after the other, each line once (a line
// the conversations kept from an earlier run counts as said). Without a delay they keep silent
// (tests play them).
#include "devserver/ImConversations.h"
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
    WorldTeamChatter(const ImDirectory& directory, ImService& im, const ImConversations& kept) : directory_(directory), im_(im), kept_(kept) {}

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
    const ImConversations& kept_;
    /// By team id.
    std::map<std::string, Talk> talks_;

    void talkIn(const ImTeam& team, std::time_t now);
    /// How many of the lines the conversations kept in the team `teamId`.
    std::size_t linesKeptIn(const std::string& teamId) const;
};

} // namespace devserver
