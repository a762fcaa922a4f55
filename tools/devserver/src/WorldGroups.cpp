// The groups of the world: their detail and lists, and the changes of their owners and members.
#include "devserver/WorldGroups.h"

#include "devserver/WebPages.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldNotices.h"
#include "devserver/WorldPlaces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace devserver {
namespace {

// A caller's relation to a group: an outsider, its owner, a member.
constexpr const char* kGroupOwner = "1";
constexpr const char* kGroupMember = "2";
// The role of the owner among the members.
constexpr const char* kGroupOwnerRole = "1";

nlohmann::json groupUnknown() { return refused("8082", "该群组不存在"); }
nlohmann::json groupDissolved() { return refused("8082", "该群组已解散"); }
nlohmann::json groupFieldRefused() { return refused("8020", "参数错误"); }
nlohmann::json notGroupOwner(const std::string& act) { return refused("8021", "只有群主可以" + act); }

// `token` leaves the group: out of its members, an outsider from then on.
void leaveGroupState(nlohmann::json& group, const std::string& token)
{
    auto& members = group["detail"]["members"];
    if (members.is_array())
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [&token](const nlohmann::json& member) { return textOf(member, "user_token") == token; }),
                      members.end());
}

// The entry of a live group's `list` whose `key` is `id`: in a group `token` owns when one holds it.
struct GroupEntry {
    nlohmann::json* group = nullptr;
    std::size_t index = 0;
};

GroupEntry findGroupEntry(WorldState& world, const char* list, const char* key, const std::string& id, const std::string& token)
{
    GroupEntry found;
    if (id.empty())
        return found;
    for (const auto& [groupId, group] : world.rows("groups").items()) {
        const auto& detail = group.at("detail");
        const auto entries = detail.find(list);
        if (groupDissolvedState(group) || entries == detail.end() || !entries->is_array())
            continue;
        for (std::size_t index = 0; index < entries->size(); ++index) {
            if (textOf((*entries)[index], key) != id)
                continue;
            if (groupRelation(group, token) == kGroupOwner)
                return {world.group(groupId), index};
            if (!found.group)
                found = {world.group(groupId), index};
        }
    }
    return found;
}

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

// An application to join a group ("applicants"): waiting, then accepted or refused by its owner, as
// the owner's notice reads the answer.
constexpr const char* kApplicationWaiting = "0";
constexpr const char* kApplicationAccepted = "1001";
constexpr const char* kApplicationRefused = "1002";
// The system notices of a join request (to the owner), of its answer (to the applicant) and of an
// accepted invitation (to the friend who invited).
constexpr const char* kJoinRequestNotice = "group_apply";
constexpr const char* kJoinAnswerNotice = "group_apply_answer";
constexpr const char* kInvitationAcceptedNotice = "invite_join_group_accepted";
constexpr const char* kInvitationRefusedNotice = "invite_join_group_refused";
constexpr const char* kInvitationNotice = "invite_join_group";
// The invitations the world issues are numbered after the seed's notices' ones.
constexpr std::int64_t kFirstInvitationId = 1001;

bool isListedMember(const nlohmann::json& detail, const std::string& token)
{
    const auto& members = detail.value("members", nlohmann::json::array());
    return std::any_of(members.begin(), members.end(), [&token](const nlohmann::json& member) { return textOf(member, "user_token") == token; });
}

// `token` joins `group` at `now`: listed among its members with the person's facts; whether they
// joined (not when they were listed already or the world knows no such person).
bool addMember(WorldState& world, nlohmann::json& group, const std::string& token, std::time_t now)
{
    const auto* person = world.person(token);
    auto& detail = group["detail"];
    if (!person || isListedMember(detail, token))
        return false;
    detail["members"].push_back({{"age", ageOn(textOf(*person, "birthday"), now)},
                                 {"avatar", textOf(*person, "avatar")},
                                 {"gender", textOf(*person, "gender")},
                                 {"god_icons", nlohmann::json::array()},
                                 {"is_god", textOf(*person, "is_god").empty() ? "0" : textOf(*person, "is_god")},
                                 {"nickname", textOf(*person, "nickname")},
                                 {"user_token", token},
                                 {"distance", "0"},
                                 {"times", "在线"},
                                 {"role", "0"},
                                 {"group_member_id", world.takeId("next_group_member_id")}});
    return true;
}

