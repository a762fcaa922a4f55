// Join requests: an outsider asks to join a live group ("JoinGroup"), its owner hears of it and
// answers once ("AuditJoinGroupApply"), and the applicant hears of the answer, in the system channel.
#include "devserver/WorldGroups.h"

#include "WorldGroupCall.h"
#include "devserver/WorldNotices.h"

#include <algorithm>

namespace devserver {
namespace {

using namespace groups;

// An application to join a group ("applicants"): waiting, then accepted or refused by its owner, as
// the owner's notice reads the answer.
constexpr const char* kApplicationWaiting = "0";
constexpr const char* kApplicationAccepted = "1001";
constexpr const char* kApplicationRefused = "1002";
// The system notices of a join request (to the owner) and of its answer (to the applicant).
constexpr const char* kJoinRequestNotice = "group_apply";
constexpr const char* kJoinAnswerNotice = "group_apply_answer";

// The application whose "group_member_id" is `id`, in whichever group keeps it.
GroupEntry findApplication(WorldState& world, const std::string& id)
{
    if (id.empty())
        return {};
    for (const auto& groupId : world.idsBy(WorldIndex::GroupsByEntry, groupEntryKey("applicants", id))) {
        const auto& applications = world.row("groups", groupId)->value("applicants", nlohmann::json::array());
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

// The owner's answer to an application ("agree" "1" accept, "2" refuse), given once. A full group
// takes no one more: accepting then is refused and the application waits for a free place. An id
// no application of the world has gets the fixture's refusal.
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
    if (accepted && isFull(group))
        return refused("8020", "群成员已满，无法加入");
    application["status"] = accepted ? kApplicationAccepted : kApplicationRefused;
    const auto applicant = textOf(application, "user_token");
    const auto name = textOf(group["detail"], "name");
    if (accepted)
        addMember(call.world, group, applicant);
    addNotice(call.world,
              {applicant, kSystemNotices, kJoinAnswerNotice,
               (accepted ? "群主同意了你加入群「" : "群主拒绝了你加入群「") + name + "」的申请"},
              call.now);
    call.changed = true;
    return succeeded("", "操作成功");
}

} // namespace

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

namespace groups {

void addJoinRequestMethods(WorldMethodTable& table)
{
    table["JoinGroup"] = joinGroup;
    table["AuditJoinGroupApply"] = auditJoinApplication;
}

} // namespace groups
} // namespace devserver
