// Join requests to a group: the owner hears of a request in the system channel and over IM from the
// system notice account, answers it once (accepting lists the applicant among the members and in the
// group's team), and the applicant hears of the answer the same way. A person of the world asks to
// join a group an account made. Invitations likewise: the invited account answers once, and the
// friend who invited hears of it.
#include "devserver/ImWorldSpeaker.h"
#include "devserver/World.h"
#include "devserver/WorldApplicantActor.h"

#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <string_view>

namespace devserver {
namespace {

constexpr const char* kJoinOwner = "3c59dc048e8850243be8079a5c74d079";     // 小鹿, the owner of 周末开黑 (61)
constexpr const char* kJoinMember = "9f86d081884c7d659a2feaa0c55ad015";    // 小柯, a member of it
constexpr const char* kJoinApplicant = "6563b8d8b560b8698303a8dedc7295f6"; // 阿试, an outsider
constexpr const char* kJoinSystemAccount = "0d5e3b1f6a9c4e2b8d7f1a3c5e7b9d2f";
constexpr const char* kJoinCredential = "402816";
// The clock starts after 2024-05-01, the time from which systemNotices asks, so notices written
// during a test fall within its range.
constexpr std::time_t kJoinStart = 1716206400;

class WorldJoinRequestsTest : public kvr::test::PlatformTest {
protected:
    nlohmann::json call(const std::string& method, nlohmann::json body) { return world.answer(method, std::move(body)); }

    /// The system notices of `token` ("GetIncNotify" of the category "notify"), newest first.
    nlohmann::json systemNotices(const std::string& token)
    {
        // The reply is a temporary, so "result" is copied out before it goes. A missing "result"
        // reads as null here and becomes an empty list below, which lets a test check for no
        // notices without a special case.
        const auto result =
            call("GetIncNotify", {{"token", token}, {"notify_category", "notify"}, {"update_time", "2024-05-01 00:00:00"}})["result"];
        return result.is_array() ? result : nlohmann::json::array();
    }

    /// The texts of the system notices that reached `session` over IM since the last look.
    std::vector<std::string> toldNotices(const std::string& session, std::int64_t& seen)
    {
        // `seen` is both the place to read from and the place reached: the caller keeps one per
        // session, starts it at 0 and passes the same variable each time. Two sessions must not
        // share one.
        std::vector<std::string> told;
        for (const auto& event : im.stream(session, seen).value_or(nlohmann::json::array())) {
            // The position moves on before the filter, so skipped events are not read again at the
            // next look.
            seen = event["seq"].get<std::int64_t>();
            // The kind is tested first because a team event has no "message" to look into;
            // swapping the two conditions would read a key that isn't there.
            if (event["kind"] != "message" || event["message"]["from"] != kJoinSystemAccount)
                continue;
            // The content is JSON kept as a string inside the event, so it needs a parse of its
            // own.
            const auto content = nlohmann::json::parse(event["message"]["object"]["content"].get<std::string>());
            EXPECT_EQ(content["type"], 104);
            EXPECT_EQ(content["data"]["is_admin_send"], "1");
            // Type and text are joined into one string, as in "group_apply: 阿试申请加入群「周末开黑」", so one
            // comparison covers both.
            told.push_back(content["data"].value("notify_type", "") + ": " + content["data"].value("msg", ""));
        }
        return told;
    }

    // The group is asked as `token`, so the answer is that person's own standing: "0" for someone
    // outside, "2" once a request or an invitation was accepted.
    std::string relation(const std::string& token)
    {
        return textOf(call("GetGroupDetail", {{"token", token}, {"group_id", "61"}})["result"], "user_group_relation");
    }

    // An `agree` of "1" accepts and "2" refuses; other values such as "3" are turned down with
    // 8020. Only the code is returned, so the effect has to be checked separately, through
    // relation() for instance.
    std::string audit(const std::string& token, const std::string& id, const std::string& agree)
    {
        return textOf(call("AuditJoinGroupApply", {{"token", token}, {"group_member_id", id}, {"agree", agree}}), "code");
    }

