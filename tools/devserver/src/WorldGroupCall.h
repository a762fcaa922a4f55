#pragma once
// What the calls about groups share (WorldGroups.cpp, WorldJoinRequests.cpp,
// WorldGroupInvitations.cpp): the caller's relation to a group, the refusals, the call of a
// signed-in caller about one group, and the member a join request or an invitation adds.
#include "devserver/WebPages.h"
#include "devserver/WorldGroups.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace devserver::groups {

// A caller's relation to a group: an outsider (kOutsiderOfGroup), its owner, a member.
inline constexpr const char* kGroupOwner = "1";
inline constexpr const char* kGroupMember = "2";
// The roles of the owner and of any other member among the members.
inline constexpr const char* kGroupOwnerRole = "1";
inline constexpr const char* kGroupMemberRole = "0";
// The invitations the world issues are numbered after the seed's notices' ones.
inline constexpr std::int64_t kFirstInvitationId = 1001;

nlohmann::json groupUnknown();
nlohmann::json groupDissolved();
nlohmann::json groupFieldRefused();
nlohmann::json notGroupOwner(const std::string& act);

// The entry of a live group's `list` whose `key` is `id`: in a group `token` owns when one holds it.
// The entries are those the world keeps groups by (WorldIndex::GroupsByEntry): a member by its
// "group_member_id", a photo by its "id".
struct GroupEntry {
    nlohmann::json* group = nullptr;
    std::size_t index = 0;
};

GroupEntry findGroupEntry(WorldState& world, const char* list, const char* key, const std::string& id, const std::string& token);

// A call about one group, by a signed-in caller. `open` finds the group the body's "group_id" names;
// `owned` also asks that the caller owns it; `ownedEntry` finds a member or photo of a group the
// caller owns. Each leaves `refusal` set when the call may not go on: the fixture's scripted
// refusal, an unknown token, an unknown or dissolved group or entry, or a caller who is not the
// owner.
class GroupCall {
public:
    explicit GroupCall(WorldCall& call) : call_(call), token_(call.field("token")) {}

    nlohmann::json* open()
    {
        if (!signedIn())
            return nullptr;
        auto* group = call_.world.group(call_.field("group_id"));
        if (!group)
            return refuse(groupUnknown());
        return groupDissolvedState(*group) ? refuse(groupDissolved()) : group;
    }

    nlohmann::json* owned(const std::string& act)
    {
        auto* group = open();
        return group && relation(*group) != kGroupOwner ? refuse(notGroupOwner(act)) : group;
    }

    // The entry of `list` whose `key` is `id`; `missing` refuses one no live group holds.
    GroupEntry ownedEntry(const char* list, const char* key, const std::string& id, nlohmann::json missing, const std::string& act)
    {
        if (!signedIn())
            return {};
        const auto found = findGroupEntry(call_.world, list, key, id, token_);
        if (!found.group)
            refusal = std::move(missing);
        else if (relation(*found.group) != kGroupOwner)
            refusal = notGroupOwner(act);
        return refusal ? GroupEntry{} : found;
    }

    // The address of the uploaded picture the body's "photo_key" names.
    std::optional<std::string> uploadedPicture()
    {
        const auto key = call_.field("photo_key");
        if (key.empty())
            refusal = groupFieldRefused();
        return key.empty() ? std::nullopt : std::optional(fixtureFileAddress(key));
    }

    std::string relation(const nlohmann::json& group) const { return groupRelation(group, token_); }
    const std::string& token() const { return token_; }

    /// The call's answer after a change: the fixture's words for it.
    std::optional<nlohmann::json> changed()
    {
        call_.changed = true;
        return std::nullopt;
    }

    std::optional<nlohmann::json> refusal;

private:
    bool signedIn()
    {
        if ((refusal = call_.scriptedRefusal()))
            return false;
        if (!call_.caller())
            refusal = notSignedIn();
        return !refusal;
    }

    nlohmann::json* refuse(nlohmann::json reply)
    {
        refusal = std::move(reply);
        return nullptr;
    }

    WorldCall& call_;
    std::string token_;
};

bool isListedMember(const nlohmann::json& detail, const std::string& token);
// `token` joins `group`: a member row of theirs; whether they joined (not when they were listed
// already or the world knows no such person).
bool addMember(WorldState& world, nlohmann::json& group, const std::string& token);

// The places of `group`, and how many its members take; no places for a group without a
// "max_member_count", which takes anyone.
struct GroupPlaces {
    std::int64_t places = 0;
    std::int64_t members = 0;
};
GroupPlaces placesOf(const nlohmann::json& group);
// Whether the members of `group` take all its places.
bool isFull(const nlohmann::json& group);

// The methods of join requests and of invitations.
void addJoinRequestMethods(WorldMethodTable& table);
void addInvitationMethods(WorldMethodTable& table);

} // namespace devserver::groups