// The application whose "group_member_id" is `id`, in whichever group keeps it.
GroupEntry findApplication(WorldState& world, const std::string& id)
{
    if (id.empty())
        return {};
    for (const auto& [groupId, group] : world.rows("groups").items()) {
        const auto& applications = group.value("applicants", nlohmann::json::array());
        for (std::size_t index = 0; index < applications.size(); ++index)
            if (applications[index].is_object() && textOf(applications[index], "group_member_id") == id)
                return {world.group(groupId), index};
    }
    return {};
}

bool hasWaitingApplication(const nlohmann::json& group, const std::string& token)
{
    const auto& applications = group.value("applicants", nlohmann::json::array());
    return std::any_of(applications.begin(), applications.end(), [&token](const nlohmann::json& application) {
        return application.is_object() && textOf(application, "user_token") == token &&
               textOf(application, "status") == kApplicationWaiting;
    });
}

std::optional<nlohmann::json> groupDetail(WorldCall& call)
{
    const auto* group = call.world.group(call.field("group_id"));
    if (!group) {
        auto scripted = call.scriptedRefusal();
        return scripted ? scripted : groupUnknown();
    }
    if (groupDissolvedState(*group))
        return groupDissolved();
    auto detail = groupDetailNow(*group, callerPosition(call.world, call.body));
    detail["user_group_relation"] = groupRelation(*group, call.field("token"));
    return succeeded(std::move(detail));
}

// A new group at the chosen place, with the caller as its owner and only member.
std::optional<nlohmann::json> createGroup(WorldCall& call)
{
    const auto* caller = call.caller();
    if (!caller)
        return notSignedIn();
    if (auto scripted = call.scriptedRefusal())
        return scripted;
    const auto name = call.field("group_name");
    if (name.empty() || call.field("photo_key").empty())
        return groupFieldRefused();
    const auto id = call.world.takeId("next_group_id");
    const auto* person = call.world.person(call.field("token"));
    nlohmann::json owner{{"group_member_id", call.world.takeId("next_group_member_id")},
                         {"user_token", call.field("token")},
                         {"nickname", person ? textOf(*person, "nickname") : textOf(*caller, "nickname")},
                         {"avatar", person ? textOf(*person, "avatar") : textOf(*caller, "avatar")},
                         {"gender", person ? textOf(*person, "gender") : ""},
                         {"role", kGroupOwnerRole},
                         {"distance", "0"},
                         {"times", ""},
                         {"is_god", textOf(*caller, "is_god")},
                         {"god_icons", nlohmann::json::array()}};
    nlohmann::json detail{{"id", id},
                          {"name", name},
                          {"group_desc", call.field("group_desc")},
                          {"image", fixtureFileAddress(call.field("photo_key"))},
                          {"poi_name", call.field("poi_name")},
                          {"lat", call.field("lat")},
                          {"lng", call.field("lng")},
                          {"tag", call.field("tag")},
                          {"game_id", call.field("game_id")},
                          {"game_name", ""},
                          {"hx_groupid", "team-" + id},
                          {"group_no", "1" + id},
                          {"create_user", textOf(*caller, "user_id")},
                          {"create_time", serviceTime(call.now)},
                          {"max_member_count", "200"},
                          {"status", "1"},
                          {"is_hidden", "0"},
                          {"is_recommand", "0"},
                          {"permission", "1"},
                          {"distance", "0"},
                          {"activity_count", "0"},
                          {"activitys", nlohmann::json::array()},
                          {"photo_list", nlohmann::json::array()},
                          {"members", nlohmann::json::array({owner})}};
    call.world.put("groups", id) = {{"detail", std::move(detail)}, {"applicants", nlohmann::json::array()}, {"created", true}};
    call.changed = true;
    return std::nullopt; // the fixture's words for it
}

