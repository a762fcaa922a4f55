// The groups of the world: their detail, their making, their owners' changes and their members'
// leaving; join requests and invitations are WorldJoinRequests.cpp's and WorldGroupInvitations.cpp's.
#include "devserver/WorldGroups.h"

#include "WorldGroupCall.h"
#include "devserver/TextRules.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldPlaces.h"

#include <algorithm>
#include <cmath>

namespace devserver {
namespace groups {

nlohmann::json groupUnknown() { return refused("8082", "该群组不存在"); }
// Shares code 8082 with an unknown group, so the message alone tells the two cases apart.
nlohmann::json groupDissolved() { return refused("8082", "该群组已解散"); }
nlohmann::json groupFieldRefused() { return refused("8020", "参数错误"); }
// `act` finishes the sentence of the message, so it has to be a bare verb phrase such as the
// "解散群组" that dissolveGroup names.
nlohmann::json notGroupOwner(const std::string& act) { return refused("8021", "只有群主可以" + act); }

// Finds the group whose detail holds the entry `id` in `list`, together with the entry's position
// there. The index narrows the search to candidate groups, then each candidate's list is read
// again to get the position. The result may be a group that `token` does not own, so ownership
// still has to be checked; an empty id or no match gives a result without a group.
GroupEntry findGroupEntry(WorldState& world, const char* list, const char* key, const std::string& id, const std::string& token)
{
    GroupEntry found;
    if (id.empty())
        return found;
    for (const auto& groupId : world.idsBy(WorldIndex::GroupsByEntry, groupEntryKey(list, id))) {
        const auto& group = *world.row("groups", groupId);
        const auto& detail = group.at("detail");
        const auto entries = detail.find(list);
        // Dissolving leaves a group's rows and index keys in place, so dissolved groups have to be
        // passed over here.
        if (groupDissolvedState(group) || entries == detail.end() || !entries->is_array())
            continue;
        for (std::size_t index = 0; index < entries->size(); ++index) {
            if (textOf((*entries)[index], key) != id)
                continue;
            // An id may turn up in several groups. A group owned by `token` wins at once, wherever
            // it comes in the order of candidates.
            if (groupRelation(group, token) == kGroupOwner)
                return {world.group(groupId), index};
            // The first match is kept as the fallback while the search for an owned group goes on.
            if (!found.group)
                found = {world.group(groupId), index};
        }
    }
    return found;
}

bool isListedMember(const nlohmann::json& detail, const std::string& token)
{
    // value() returns a copy, and binding it to a const reference keeps that copy alive until the
    // function ends.
    const auto& members = detail.value("members", nlohmann::json::array());
    return std::any_of(members.begin(), members.end(), [&token](const nlohmann::json& member) { return textOf(member, "user_token") == token; });
}

namespace {

// A member row of a group: who is a member under which membership id, in which role; what the
// member's listing shows of them is their people row's.
nlohmann::json memberRow(const std::string& memberId, const std::string& token, const char* role)
{
    return {{"group_member_id", memberId}, {"user_token", token}, {"role", role}};
}

} // namespace

// Returns false, leaving the group as it was, when the token belongs to no person or is already
// listed. The new membership id is taken after those checks, so a turned-down call uses up no
// number.
bool addMember(WorldState& world, nlohmann::json& group, const std::string& token)
{
    auto& detail = group["detail"];
    if (!world.person(token) || isListedMember(detail, token))
        return false;
    detail["members"].push_back(memberRow(world.takeId("next_group_member_id"), token, kGroupMemberRole));
    return true;
}

// Reads both numbers from groupDetailNow, where the member count is worked out from the list; a
// "member_count" stored in the detail is overwritten there and has no say.
GroupPlaces placesOf(const nlohmann::json& group)
{
    const auto detail = groupDetailNow(group);
    return {countFromText(textOf(detail, "max_member_count")), countFromText(textOf(detail, "member_count"))};
}

// A maximum of 0 means no limit. With a maximum of 200, a group of 199 still has room and one of
// 200 is full.
bool isFull(const nlohmann::json& group)
{
    const auto [places, members] = placesOf(group);
    return places > 0 && members >= places;
}

} // namespace groups

namespace {

using namespace groups;

// The refusal of a group's name or description (each when given) that its field does not hold.
std::optional<nlohmann::json> refusalOfGroupTexts(const std::optional<std::string>& name, const std::optional<std::string>& description)
{
    // The name is judged first, so when both texts are bad the answer is about the name.
    if (auto refusal = name ? refusalOfText(*name, textrules::kGroupName) : std::nullopt)
        return refusal;
    return description ? refusalOfText(*description, textrules::kGroupDescription) : std::nullopt;
}

// `token` leaves the group: out of its members, an outsider from then on.
void leaveGroupState(nlohmann::json& group, const std::string& token)
{
    auto& members = group["detail"]["members"];
    // Erases every row with this token, not just the first, and does nothing when there is none.
    // The array check matters because operator[] above creates a null where the group had no
    // member list.
    if (members.is_array())
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [&token](const nlohmann::json& member) { return textOf(member, "user_token") == token; }),
                      members.end());
}

