#pragma once
// What the IM side of the stand-in service reads from the world: the people behind IM accounts
// (an account is a person's token), the teams of the world's groups with their members, the
// gods' responses to published requests as they come due, the requests open to gods, the
// notices kept for the world's people, the names and pictures of the service's own accounts, and
// who may write to whom.
// Besides what its conversations keep (devserver/ImConversations.h), the IM side knows nothing
// else of the world; worldImDirectory() reads these from it.
#include <nlohmann/json.hpp>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class World;
class WorldState;

struct ImPerson {
    std::string account;
    std::string nickname;
    /// The avatar's address, on the fixtures' address of the service.
    std::string avatar;
    /// No one signs in as them: what they do, the world plays.
    bool playedByTheWorld = false;
};

struct ImTeam {
    std::string teamId;
    std::string name;
    /// The group's id and picture, as its chat names them.
    std::string groupId;
    std::string avatar;
    /// Every member, the owner first.
    std::vector<ImPerson> members;
    /// The members who muted its chat: told of no new message, as their clients keep it.
    std::vector<std::string> mutedBy;

    bool hasMember(const std::string& account) const;
    bool isMutedBy(const std::string& account) const;
};

/// A god's response to a published request, for the request's buyer.
struct ImResponse {
    std::string requestId;
    std::string buyer;
    /// The response as the request's response list shows it.
    nlohmann::json response;
};

/// A published request still open, for a god whose grab list shows it.
struct ImGrabNotice {
    std::string requestId;
    std::string god;
    /// The request as the god's grab list shows it.
    nlohmann::json row;
};

/// A notice the world keeps for `reader` (devserver/WorldNotices.h), for the IM side to tell.
struct ImNotice {
    std::string noticeId;
    std::string reader;
    /// The channel that lists it ("order").
    std::string channel;
    std::string kind;
    std::string text;
    /// When it was kept ("yyyy-MM-dd HH:mm:ss" on the service's clock).
    std::string time = {};
};

class ImDirectory {
public:
    virtual ~ImDirectory() = default;
    /// The person whose account `account` is; nothing for an account no one of the world has.
    virtual std::optional<ImPerson> person(const std::string& account) const = 0;
    /// The team `teamId` of a group that was not dissolved.
    virtual std::optional<ImTeam> team(const std::string& teamId) const = 0;
    /// The teams `account` is a member of.
    virtual std::vector<ImTeam> teamsOf(const std::string& account) const = 0;
    /// The responses to the requests still open that are due at `now`.
    virtual std::vector<ImResponse> responsesDue(std::time_t now) const = 0;
    /// The requests still open, once for each god of their category.
    virtual std::vector<ImGrabNotice> openToGrab() const = 0;
    /// Every notice the world keeps, oldest first.
    virtual std::vector<ImNotice> notices() const = 0;
    /// The name and picture ({"name", "avatar"}) the chats show the service's own account of `role`
    /// ("order_status") with; nothing when the world has none.
    virtual std::optional<nlohmann::json> serviceAccount(const std::string& role) const = 0;
    /// Whether the person `writer` may write to the person `reader`: not while `reader` is a god
    /// who takes messages only from people he trusts and `writer` is none of them.
    virtual bool mayWrite(const std::string& writer, const std::string& reader) const = 0;
};

/// The directory of `world`, read afresh at every question.
std::unique_ptr<ImDirectory> worldImDirectory(const World& world);
/// The teams `account` is a member of in the world's state `world`, as worldImDirectory() tells them.
std::vector<ImTeam> worldTeamsOf(const WorldState& world, const std::string& account);

} // namespace devserver