std::optional<nlohmann::json> updateGroupInfo(WorldCall& call)
{
    GroupCall groupCall(call);
    auto* group = groupCall.owned("修改群组信息");
    if (!group)
        return groupCall.refusal;
    const auto name = call.body.find("group_name");
    const auto description = call.body.find("group_desc");
    const bool nameGiven = name != call.body.end();
    const bool descriptionGiven = description != call.body.end();
    if ((nameGiven && (!name->is_string() || name->get<std::string>().empty())) || (descriptionGiven && !description->is_string()))
        return groupFieldRefused();
    auto& detail = (*group)["detail"];
    if (nameGiven)
        detail["name"] = *name;
    if (descriptionGiven)
        detail["group_desc"] = *description;
    return groupCall.changed();
}

std::optional<nlohmann::json> updateGroupAvatar(WorldCall& call)
{
    GroupCall groupCall(call);
    auto* group = groupCall.owned("修改群组头像");
    const auto picture = group ? groupCall.uploadedPicture() : std::nullopt;
    if (!picture)
        return groupCall.refusal;
    (*group)["detail"]["image"] = *picture;
    return groupCall.changed();
}

// The album's new photo, as the settings add it.
std::optional<nlohmann::json> uploadGroupPhoto(WorldCall& call)
{
    GroupCall groupCall(call);
    auto* group = groupCall.owned("上传群组相册");
    const auto picture = group ? groupCall.uploadedPicture() : std::nullopt;
    if (!picture)
        return groupCall.refusal;
    auto& album = (*group)["detail"]["photo_list"];
    if (!album.is_array())
        album = nlohmann::json::array();
    nlohmann::json photo{{"id", call.world.takeId("next_group_photo_id")},
                         {"group_id", call.field("group_id")},
                         {"pic_url", *picture},
                         {"orderno", std::to_string(album.size() + 1)},
                         {"status", "1"},
                         {"user_id", textOf(*call.caller(), "user_id")},
                         {"create_time", serviceTime(call.now)}};
    album.push_back(photo);
    call.changed = true;
    return succeeded(std::move(photo));
}

std::optional<nlohmann::json> deleteGroupPhoto(WorldCall& call)
{
    GroupCall groupCall(call);
    const auto found = groupCall.ownedEntry("photo_list", "id", call.field("photo_id"), refused("8022", "图片已被删除"), "删除群组相册");
    if (!found.group)
        return groupCall.refusal;
    auto& album = (*found.group)["detail"]["photo_list"];
    album.erase(album.begin() + static_cast<std::ptrdiff_t>(found.index));
    return groupCall.changed();
}

std::optional<nlohmann::json> setGroupHidden(WorldCall& call)
{
    GroupCall groupCall(call);
    auto* group = groupCall.owned("隐藏群组");
    if (!group)
        return groupCall.refusal;
    const auto hidden = call.field("is_hidden");
    if (hidden != "0" && hidden != "1")
        return groupFieldRefused();
    (*group)["detail"]["is_hidden"] = hidden;
    return groupCall.changed();
}

std::optional<nlohmann::json> removeGroupMember(WorldCall& call)
{
    GroupCall groupCall(call);
    const auto found = groupCall.ownedEntry("members", "group_member_id", call.field("group_member_id"), refused("8022", "该成员已退出群组"), "移除群成员");
    if (!found.group)
        return groupCall.refusal;
    const auto member = (*found.group)["detail"]["members"][found.index];
    if (textOf(member, "role") == kGroupOwnerRole)
        return refused("8021", "不能移除群主");
    leaveGroupState(*found.group, textOf(member, "user_token"));
    return groupCall.changed();
}

std::optional<nlohmann::json> leaveGroup(WorldCall& call)
{
    GroupCall groupCall(call);
    auto* group = groupCall.open();
    if (!group)
        return groupCall.refusal;
    const auto relation = groupCall.relation(*group);
    if (relation == kGroupOwner)
        return refused("8021", "群主不能退出群组，请先解散群组");
    if (relation == kOutsiderOfGroup)
        return refused("8022", "你不在该群组中");
    leaveGroupState(*group, groupCall.token());
    return groupCall.changed();
}

std::optional<nlohmann::json> dissolveGroup(WorldCall& call)
{
    GroupCall groupCall(call);
    auto* group = groupCall.owned("解散群组");
    if (!group)
        return groupCall.refusal;
    (*group)["dissolved"] = true;
    return groupCall.changed();
}