// Whether a live group of the world is called `name`: every group has a name of its own.
bool groupNamed(const WorldState& world, const std::string& name)
{
    // The index still lists dissolved groups under their names; filtering them out here is what
    // frees a name for use again.
    const auto named = world.idsBy(WorldIndex::GroupsByName, name);
    return std::any_of(named.begin(), named.end(), [&world](const std::string& id) { return !groupDissolvedState(*world.group(id)); });
}

// The members of `group` as its detail lists them to `viewer` on `now`: each member row with the
// facts of the member's people row.
nlohmann::json membersShown(const WorldState& world, const nlohmann::json& group, const std::string& viewer, std::time_t now)
{
    auto members = nlohmann::json::array();
    for (const auto& member : listOf(group.at("detail"), "members")) {
        // A member for whom personRow gives nothing is left out of the listing, though
        // groupMemberCount still counts the row. "member_count" can therefore be higher than the
        // number of members shown.
        auto shown = personRow(world, textOf(member, "user_token"), viewer, now);
        if (!shown)
            continue;
        (*shown)["role"] = textOf(member, "role");
        (*shown)["group_member_id"] = textOf(member, "group_member_id");
        members.push_back(std::move(*shown));
    }
    return members;
}

// Builds the answer on the copy that groupDetailNow returns, so the listing and relation added
// below stay out of the stored group.
std::optional<nlohmann::json> groupDetail(WorldCall& call)
{
    const auto* group = call.world.group(call.field("group_id"));
    if (!group)
        return groupUnknown();
    if (groupDissolvedState(*group))
        return groupDissolved();
    auto detail = groupDetailNow(*group, callerPosition(call.world, call.body));
    // Replaces the bare member rows of the copy with the full listing as this caller sees it.
    detail["members"] = membersShown(call.world, *group, call.field("token"), call.now);
    detail["user_group_relation"] = groupRelation(*group, call.field("token"));
    return succeeded(std::move(detail));
}

// A new group at the chosen place, with the caller as its owner and only member.
std::optional<nlohmann::json> createGroup(WorldCall& call)
{
    const auto* caller = call.caller();
    if (!caller)
        return notSignedIn();
    // A scripted refusal comes after the sign-in check but before the fields are looked at, so it
    // answers even a call whose fields are bad.
    if (auto scripted = call.scriptedRefusal())
        return scripted;
    const auto name = call.field("group_name");
    // A name and a picture are required. The description, place, tag and game go into the detail
    // as given, without a check for emptiness.
    if (name.empty() || call.field("photo_key").empty())
        return groupFieldRefused();
    if (auto refusal = refusalOfGroupTexts(name, call.field("group_desc")))
        return refusal;
    if (groupNamed(call.world, name))
        return refused("8081", "这个群组名称已经有人用了");
    // Both ids are taken once every refusal is behind, so a refused creation leaves the counters
    // alone.
    const auto id = call.world.takeId("next_group_id");
    const auto owner = memberRow(call.world.takeId("next_group_member_id"), call.field("token"), kGroupOwnerRole);
    // The chat team and the group number derive from the id: id "57" gives "team-57" and "157". No
    // member or activity count is stored, because groupDetailNow works them out on each reading.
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
                          {"activitys", nlohmann::json::array()},
                          {"photo_list", nlohmann::json::array()},
                          {"members", nlohmann::json::array({owner})}};
    call.world.put("groups", id) = {{"detail", std::move(detail)}, {"applicants", nlohmann::json::array()}, {"created", true}};
    // No GroupCall is used here, so the change has to be flagged by hand.
    call.changed = true;
    return std::nullopt; // the fixture's words for it
}

