// Invitations into a group: a member invites people the world knows ("InviteFriendJoinGroup"), as
// many as the group's free places; each hears of it in the system channel and answers once
// ("ApproveJoinGroupInvite"), and the member who invited hears of the answer.
#include "devserver/WorldGroups.h"

#include "WorldGroupCall.h"
#include "devserver/WorldNotices.h"

#include <algorithm>
#include <limits>

namespace devserver {
namespace {

using namespace groups;

// The system notices of an invitation (to the invited) and of its answer (to the member who invited).
constexpr const char* kInvitationNotice = "invite_join_group";
constexpr const char* kInvitationAcceptedNotice = "invite_join_group_accepted";
constexpr const char* kInvitationRefusedNotice = "invite_join_group_refused";

// The places of `group` neither its members nor its waiting invitations take.
std::int64_t freePlaces(const nlohmann::json& group)
{
    const auto [places, members] = placesOf(group);
    if (places <= 0)
        return std::numeric_limits<std::int64_t>::max();
    return places - members - static_cast<std::int64_t>(group.value("invited", nlohmann::json::array()).size());
}

// The people of `friends` whom `group` may invite, each once: those the world knows who are neither
// its members nor invited already.
std::vector<std::string> invitableFriends(const WorldState& world, const nlohmann::json& group, const nlohmann::json& friends)
{
    const auto detail = group.value("detail", nlohmann::json::object());
    const auto invited = group.value("invited", nlohmann::json::array());
    std::vector<std::string> invitable;
    for (const auto& invitee : friends) {
        const auto* token = invitee.is_string() ? &invitee.get_ref<const std::string&>() : nullptr;
        if (token && world.person(*token) && !isListedMember(detail, *token) && !listHas(invited, *token) &&
            std::find(invitable.begin(), invitable.end(), *token) == invitable.end())
            invitable.push_back(*token);
    }
    return invitable;
}

// The id of the latest invitation of `token` into `group`; empty for none.
std::string invitationOf(const nlohmann::json& group, const std::string& token)
{
    const auto invitations = group.find("invitations");
    return invitations != group.end() && invitations->is_object() ? textOf(invitations->value(token, nlohmann::json::object()), "invite_id")
                                                                  : std::string();
}

// Only members invite; the invited friends join once they accept, so a group invites no more than
// its free places.
std::optional<nlohmann::json> inviteToGroup(WorldCall& call)
{
    GroupCall groupCall(call);
    auto* group = groupCall.open();
    if (!group)
        return groupCall.refusal;
    if (groupCall.relation(*group) == kOutsiderOfGroup)
        return refused("8021", "只有群成员可以邀请好友");
    const auto friends = call.body.find("friend_tokens");
    if (friends == call.body.end() || !friends->is_array() || friends->empty())
        return groupFieldRefused();
    const auto invitees = invitableFriends(call.world, *group, *friends);
    if (invitees.empty())
        return refused("8020", "好友已在群中或已被邀请");
    if (freePlaces(*group) < static_cast<std::int64_t>(invitees.size()))
        return refused("8020", "群成员已满，无法邀请");
    // Each invitation waits for the friend's answer, who hears of it in the system channel.
    const auto detail = groupDetailNow(*group);
    const auto* inviter = call.world.person(groupCall.token());
    const auto name = textOf(detail, "name");
    for (const auto& token : invitees) {
        const auto id = call.world.takeId("next_invite_id");
        (*group)["invited"].push_back(token);
        // An earlier invitation of theirs stays answered once this one replaces it.
        if (const auto earlier = invitationOf(*group, token); !earlier.empty())
            (*group)["spent_invitations"][earlier] = token;
        (*group)["invitations"][token] = {{"by", groupCall.token()}, {"invite_id", id}};
        const auto inviterName = inviter ? textOf(*inviter, "nickname") : std::string();
        const nlohmann::json model{{"invite_id", id},
                                   {"create_time", serviceTime(call.now)},
                                   {"nickname", inviterName},
                                   {"group_id", call.field("group_id")},
                                   {"group_name", name},
                                   {"group_avatar", textOf(detail, "image")},
                                   {"is_group_owner", groupCall.relation(*group) == kGroupOwner ? "1" : "0"}};
        addNotice(call.world,
                  {token, kSystemNotices, kInvitationNotice, inviterName + "邀请您加入群「" + name + "」", "", {{"invite_group_model", model}}},
                  call.now);
    }
    return groupCall.changed();
}

// The invitation whose "invite_id" is `id`: its group and invitee, and whether a later invitation
// of theirs replaced it; no group for an id the world did not issue.
struct FoundInvitation {
    nlohmann::json* group = nullptr;
    std::string groupId;
    std::string invitee;
    bool replaced = false;
};

FoundInvitation findInvitation(WorldState& world, const std::string& id)
{
    if (id.empty())
        return {};
    for (const auto& groupId : world.idsBy(WorldIndex::GroupsByEntry, groupEntryKey("invitations", id))) {
        const auto& group = *world.row("groups", groupId);
        if (const auto invitations = group.find("invitations"); invitations != group.end() && invitations->is_object())
            for (const auto& [invitee, invitation] : invitations->items())
                if (textOf(invitation, "invite_id") == id)
                    return {world.group(groupId), groupId, invitee};
        if (const auto spent = group.find("spent_invitations"); spent != group.end() && spent->is_object() && spent->contains(id))
            return {world.group(groupId), groupId, textOf(*spent, id), true};
    }
    return {};
}

// The invitee's answer ("agree_status" "1" accepts, "0" refuses), given once. An id the world did
// not issue gets the fixture's refusal.
std::optional<nlohmann::json> answerInvitation(WorldCall& call)
{
    if (auto scripted = call.scriptedRefusal())
        return scripted;
    if (!call.caller())
        return notSignedIn();
    const auto found = findInvitation(call.world, call.field("invite_id"));
    if (!found.group)
        return std::nullopt;
    if (found.invitee != call.field("token"))
        return refused("8021", "这不是发给你的邀请");
    if (groupDissolvedState(*found.group))
        return groupDissolved();
    const auto agree = call.field("agree_status");
    if (agree != "1" && agree != "0")
        return groupFieldRefused();
    if (found.replaced || !listHas(found.group->value("invited", nlohmann::json::array()), found.invitee))
        return refused("8081", "该邀请已失效");
    // A full group takes no one more: the invitation is spent without a join.
    const bool full = agree == "1" && isFull(*found.group);
    answerInvitationOf(call.world, found.groupId, found.invitee, agree == "1", call.now);
    call.changed = true;
    if (full)
        return refused("8020", "群成员已满，无法加入");
    return succeeded("", "操作成功");
}

} // namespace

std::vector<std::pair<std::string, std::string>> openInvitations(const WorldState& world)
{
    std::vector<std::pair<std::string, std::string>> open;
    for (const auto& [id, group] : world.rows("groups").items())
        if (!groupDissolvedState(group))
            for (const auto& invitee : group.value("invited", nlohmann::json::array()))
                open.emplace_back(id, invitee.get<std::string>());
    return open;
}

bool answerInvitationOf(WorldState& world, const std::string& groupId, const std::string& token, bool accepted, std::time_t now)
{
    auto* group = world.group(groupId);
    if (!group || !listHas(group->value("invited", nlohmann::json::array()), token))
        return false;
    auto& invited = (*group)["invited"];
    invited.erase(std::remove(invited.begin(), invited.end(), nlohmann::json(token)), invited.end());
    // The invitation stays on record, so a second answer finds it answered.
    const auto inviter = textOf(group->value("invitations", nlohmann::json::object()).value(token, nlohmann::json::object()), "by");
    const bool joined = accepted && !groupDissolvedState(*group) && !isFull(*group) && addMember(world, *group, token);
    const auto* person = world.person(token);
    if (person && !inviter.empty() && (joined || !accepted))
        addNotice(world,
                  {inviter, kSystemNotices, joined ? kInvitationAcceptedNotice : kInvitationRefusedNotice,
                   textOf(*person, "nickname") + (joined ? "接受了你的邀请，加入了群「" : "拒绝了你的邀请，没有加入群「") +
                       textOf((*group)["detail"], "name") + "」"},
                  now);
    return joined;
}

bool joinByInvitation(WorldState& world, const std::string& groupId, const std::string& token, std::time_t now)
{
    return answerInvitationOf(world, groupId, token, true, now);
}

namespace groups {

void addInvitationMethods(WorldMethodTable& table)
{
    table["ApproveJoinGroupInvite"] = answerInvitation;
    table["InviteFriendJoinGroup"] = inviteToGroup;
}

} // namespace groups
} // namespace devserver