std::optional<nlohmann::json> joinGroup(WorldCall& call)
{
    GroupCall groupCall(call);
    if (!groupCall.open())
        return groupCall.refusal;
    switch (applyToJoinGroup(call.world, call.field("group_id"), groupCall.token(), call.field("apply_content"), call.now)) {
    case JoinApplication::AlreadyMember: return refused("8020", "你已在该群组中");
    case JoinApplication::AlreadyAsked: return refused("8020", "你已提交过申请，请等待群主审核");
    case JoinApplication::NoGroup: return groupUnknown();
    case JoinApplication::Filed: break;
    }
    return groupCall.changed();
}

// The owner's answer to an application ("agree" "1" accept, "2" refuse), given once. An id no
// application of the world has is left to the fixture (the seed's notices).
std::optional<nlohmann::json> auditJoinApplication(WorldCall& call)
{
    if (auto scripted = call.scriptedRefusal())
        return scripted;
    if (!call.caller())
        return notSignedIn();
    const auto found = findApplication(call.world, call.field("group_member_id"));
    if (!found.group)
        return std::nullopt;
    auto& group = *found.group;
    if (groupDissolvedState(group))
        return groupDissolved();
    if (groupRelation(group, call.field("token")) != kGroupOwner)
        return notGroupOwner("审核入群申请");
    const auto agree = call.field("agree");
    if (agree != "1" && agree != "2")
        return groupFieldRefused();
    auto& application = group["applicants"][found.index];
    if (textOf(application, "status") != kApplicationWaiting)
        return refused("8081", "该申请已处理");
    const bool accepted = agree == "1";
    application["status"] = accepted ? kApplicationAccepted : kApplicationRefused;
    const auto applicant = textOf(application, "user_token");
    const auto name = textOf(group["detail"], "name");
    if (accepted)
        addMember(call.world, group, applicant, call.now);
    addNotice(call.world,
              {applicant, kSystemNotices, kJoinAnswerNotice,
               (accepted ? "群主同意了你加入群「" : "群主拒绝了你加入群「") + name + "」的申请"},
              call.now);
    call.changed = true;
    return succeeded("", "操作成功");
}

// The places of `group`, and how many its members take; no places for a group without a
// "max_member_count", which takes anyone.
struct GroupPlaces {
    std::int64_t places = 0;
    std::int64_t members = 0;
};

GroupPlaces placesOf(const nlohmann::json& group)
{
    const auto detail = groupDetailNow(group);
    return {countFromText(textOf(detail, "max_member_count")), countFromText(textOf(detail, "member_count"))};
}

bool isFull(const nlohmann::json& group)
{
    const auto [places, members] = placesOf(group);
    return places > 0 && members >= places;
}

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

// The invitation whose "invite_id" is `id`: its group and invitee; no group for an id the world
// did not issue.
struct FoundInvitation {
    nlohmann::json* group = nullptr;
    std::string groupId;
    std::string invitee;
};

FoundInvitation findInvitation(WorldState& world, const std::string& id)
{
    for (const auto& [groupId, group] : world.rows("groups").items()) {
        const auto invitations = group.find("invitations");
        if (id.empty() || invitations == group.end() || !invitations->is_object())
            continue;
        for (const auto& [invitee, invitation] : invitations->items())
            if (textOf(invitation, "invite_id") == id)
                return {world.group(groupId), groupId, invitee};
    }
    return {};
}

// The invitee's answer ("agree_status" "1" accepts, "0" refuses), given once. An id the world did
// not issue is left to the fixture (the seed's notices).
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
    if (!listHas(found.group->value("invited", nlohmann::json::array()), found.invitee))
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
    const bool joined = accepted && !groupDissolvedState(*group) && !isFull(*group) && addMember(world, *group, token, now);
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