// Changes just the fields that the body contains. An absent field keeps its value, an empty name
// is refused, and an empty description passes this method's own check.
std::optional<nlohmann::json> updateGroupInfo(WorldCall& call)
{
    GroupCall groupCall(call);
    // When owned() gives null, the answer to send is waiting in groupCall.refusal; the other owner
    // methods below rely on the same pairing.
    auto* group = groupCall.owned("修改群组信息");
    if (!group)
        return groupCall.refusal;
    const auto name = call.body.find("group_name");
    const auto description = call.body.find("group_desc");
    const bool nameGiven = name != call.body.end();
    const bool descriptionGiven = description != call.body.end();
    // Types are checked before get<std::string>() is used further down, since that call throws on
    // a value that is not a string.
    if ((nameGiven && (!name->is_string() || name->get<std::string>().empty())) || (descriptionGiven && !description->is_string()))
        return groupFieldRefused();
    if (auto refusal = refusalOfGroupTexts(nameGiven ? std::optional(name->get<std::string>()) : std::nullopt,
                                           descriptionGiven ? std::optional(description->get<std::string>()) : std::nullopt))
        return refusal;
    // Writing starts after both fields have passed, so a good name sent with a bad description
    // changes nothing.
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
    // The picture is asked for only once the group is granted. Either failure leaves `picture`
    // empty, so the single check below covers both and returns the refusal that was recorded.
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
    // operator[] yields a null where the detail has no album yet, and the size and push_back below
    // need an array.
    auto& album = (*group)["detail"]["photo_list"];
    if (!album.is_array())
        album = nlohmann::json::array();
    // "orderno" counts from 1 and is taken before the photo is added: an album of three gives the
    // new one "4".
    nlohmann::json photo{{"id", call.world.takeId("next_group_photo_id")},
                         {"group_id", call.field("group_id")},
                         {"pic_url", *picture},
                         {"orderno", std::to_string(album.size() + 1)},
                         {"status", "1"},
                         {"user_id", textOf(*call.caller(), "user_id")},
                         {"create_time", serviceTime(call.now)}};
    // Copied rather than moved, because the same photo is returned as the answer below.
    album.push_back(photo);
    call.changed = true;
    return succeeded(std::move(photo));
}

std::optional<nlohmann::json> deleteGroupPhoto(WorldCall& call)
{
    GroupCall groupCall(call);
    // The photo is looked up by its own id, and the group comes from that match rather than from a
    // "group_id" field.
    const auto found = groupCall.ownedEntry("photo_list", "id", call.field("photo_id"), refused("8022", "图片已被删除"), "删除群组相册");
    if (!found.group)
        return groupCall.refusal;
    auto& album = (*found.group)["detail"]["photo_list"];
    // The index came from the lookup above and holds only while the album is unchanged, so nothing
    // may add or remove photos in between.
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
    // Accepts exactly "0" and "1", and the flag is stored as that text. Anything else, the empty
    // text included, is refused.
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
    // This is a copy of the row, so it stays readable after leaveGroupState takes the original out
    // of the array.
    const auto member = (*found.group)["detail"]["members"][found.index];
    // The owner's row cannot be removed, not even by the owner, so the group does not lose its
    // owner this way.
    if (textOf(member, "role") == kGroupOwnerRole)
        return refused("8021", "不能移除群主");
    // Removal goes by token and not by the found index, so any further row of the same member goes
    // too.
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
    // An owner may not walk out and has to dissolve the group instead; otherwise the group would
    // be left with nobody to pass the owner checks.
    if (relation == kGroupOwner)
        return refused("8021", "群主不能退出群组，请先解散群组");
    if (relation == kOutsiderOfGroup)
        return refused("8022", "你不在该群组中");
    leaveGroupState(*group, groupCall.token());
    return groupCall.changed();
}

