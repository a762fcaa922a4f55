#pragma once
// The groups of the world: every group a detail or a list shows, with its members and album. Its
// owner edits it, hides it, removes members and dissolves it; a member leaves it; an outsider asks
// to join it and the owner accepts or refuses once; a member invites friends, who join once they
// accept. Each change shows in the group's next detail and in the lists that show the group; a
// dissolved group answers as gone and leaves the lists. The owner hears of a join request, the
// applicant of its answer and the inviting friend of an accepted invitation in the system channel
// (devserver/WorldNotices.h).
#include "devserver/WorldPlaces.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

/// Sets the counters new groups' ids and photos' ids continue from, after the seed's.
void noteGroupCounters(WorldState& world);

/// The relation of someone who is no member of a group.
inline constexpr const char* kOutsiderOfGroup = "0";

/// The group as it stands (an entry of "groups"): its detail, with the counts of its members and
/// activities and, when `from` and the group's place are known, its distance from `from` in metres.
nlohmann::json groupDetailNow(const nlohmann::json& group, const std::optional<Position>& from = std::nullopt);

/// How many members the group row `group` has now.
std::size_t groupMemberCount(const nlohmann::json& group);
/// How many activities the group row `group` holds now (its "activitys").
std::size_t groupActivityCount(const nlohmann::json& group);

/// The live groups whose member rows name `token`, newest first, as rows of a list seen from `from`.
std::vector<nlohmann::json> groupRowsOfMember(const WorldState& world, const std::string& token,
                                              const std::optional<Position>& from = std::nullopt);
/// How many live groups name `token` among their members.
std::size_t groupCountOfMember(const WorldState& world, const std::string& token);
/// How many activities the live groups of `token` hold together.
std::size_t activityCountOfMember(const WorldState& world, const std::string& token);

/// Whether the group's owner dissolved `group` (an entry of "groups").
bool groupDissolvedState(const nlohmann::json& group);
/// The relation of `token` to `group` by its member rows: "1" its owner (the member whose role is
/// "1"), "2" another member, "0" an outsider.
std::string groupRelation(const nlohmann::json& group, const std::string& token);

/// The token of `group`'s owner; empty when it lists none.
std::string groupOwner(const nlohmann::json& group);

/// The invitations into live groups no one answered yet: (group id, the invited token).
std::vector<std::pair<std::string, std::string>> openInvitations(const WorldState& world);
/// `token` accepts the invitation into group `groupId` at `now`: listed among its members with the
/// person's facts from then on; whether they joined (not when they were a member already). The
/// invitation is answered either way; the friend who invited them hears of it.
bool joinByInvitation(WorldState& world, const std::string& groupId, const std::string& token, std::time_t now);
/// `token` answers the invitation into group `groupId` at `now`: accepting it as joinByInvitation(),
/// refusing it leaves them out; the friend who invited them hears of it. Whether they joined.
bool answerInvitationOf(WorldState& world, const std::string& groupId, const std::string& token, bool accepted, std::time_t now);

enum class JoinApplication { Filed, AlreadyMember, AlreadyAsked, NoGroup };
/// `token` asks to join the live group `groupId` with the message `content` at `now`: the
/// application waits for the owner's answer ("AuditJoinGroupApply"), and the owner hears of it.
JoinApplication applyToJoinGroup(WorldState& world, const std::string& groupId, const std::string& token, const std::string& content,
                                 std::time_t now);

} // namespace devserver