JoinApplication applyToJoinGroup(WorldState& world, const std::string& groupId, const std::string& token, const std::string& content,
                                 std::time_t now)
{
    auto* group = world.group(groupId);
    const auto* person = world.person(token);
    if (!group || groupDissolvedState(*group) || !person)
        return JoinApplication::NoGroup;
    if (groupRelation(*group, token) != kOutsiderOfGroup)
        return JoinApplication::AlreadyMember;
    if (hasWaitingApplication(*group, token))
        return JoinApplication::AlreadyAsked;
    const auto id = world.takeId("next_group_member_id");
    const auto time = serviceTime(now);
    auto& applications = (*group)["applicants"];
    if (!applications.is_array())
        applications = nlohmann::json::array();
    applications.push_back({{"group_member_id", id}, {"user_token", token}, {"apply_content", content}, {"create_time", time},
                            {"status", kApplicationWaiting}});
    const auto name = textOf((*group)["detail"], "name");
    const nlohmann::json model{{"group_member_id", id},
                               {"create_time", time},
                               {"status", kApplicationWaiting},
                               {"role", "0"},
                               {"user_token", token},
                               {"nickname", textOf(*person, "nickname")},
                               {"avatar", textOf(*person, "avatar")},
                               {"gender", textOf(*person, "gender")},
                               {"birthday", textOf(*person, "birthday")},
                               {"groupname", name},
                               {"apply_content", content},
                               {"play_games", ""}};
    addNotice(world,
              {groupOwner(*group), kSystemNotices, kJoinRequestNotice, textOf(*person, "nickname") + "申请加入群「" + name + "」", "",
               {{"group_apply_model", model}}},
              now);
    return JoinApplication::Filed;
}

std::string groupOwner(const nlohmann::json& group)
{
    for (const auto& member : group.at("detail").value("members", nlohmann::json::array()))
        if (textOf(member, "role") == kGroupOwnerRole)
            return textOf(member, "user_token");
    return {};
}

bool groupDissolvedState(const nlohmann::json& group) { return group.value("dissolved", false); }

nlohmann::json groupDetailNow(const nlohmann::json& group, const std::optional<Position>& from)
{
    auto detail = group.at("detail");
    detail["member_count"] = std::to_string(detail.value("members", nlohmann::json::array()).size());
    const auto at = positionOf(detail);
    if (from && at)
        detail["distance"] = std::to_string(std::lround(metresBetween(*from, *at)));
    return detail;
}

std::string groupRelation(const nlohmann::json& group, const std::string& token)
{
    for (const auto& member : group.at("detail").value("members", nlohmann::json::array()))
        if (!token.empty() && textOf(member, "user_token") == token)
            return textOf(member, "role") == kGroupOwnerRole ? kGroupOwner : kGroupMember;
    return kOutsiderOfGroup;
}

void noteGroupCounters(WorldState& world)
{
    std::int64_t highestGroup = 0;
    std::int64_t highestPhoto = 0;
    std::int64_t highestMember = 0;
    for (const auto& [id, group] : world.rows("groups").items()) {
        highestGroup = std::max(highestGroup, countFromText(id));
        for (const auto& photo : group.at("detail").value("photo_list", nlohmann::json::array()))
            highestPhoto = std::max(highestPhoto, countFromText(textOf(photo, "id")));
        for (const auto& member : group.at("detail").value("members", nlohmann::json::array()))
            highestMember = std::max(highestMember, countFromText(textOf(member, "group_member_id")));
    }
    world.setCounter("next_group_id", highestGroup + 1);
    world.setCounter("next_group_photo_id", highestPhoto + 1);
    world.setCounter("next_group_member_id", highestMember + 1);
    world.setCounter("next_invite_id", kFirstInvitationId);
}

void addGroupMethods(WorldMethodTable& table)
{
    table["GetGroupDetail"] = groupDetail;
    table["CreateGroup"] = createGroup;
    table["UpdateGroupInfo"] = updateGroupInfo;
    table["UpdateGroupAvatar"] = updateGroupAvatar;
    table["UploadGroupPhoto"] = uploadGroupPhoto;
    table["DeleteGroupPhoto"] = deleteGroupPhoto;
    table["SetGroupHiddenStatus"] = setGroupHidden;
    table["GetOutGroupMember"] = removeGroupMember;
    table["LeaveGroup"] = leaveGroup;
    table["DissolveGroup"] = dissolveGroup;
    table["JoinGroup"] = joinGroup;
    table["AuditJoinGroupApply"] = auditJoinApplication;
    table["ApproveJoinGroupInvite"] = answerInvitation;
    table["InviteFriendJoinGroup"] = inviteToGroup;
}

} // namespace devserver