// Sets a flag and keeps the row with its members and name. Code that walks groups must therefore
// ask groupDissolvedState, as findGroupEntry and groupNamed do.
std::optional<nlohmann::json> dissolveGroup(WorldCall& call)
{
    GroupCall groupCall(call);
    auto* group = groupCall.owned("解散群组");
    if (!group)
        return groupCall.refusal;
    (*group)["dissolved"] = true;
    return groupCall.changed();
}

} // namespace

// Gives the token of the first member row in the owner role, or an empty text when no row has it.
std::string groupOwner(const nlohmann::json& group)
{
    for (const auto& member : group.at("detail").value("members", nlohmann::json::array()))
        if (textOf(member, "role") == kGroupOwnerRole)
            return textOf(member, "user_token");
    return {};
}

// A missing flag means the group is live; createGroup writes none.
bool groupDissolvedState(const nlohmann::json& group) { return group.value("dissolved", false); }

// Returns a copy of the detail with its counts taken from the lists as they stand, so stored
// counts cannot go stale in an answer.
nlohmann::json groupDetailNow(const nlohmann::json& group, const std::optional<Position>& from)
{
    auto detail = group.at("detail");
    detail["member_count"] = std::to_string(groupMemberCount(group));
    detail["activity_count"] = std::to_string(groupActivityCount(group));
    const auto at = positionOf(detail);
    // The distance is replaced only when both positions are known; otherwise the stored text
    // stays, such as the "0" of a new group. Metres are rounded to whole numbers, so 1234.6
    // becomes "1235".
    if (from && at)
        detail["distance"] = std::to_string(std::lround(metresBetween(*from, *at)));
    return detail;
}

std::size_t groupMemberCount(const nlohmann::json& group) { return listOf(group.at("detail"), "members").size(); }

std::size_t groupActivityCount(const nlohmann::json& group) { return listOf(group.at("detail"), "activitys").size(); }

// Translates the role in the member row into the relation reported to callers. The first row with
// the token decides, and any role other than the owner's counts as plain membership.
std::string groupRelation(const nlohmann::json& group, const std::string& token)
{
    // Without this check an empty token would match a member row whose own token reads as empty.
    if (token.empty())
        return kOutsiderOfGroup;
    for (const auto& member : listOf(group.at("detail"), "members"))
        if (textOf(member, "user_token") == token)
            return textOf(member, "role") == kGroupOwnerRole ? kGroupOwner : kGroupMember;
    return kOutsiderOfGroup;
}

// Sets the counters just past the highest ids in use, so that takeId hands out numbers no row has.
// Groups "3" and "12" make the next group id 13, and a world without groups starts at 1. Ids are
// compared as numbers, since as text "3" would sort after "12".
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
        // A join request waits under a member id of its own.
        for (const auto& application : group.value("applicants", nlohmann::json::array()))
            highestMember = std::max(highestMember, countFromText(textOf(application, "group_member_id")));
    }
    world.setCounter("next_group_id", highestGroup + 1);
    world.setCounter("next_group_photo_id", highestPhoto + 1);
    world.setCounter("next_group_member_id", highestMember + 1);
    // Invitation ids start from a fixed number and are not derived from the rows.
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
    // Takes a member out at the owner's request; a member's own departure is "LeaveGroup".
    table["GetOutGroupMember"] = removeGroupMember;
    table["LeaveGroup"] = leaveGroup;
    table["DissolveGroup"] = dissolveGroup;
    // Join requests and invitations enter their methods into the same table, so a name used twice
    // would replace the earlier entry.
    addJoinRequestMethods(table);
    addInvitationMethods(table);
}

} // namespace devserver