    std::time_t now = kJoinStart;
    World world{defaultFixturesFolder(), std::nullopt, false, [this] { return now; }};
    // `im` and `speaker` are both built from `*directory` and `settings`, so these two must stay
    // above them.
    std::unique_ptr<ImDirectory> directory = worldImDirectory(world);
    ImSettings settings{kJoinCredential, {{"system_notice", kJoinSystemAccount}}};
    ImService im{*directory, settings, [this] { return static_cast<double>(now); }};
    ImWorldSpeaker speaker{*directory, im, settings};
};

TEST_F(WorldJoinRequestsTest, TheOwnerHearsOfARequestAnswersItOnceAndTheApplicantJoinsAndHearsOfIt)
{
    const auto owner = im.login(kJoinOwner, kJoinCredential).session;
    const auto applicant = im.login(kJoinApplicant, kJoinCredential).session;
    // Each session has its own position in its own stream, so reading the owner's notices leaves
    // the applicant's unread.
    std::int64_t ownerSeen = 0;
    std::int64_t applicantSeen = 0;
    const auto asked = call("JoinGroup", {{"token", kJoinApplicant}, {"group_id", "61"}, {"apply_content", "想一起开黑"}});
    ASSERT_EQ(textOf(asked, "code"), "8000") << asked;
    // The repeated request carries another text, so the check of "apply_content" further down also
    // proves that the refused call did not overwrite the first one.
    EXPECT_EQ(textOf(call("JoinGroup", {{"token", kJoinApplicant}, {"group_id", "61"}, {"apply_content", "再问一次"}}), "code"), "8020")
        << "one request waits at a time";
    EXPECT_EQ(textOf(call("JoinGroup", {{"token", kJoinMember}, {"group_id", "61"}, {"apply_content", "我"}}), "code"), "8020")
        << "a member does not ask";

    const auto notices = systemNotices(kJoinOwner);
    // Exactly one notice, although JoinGroup was called three times: the two refused calls told
    // the owner nothing.
    ASSERT_EQ(notices.size(), 1U) << notices;
    EXPECT_EQ(notices[0]["notify_type"], "group_apply");
    EXPECT_EQ(notices[0]["context"], "阿试申请加入群「周末开黑」");
    const auto& model = notices[0]["group_apply_model"];
    EXPECT_EQ(model["user_token"], kJoinApplicant);
    EXPECT_EQ(model["nickname"], "阿试");
    EXPECT_EQ(model["groupname"], "周末开黑");
    EXPECT_EQ(model["apply_content"], "想一起开黑");
    EXPECT_EQ(model["status"], "0");
    // The owner learns the id of the request from the notice alone, and audit() needs it for every
    // answer below.
    const auto id = textOf(model, "group_member_id");
    // The notice is already kept by the world; speakDue is what carries it to IM. The clock has
    // not moved since the request, so a notice is due at once.
    speaker.speakDue(now);
    EXPECT_EQ(toldNotices(owner, ownerSeen), std::vector<std::string>{"group_apply: 阿试申请加入群「周末开黑」"});
    // `ownerSeen` is already past the first message, so an empty result means this second run sent
    // no new one.
    speaker.speakDue(now);
    EXPECT_TRUE(toldNotices(owner, ownerSeen).empty()) << "a notice is told once";

    struct Refusal {
        const char* who;
        const char* agree;
        const char* code;
    };
    // All four are tried while the request still waits; once it is answered, the owner gets 8081
    // instead, as shown below. A person who doesn't own the group gets 8021, the owner with an
    // unknown answer 8020, and a token no one has 10001.
    const Refusal refusals[] = {{kJoinMember, "1", "8021"}, {kJoinApplicant, "1", "8021"}, {kJoinOwner, "3", "8020"}, {"no-such-token", "1", "10001"}};
    for (const auto& [who, agree, code] : refusals)
        EXPECT_EQ(audit(who, id, agree), code) << who << " " << agree;
    EXPECT_EQ(relation(kJoinApplicant), "0") << "a refused answer changes nothing";

    EXPECT_EQ(audit(kJoinOwner, id, "1"), "8000");
    EXPECT_EQ(relation(kJoinApplicant), "2");
    const auto team = directory->team("team-61");
    ASSERT_TRUE(team);
    EXPECT_TRUE(team->hasMember(kJoinApplicant)) << "the new member is in the group's team";
    // The second answer is the opposite of the first, so if it took effect the relation would no
    // longer be "2"; repeating "1" would prove nothing.
    EXPECT_EQ(audit(kJoinOwner, id, "2"), "8081") << "a second answer changes nothing";
    EXPECT_EQ(relation(kJoinApplicant), "2");

    const auto answers = systemNotices(kJoinApplicant);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers[0]["context"], "群主同意了你加入群「周末开黑」的申请");
    speaker.speakDue(now);
    // The applicant's stream is read from 0 here, so this also shows that no other system notice
    // reached that session since its login.
    EXPECT_EQ(toldNotices(applicant, applicantSeen), std::vector<std::string>{"group_apply_answer: 群主同意了你加入群「周末开黑」的申请"});
}

TEST_F(WorldJoinRequestsTest, APersonOfTheWorldAsksToJoinAGroupAnAccountMadeOnceAndARefusalLeavesThemOut)
{
    // This actor is driven by hand like the speaker: it acts only when actDue is called with the
    // current time, and its delay of 30 runs from the making of the group.
    WorldApplicantActor applicants{world};
    applicants.setDelay(30);
    // The account that is the applicant elsewhere owns this group, so the requests to join it land
    // in its own notices.
    const auto made = call("CreateGroup", {{"token", kJoinApplicant}, {"group_name", "新人车队"}, {"photo_key", "upload/g.jpg"}});
    ASSERT_EQ(textOf(made, "code"), "8000") << made;
    applicants.actDue(now);
    EXPECT_TRUE(systemNotices(kJoinApplicant).empty()) << "no one asks at once";

    // At exactly 30 seconds the request is due; the run at 0 seconds above left the owner without
    // a notice.
    now += 30;
    applicants.actDue(now);
    const auto notices = systemNotices(kJoinApplicant);
    ASSERT_EQ(notices.size(), 1U) << notices;
    EXPECT_EQ(notices[0]["notify_type"], "group_apply");
    const auto& model = notices[0]["group_apply_model"];
    EXPECT_EQ(model["groupname"], "新人车队");
    // The test doesn't fix who asks. It only requires a nickname, and then builds the expected
    // sentence from that same nickname.
    EXPECT_FALSE(textOf(model, "nickname").empty());
    EXPECT_EQ(notices[0]["context"], textOf(model, "nickname") + "申请加入群「新人车队」");
    // user() finds the accounts that sign in, so an applicant it doesn't find is a person of the
    // world.
    EXPECT_FALSE(world.snapshot().user(textOf(model, "user_token"))) << "someone no one signs in as asks";

    EXPECT_EQ(audit(kJoinApplicant, textOf(model, "group_member_id"), "2"), "8000");
    // The snapshot is kept in a local because the loop walks through its rows; before C++23 a
    // temporary in the middle of the range expression would be gone before the first pass.
    const auto held = world.snapshot();
    for (const auto& [id, group] : held.rows("groups").items()) {
        // The new group is looked up by its name, as its id is not taken from the reply. One
        // member means the account that made it and no one else.
        if (textOf(group["detail"], "name") == "新人车队") {
            EXPECT_EQ(group["detail"]["members"].size(), 1U) << "a refused applicant stays out";
        }
    }
    // The group has room again and its request is closed, yet 600 seconds, twenty times the delay,
    // bring no second applicant: a refusal counts as the group's one request.
    now += 600;
    applicants.actDue(now);
    EXPECT_EQ(systemNotices(kJoinApplicant).size(), 1U) << "the world asks once per group";
    EXPECT_TRUE(systemNotices(kJoinOwner).empty()) << "a group of the seed gets no applicant";
}

TEST_F(WorldJoinRequestsTest, AnInvitedAccountAnswersOnceAndTheFriendWhoInvitedHearsOfIt)
{
    constexpr const char* kJoinInvitedQing = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴
    // Both friends are invited in one call, but each gets an invitation with an id of its own, to
    // be answered separately.
    const auto invited = call("InviteFriendJoinGroup", {{"token", kJoinOwner}, {"group_id", "61"}, {"friend_tokens", {kJoinApplicant, kJoinInvitedQing}}});
    ASSERT_EQ(textOf(invited, "code"), "8000") << invited;
    // The first notice is the newest, so this must be called before anything else is sent to that
    // person. ASSERT can't be used in a lambda that returns a value, so an empty list is reported
    // with EXPECT and gives null.
    const auto invitationOf = [&](const std::string& token) {
        const auto notices = systemNotices(token);
        EXPECT_FALSE(notices.empty()) << token;
        return notices.empty() ? nlohmann::json() : notices[0];
    };
    const auto notice = invitationOf(kJoinApplicant);
    EXPECT_EQ(notice["notify_type"], "invite_join_group");
    EXPECT_EQ(notice["context"], "小鹿邀请您加入群「周末开黑」");
    const auto& model = notice["invite_group_model"];
    EXPECT_EQ(model["group_id"], "61");
    EXPECT_EQ(model["group_name"], "周末开黑");
    EXPECT_EQ(model["nickname"], "小鹿");
    EXPECT_EQ(model["is_group_owner"], "1");
    const auto id = textOf(model, "invite_id");
    // Here "1" accepts and "0" refuses, unlike the answer to a join request, where refusing is
    // "2".
    const auto answer = [&](const std::string& token, const std::string& invitation, const char* agree) {
        return textOf(call("ApproveJoinGroupInvite", {{"token", token}, {"invite_id", invitation}, {"agree_status", agree}}), "code");
    };
    struct Refusal {
        const char* who;
        const char* agree;
        const char* code;
    };
    // The other invited friend is turned down with 8021 too: being invited to the same group
    // doesn't let her answer an invitation issued to someone else. All three run while the
    // invitation waits, so none meets the 8081 of an answered one.
    for (const auto& [who, agree, code] : {Refusal{kJoinMember, "1", "8021"}, Refusal{kJoinInvitedQing, "1", "8021"}, Refusal{kJoinApplicant, "5", "8020"}})
        EXPECT_EQ(answer(who, id, agree), code) << who << " " << agree;
    EXPECT_EQ(relation(kJoinApplicant), "0");

    EXPECT_EQ(answer(kJoinApplicant, id, "1"), "8000");
    EXPECT_EQ(relation(kJoinApplicant), "2");
    // Again the opposite answer is sent, so a change would show in the relation.
    EXPECT_EQ(answer(kJoinApplicant, id, "0"), "8081") << "answered once";
    EXPECT_EQ(relation(kJoinApplicant), "2");
    // Her own id still works after the other friend's invitation was closed, so the two don't
    // affect each other.
    EXPECT_EQ(answer(kJoinInvitedQing, textOf(invitationOf(kJoinInvitedQing)["invite_group_model"], "invite_id"), "0"), "8000");
    EXPECT_EQ(relation(kJoinInvitedQing), "0") << "a refused invitation leaves her out";

    std::vector<std::string> heard;
    for (const auto& kept : systemNotices(kJoinOwner))
        heard.push_back(textOf(kept, "context"));
    // The newest comes first, so her refusal, given last, leads. Both answers fall in the same
    // second, as the clock never moved, so the order is that of writing. The inner parentheses
    // keep the macro from splitting the list at its comma.
    EXPECT_EQ(heard, (std::vector<std::string>{"阿晴拒绝了你的邀请，没有加入群「周末开黑」", "阿试接受了你的邀请，加入了群「周末开黑」"}));
}

TEST_F(WorldJoinRequestsTest, TheSeedsInvitationsAndJoinRequestsAnswerAsNewOnesDo)
{
    // 小柯 is invited into 周日台球 (401) by its owner 小鹿 (701), after 阿凯's invitation (702);
    // he took 小鹿's invitation into 台球夜场 (700) long ago. He owns 夜猫子车队, where 杰仔's request
    // (9501) waits and 七七's (9502) was answered.
    struct Answer {
        const char* what;
        const char* method;
        const char* token;
        const char* id;
        const char* agree;
        const char* code;
    };
    // The rows run from top to bottom on one world and lean on each other: 701 is tried by the
    // wrong person, then accepted, then tried again, giving 8021, 8000 and 8081. Request 9501 goes
    // the same way with a refusal. The codes mean the same for both methods: 8021 for someone
    // else's, 8081 for one no longer open, 8001 for an unknown id.
    const Answer answers[] = {
        {"another's invitation", "ApproveJoinGroupInvite", kJoinOwner, "701", "1", "8021"},
        {"an invitation a later one replaced", "ApproveJoinGroupInvite", kJoinMember, "702", "1", "8081"},
        {"an invitation answered long ago", "ApproveJoinGroupInvite", kJoinMember, "700", "1", "8081"},
        {"the waiting invitation", "ApproveJoinGroupInvite", kJoinMember, "701", "1", "8000"},
        {"that invitation again", "ApproveJoinGroupInvite", kJoinMember, "701", "0", "8081"},
        {"an invitation no one issued", "ApproveJoinGroupInvite", kJoinMember, "999", "1", "8001"},
        {"a request to another's group", "AuditJoinGroupApply", kJoinOwner, "9501", "2", "8021"},
        {"a request answered before", "AuditJoinGroupApply", kJoinMember, "9502", "1", "8081"},
        {"the waiting request", "AuditJoinGroupApply", kJoinMember, "9501", "2", "8000"},
        {"that request again", "AuditJoinGroupApply", kJoinMember, "9501", "1", "8081"},
        {"a request no one made", "AuditJoinGroupApply", kJoinMember, "9999", "1", "8001"},
    };
    for (const auto& [what, method, token, id, agree, code] : answers) {
        // The two methods name their id and answer fields differently, so the row's method picks
        // the names. string_view compares the characters, where == on two `const char*` would
        // compare addresses.
        const bool invitation = std::string_view(method) == "ApproveJoinGroupInvite";
        const auto reply = call(method, {{"token", token},
                                         {invitation ? "invite_id" : "group_member_id", id},
                                         {invitation ? "agree_status" : "agree", agree}});
        EXPECT_EQ(textOf(reply, "code"), code) << what << "\n" << reply;
    }
    // relation() is bound to group 61, so this one takes the group as well.
    const auto relationTo = [&](const std::string& token, const std::string& group) {
        return textOf(call("GetGroupDetail", {{"token", token}, {"group_id", group}})["result"], "user_group_relation");
    };
    EXPECT_EQ(relationTo(kJoinMember, "401"), "2") << "the accepted invitation made him a member";
    EXPECT_EQ(relationTo("5303", "g-8802"), "0") << "the refused request leaves 杰仔 out";
    const auto toOwner = systemNotices(kJoinOwner);
    ASSERT_FALSE(toOwner.empty());
    // The wrong person's try and the repeated answers came before or after the acceptance without
    // adding a newer notice for the owner.
    EXPECT_EQ(toOwner[0]["context"], "小柯接受了你的邀请，加入了群「周日台球」") << "the owner who invited hears of it";

    // JoinGroup gives one code, 8020, both for a request that waits and for a member who asks, so
    // the message is compared to tell which rule applied.
    const auto asked = call("JoinGroup", {{"token", kJoinMember}, {"group_id", "64"}, {"apply_content", "再问一次"}});
    EXPECT_EQ(textOf(asked, "msg"), "你已提交过申请，请等待群主审核") << "his request to 电影夜 waits";
    const auto full = call("InviteFriendJoinGroup", {{"token", kJoinMember}, {"group_id", "63"}, {"friend_tokens", {kJoinApplicant}}});
    EXPECT_EQ(textOf(full, "msg"), "群成员已满，无法邀请") << "猫奴联盟 is full";
}

} // namespace
} // namespace devserver
