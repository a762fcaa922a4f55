// The IM side of the stand-in service, as a client meets it over HTTP: logins, the stream, sends
// between the world's people and into its groups' teams, and what the service refuses.
#include "devserver/DevServer.h"

#include "support/PlatformTest.h"
#include "tools/devserver/ServiceSession.h"
#include "tools/devserver/SignedCall.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>

namespace devserver {
namespace {

// The service is started with this secret and call() hands the same one to the signing helper; if
// the two differed, the signed LeaveGroup call could not be expected to succeed.
constexpr const char* kSecret = "0123456789abcdefghijklmnopqrstuvwxyz";
// The shared credential logs in the people the world plays, such as kStranger. An account holder
// such as kBuyer is refused with it (302) and needs a session of his own.
constexpr const char* kCredential = "402816";
// Configured below as the service's own "order_request" account. It can write to people through
// ImService::speak and notify, but a login under it gets 404.
constexpr const char* kOrderRequest = "93b70f901109beba5f7a030062a74663";
// 小柯, who signs in with 13800138000: by the seed the owner of 周末开黑 (team-61) and a member of
// 猫奴联盟 (team-63).
constexpr const char* kBuyer = "9f86d081884c7d659a2feaa0c55ad015";
// A member of both groups.
constexpr const char* kMember = "5402";
// 小林, in none of the groups.
constexpr const char* kStranger = "5304";
// The IM id of a group's team is "team-" and the group's id: leaving group "63" through the
// service's endpoint removes "team-63" from the stream.
constexpr const char* kTeam = "team-61";
constexpr const char* kOtherTeam = "team-63";

// Each test gets a service of its own, started in memory by SetUp() and reached over HTTP on the
// local machine. login() gives the session that send(), events() and the helpers built on them
// pass along, while call() goes to the signed endpoint beside the IM paths. A test of restarts
// calls startTheService(true), first to replace the service in memory and then for each later
// start on the same file. The tests log in anew after each of these starts.
class ImServiceTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        // The base comes first: it makes the data root that a service on the state file writes to.
        PlatformTest::SetUp();
        startTheService();
    }

    /// Starts the service (again), its world in memory or, `onTheStateFile`, kept in the data root's
    /// state file, where it hands out at the start what the world's conversations hold.
    void startTheService(bool onTheStateFile = false)
    {
        // Both go before anything new is made, the client ahead of the server it talks to.
        // Assigning a new server straight away would construct it while the old one was still
        // alive, so two services would briefly share one state file.
        client.reset();
        server.reset();
        Options options;
        options.signatureSecret = kSecret;
        options.im.credential = kCredential;
        options.im.systemAccounts = {{"order_request", kOrderRequest}};
        // The path stays the same for the whole test, so each further start finds the world the
        // last one left. Without this branch no history is handed out, and a reader's messages are
        // just those the test sent.
        if (onTheStateFile) {
            options.state = dataRoot() / "world.sqlite";
            options.imHistory = true;
        }
        server = std::make_unique<DevServer>(options);
        // start() returns the port to connect to, so the client can only be made once the server
        // runs.
        client = std::make_unique<httplib::Client>("127.0.0.1", server->start());
    }

    // Posts the fields as a multipart form and returns the decoded answer. The IM paths report a
    // refusal in the body's "code" and still answer HTTP 200, so any other status fails the test
    // here. With no reply at all the result is null, and reading it with value() throws, which
    // ends the test.
    nlohmann::json post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields)
    {
        httplib::MultipartFormDataItems form;
        // The two empty strings are the file name and content type, which makes each item a plain
        // field and not a file.
        for (const auto& [name, value] : fields)
            form.push_back({name, value, "", ""});
        const auto reply = client->Post(path, form);
        EXPECT_TRUE(reply && reply->status == 200) << path << " " << (reply ? reply->status : -1) << " " << httplib::to_string(reply.error());
        return reply ? nlohmann::json::parse(reply->body) : nlohmann::json();
    }

    /// The session of `account`, logged in.
    std::string login(const std::string& account)
    {
        // The helper picks the credential to suit the account: a signed-in session for an account
        // holder, the shared one for a person the world plays. A refusal is reported with EXPECT
        // because ASSERT cannot be used in a function that returns a value; the session is then
        // empty.
        const auto reply = post("/im/login", {{"account", account}, {"credential", test::imCredentialOf(*server, account, kCredential)}});
        EXPECT_EQ(reply.value("code", 0), 200) << account;
        return reply.value("session", "");
    }

    // Returns the service's code for the message, or 0 when the answer carries none. The message
    // travels as JSON text inside one form field.
    int send(const std::string& session, const nlohmann::json& message)
    {
        return post("/im/send", {{"session", session}, {"message", message.dump()}}).value("code", 0);
    }

    // Gives the events numbered above `after`. Passing the last "seq" seen also tells the service
    // that everything up to it was taken, and it drops those events; reading from 0 takes nothing,
    // so within one run it can be repeated with the same result. A refused call has no "events"
    // and gives null, which loops treat as empty.
    nlohmann::json events(const std::string& session, std::int64_t after = 0)
    {
        return post("/im/stream", {{"session", session}, {"after", std::to_string(after)}})["events"];
    }

    /// The messages among `session`'s events.
    std::vector<nlohmann::json> messages(const std::string& session)
    {
        std::vector<nlohmann::json> found;
        for (const auto& event : events(session))
            if (event["kind"] == "message")
                found.push_back(event["message"]);
        return found;
    }

    /// The team ids of the events of `kind` ("team", "team-removed") in `session`'s stream after `after`.
    std::vector<std::string> teamEvents(const std::string& session, const std::string& kind, std::int64_t after = 0)
    {
        std::vector<std::string> teams;
        // A "team" event carries the team's whole record with the id inside, a "team-removed"
        // event just the id.
        for (const auto& event : events(session, after))
            if (event["kind"] == kind)
                teams.push_back(kind == "team" ? event["team"]["id"].get<std::string>() : event["team"].get<std::string>());
        return teams;
    }

    // A session type of 0 addresses a person and 1 a team. No "id" is set, so the service gives
    // the message one; tests of resending add their own.
    static nlohmann::json text(const std::string& to, const std::string& words, int sessionType = 0)
    {
        return {{"type", 0}, {"session", {{"id", to}, {"type", sessionType}}}, {"text", words}};
    }

    /// A call of the service's endpoint, signed as the client signs it.
    nlohmann::json call(const std::string& method, nlohmann::json body)
    {
        // Tests name the account by its seed token; the endpoint wants the token of a signed-in
        // session, so it is exchanged before the call is signed.
        if (body.contains("token"))
            body["token"] = test::signedInTokenOf(*server, textOf(body, "token"));
        // Unlike post(), this checks no HTTP status: the caller compares the "code", and no reply
        // comes back as null.
        const auto reply = test::signedCall(*client, kSecret, method, body);
        return reply ? nlohmann::json::parse(reply->body) : nlohmann::json();
    }

    std::unique_ptr<DevServer> server;
    std::unique_ptr<httplib::Client> client;
};

// A wrong credential for an account that can log in gets 302, while an account with no login gets
// 404 even with the shared credential.
TEST_F(ImServiceTest, OnlyTheWorldsPeopleLogInAndOnlyWithTheirCredential)
{
    struct Case {
        std::string account;
        std::string credential;
        int code;
    };
    // An account holder logs in with a session he signed in with, never with the credential every
    // client knows or another's session; a person the world plays with that credential.
    const auto session = test::serviceSessionOf(*server, kBuyer);
    // A valid session, but of another account: it shows that the service compares whose session it
    // is and not merely whether it exists.
    const auto othersSession = test::serviceSessionOf(*server, "1679091c5a880faf6fb5e6087eb1b2dc");
    const Case cases[] = {
        {kBuyer, session, 200},       {kStranger, kCredential, 200}, {kBuyer, kCredential, 302},
        {kBuyer, othersSession, 302}, {kBuyer, kBuyer, 302},         {kBuyer, "000000", 302},
        {kBuyer, "", 302},            {"no-such-person", kCredential, 404},
        {kOrderRequest, kCredential, 404}, // the service's own accounts have no client
        {"", kCredential, 404},
    };
    for (const auto& c : cases) {
        const auto reply = post("/im/login", {{"account", c.account}, {"credential", c.credential}});
        EXPECT_EQ(reply.value("code", 0), c.code) << c.account << " " << c.credential;
        EXPECT_EQ(reply.contains("session"), c.code == 200) << c.account;
    }
    // A session the service never gave out is answered like a wrong credential, 302, for reading
    // as well as for sending.
    EXPECT_EQ(post("/im/stream", {{"session", "made-up"}, {"after", "0"}}).value("code", 0), 302);
    EXPECT_EQ(send("made-up", text(kStranger, "hi")), 302);
}

TEST_F(ImServiceTest, WhatIsSentToAnAccountThatIsAwayArrivesAtItsNextLoginFromItsSenderOnce)
{
    // Only the sender logs in here. The reader's login comes after both sends, so the messages
    // have to wait for him.
    const auto buyer = login(kBuyer);
    auto forged = text(kStranger, "在吗");
    forged["from"] = kMember; // the sender is the session's account, whatever the message says
    forged["id"] = "m-1";
    forged["ext"] = {{"name", "小柯"}};
    ASSERT_EQ(send(buyer, forged), 200);
    ASSERT_EQ(send(buyer, text(kStranger, "今晚\x01一起\u202e上分")), 200);

    const auto stranger = login(kStranger);
    const auto arrived = messages(stranger);
    ASSERT_EQ(arrived.size(), 2U);
    EXPECT_EQ(arrived[0]["from"], kBuyer);
    // The reader sees the conversation under the other party's account: what was addressed to
    // kStranger arrives in the session of kBuyer.
    EXPECT_EQ(arrived[0]["session"], (nlohmann::json{{"id", kBuyer}, {"type", 0}}));
    EXPECT_EQ(arrived[0]["id"], "m-1");
    EXPECT_EQ(arrived[0]["ext"]["name"], "小柯");
    EXPECT_EQ(arrived[1]["text"], "今晚\x01一起\u202e上分");
    EXPECT_FALSE(arrived[1]["id"].get<std::string>().empty());

    // What the client took is not handed over again; what came later is.
    const auto last = events(stranger).back()["seq"].get<std::int64_t>();
    // Asking from `last` acknowledges the first two messages, which is why the final read from 0
    // finds one event and not three.
    EXPECT_TRUE(events(stranger, last).empty());
    ASSERT_EQ(send(buyer, text(kStranger, "还在吗")), 200);
    const auto later = events(stranger, last);
    ASSERT_EQ(later.size(), 1U);
    EXPECT_EQ(later[0]["message"]["text"], "还在吗");
    EXPECT_TRUE(events(stranger).size() == 1U) << "what was taken is dropped from the stream";
}

TEST_F(ImServiceTest, WhatWasSentReachesItsReaderOnceAcrossTheStartsOfAServiceOnTheSameStateFile)
{
    startTheService(true);
    const auto stranger = login(kStranger);
    auto first = text(kBuyer, "今晚一起上分吗");
    first["id"] = "m-restart-1";
    ASSERT_EQ(send(stranger, first), 200);
    ASSERT_EQ(send(stranger, text(kBuyer, "八点老地方")), 200);
    ASSERT_EQ(send(stranger, text("no-such-person", "在吗")), 404);
    // Logs in again on each use, since the service is restarted between uses, and keeps only what
    // kStranger wrote, leaving out the rest of the seed's history.
    const auto textsFromTheStranger = [this](const std::string& reader) {
        std::vector<std::string> texts;
        for (const auto& message : messages(login(reader)))
            if (message["from"] == kStranger)
                texts.push_back(message.value("text", ""));
        return texts;
    };
    startTheService(true);
    EXPECT_EQ(textsFromTheStranger(kBuyer), (std::vector<std::string>{"在吗？今晚一起上分", "今晚一起上分吗", "八点老地方"}))
        << "the seed's message and the two sent, each once";
    // A sender gets his own side of the seed's conversation but not the two messages he sent in
    // the earlier run.
    EXPECT_EQ(textsFromTheStranger(kStranger), std::vector<std::string>{"在吗？今晚一起上分"}) << "his own of the seed; his client holds what it sent";

    // What the reader's client was handed is not handed again; what came while he was away is.
    startTheService(true);
    EXPECT_TRUE(textsFromTheStranger(kBuyer).empty());
    // The buyer has a session in this run but reads nothing after this send, so the message still
    // counts as not handed out when the service stops.
    ASSERT_EQ(send(login(kStranger), text(kBuyer, "我到了")), 200);
    startTheService(true);
    EXPECT_EQ(textsFromTheStranger(kBuyer), std::vector<std::string>{"我到了"});
}

TEST_F(ImServiceTest, AMessageSentAgainUnderItsIdIsKeptAndDeliveredOnceAlsoAfterARestart)
{
    startTheService(true);
    auto again = text(kBuyer, "收到请回复");
    again["id"] = "m-again";
    const auto stranger = login(kStranger);
    ASSERT_EQ(send(stranger, again), 200);
    // The same sender, id, peer and text make a resend: it is answered with 200 like the first and
    // not stored again.
    EXPECT_EQ(send(stranger, again), 200) << "a resend whose first answer did not arrive is taken";
    auto sameIdOfAnother = text(kBuyer, "我也在");
    sameIdOfAnother["id"] = "m-again";
    ASSERT_EQ(send(login(kMember), sameIdOfAnother), 200) << "another sender's message under that id is its own";
    startTheService(true);
    // The id must be remembered in the state file, because this resend reaches a service that did
    // not take the first one itself.
    EXPECT_EQ(send(login(kStranger), again), 200);
    auto otherText = again;
    otherText["text"] = "改个说法";
    auto otherPeer = again;
    otherPeer["session"]["id"] = kMember;
    for (const auto& reused : {otherText, otherPeer})
        EXPECT_EQ(send(login(kStranger), reused), 414) << "its id names another message: " << reused;

    // The filter on the id leaves out the seed's messages, which this service also hands out.
    std::vector<std::string> arrived;
    for (const auto& message : messages(login(kBuyer)))
        if (message["id"] == "m-again")
            arrived.push_back(message["from"].get<std::string>() + ": " + message.value("text", ""));
    // kStranger's message was sent three times, twice before the restart and once after, and
    // arrives once. The member's message under the same id stands beside it, so ids are kept apart
    // by sender.
    EXPECT_EQ(arrived, (std::vector<std::string>{std::string(kStranger) + ": 收到请回复", std::string(kMember) + ": 我也在"}));
}

TEST_F(ImServiceTest, AGodWhoTakesMessagesOnlyFromPeopleHeTrustsIsWrittenToOnlyByThem)
{
    // 静静 takes messages only from verified people and her buyers: 小柯 is neither, 小鹿 is verified.
    constexpr const char* kJingJing = "c7e1a3b5d7f9a1c3e5b7d9f1a3c5e7b9";
    constexpr const char* kXiaoLu = "3c59dc048e8850243be8079a5c74d079";
    struct Case {
        const char* what;
        const char* writer;
        const char* reader;
        int code;
    };
    // The restriction holds for writing to her alone: the buyer who is refused with 403 can still
    // be written to by her.
    const Case cases[] = {
        {"an untrusted writer", kBuyer, kJingJing, 403},
        {"a verified writer", kXiaoLu, kJingJing, 200},
        {"she writes to anyone", kJingJing, kBuyer, 200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(send(login(c.writer), text(c.reader, c.what)), c.code) << c.what;
    // Her stream holds the verified writer's message only, so the refused one was not kept for
    // later either.
    const auto arrived = messages(login(kJingJing));
    ASSERT_EQ(arrived.size(), 1U);
    EXPECT_EQ(arrived[0]["from"], kXiaoLu);
}

TEST_F(ImServiceTest, TheServiceRefusesMessagesItDoesNotTake)
{
    const auto buyer = login(kBuyer);
    auto pictureWithAHugeExtension = text(kStranger, "看图");
    pictureWithAHugeExtension["ext"] = {{"name", std::string(70 * 1024, 'x')}};
    auto notAnObject = text(kStranger, "hi");
    notAnObject["object"] = "content";
    auto unknownType = text(kStranger, "hi");
    unknownType["type"] = 5;
    auto typeAsText = text(kStranger, "hi");
    typeAsText["type"] = "0";
    auto sessionKindAsText = text(kStranger, "hi");
    sessionKindAsText["session"]["type"] = "0";
    std::string longest;
    // Each of these characters takes three bytes in UTF-8, so the accepted text is 15,000 bytes
    // and the refused one of twice the length 30,000.
    for (size_t i = 0; i < 5000; ++i)
        longest += "字";
    struct Case {
        const char* what;
        nlohmann::json message;
        int code;
    };
    // A message that is malformed or too large gets 414, a person who cannot be written to 404,
    // and a team that does not exist 803. The number 0 is a valid type, yet "0" as text is refused
    // and not converted.
    const Case cases[] = {
        {"a text of 5000 characters", text(kStranger, longest), 200},
        {"a text of 10,000 characters", text(kStranger, longest + longest), 414},
        {"a text with control characters", text(kStranger, "a\x01\x1b[31m\tb\u2028"), 200},
        {"an oversized extension", pictureWithAHugeExtension, 414},
        {"an object that is not one", notAnObject, 414},
        {"a type no client sends", unknownType, 414},
        {"a type that is text", typeAsText, 414},
        {"a session kind that is text", sessionKindAsText, 414},
        {"no session", {{"type", 0}, {"text", "hi"}}, 414},
        {"a session of no kind", text(kStranger, "hi", 2), 414},
        {"an account no one has", text("no-such-person", "hi"), 404},
        {"oneself", text(kBuyer, "hi"), 404},
        {"a team of no group", text("team-999", "hi", 1), 803},
    };
    for (const auto& c : cases)
        EXPECT_EQ(send(buyer, c.message), c.code) << c.what;
    // Posted directly because send() always produces valid JSON. The next two lines do the same
    // for a negative position in the stream and for an account given as a number instead of text.
    EXPECT_EQ(post("/im/send", {{"session", buyer}, {"message", "{not json"}}).value("code", 0), 414);
    EXPECT_EQ(post("/im/stream", {{"session", buyer}, {"after", "-1"}}).value("code", 0), 414);
    EXPECT_EQ(post("/im/users", {{"session", buyer}, {"accounts", "[1]"}}).value("code", 0), 414);
    // Two of the messages above were accepted, the one of 5000 characters and the one with control
    // characters, and they arrive in that order.
    const auto arrived = messages(login(kStranger));
    ASSERT_EQ(arrived.size(), 2U) << "only the messages the service took arrive";
    EXPECT_EQ(arrived[1]["text"], "a\x01\x1b[31m\tb\u2028") << "a text arrives as it was written";
}

TEST_F(ImServiceTest, ATeamsMembersHearEachOtherAndAnOutsiderOrAFormerMemberIsRefused)
{
    const auto buyer = login(kBuyer);
    const auto member = login(kMember);
    const auto stranger = login(kStranger);
    const auto isIn = [](const std::vector<std::string>& teams, const std::string& team) {
        return std::find(teams.begin(), teams.end(), team) != teams.end();
    };
    EXPECT_TRUE(isIn(teamEvents(member, "team"), kTeam));
    EXPECT_TRUE(teamEvents(stranger, "team").empty());
    EXPECT_TRUE(isIn(teamEvents(buyer, "team"), kTeam) && isIn(teamEvents(buyer, "team"), kOtherTeam));
    // The line above has shown that the buyer's stream holds this team, so the loop does reach the
    // check of its first member.
    for (const auto& event : events(buyer))
        if (event["kind"] == "team" && event["team"]["id"] == kTeam)
            EXPECT_EQ(event["team"]["members"][0], (nlohmann::json{{"account", "3c59dc048e8850243be8079a5c74d079"}, {"nickname", "小鹿"}}));

    ASSERT_EQ(send(buyer, text(kTeam, "今晚八点开黑", 1)), 200);
    ASSERT_EQ(send(member, text(kTeam, "收到", 1)), 200);
    // 802 means the team exists but the writer is not in it; an unknown team gets 803.
    EXPECT_EQ(send(stranger, text(kTeam, "我也来", 1)), 802);
    const auto heard = messages(member);
    ASSERT_EQ(heard.size(), 1U) << "a member does not hear their own message back";
    EXPECT_EQ(heard[0]["session"], (nlohmann::json{{"id", kTeam}, {"type", 1}}));
    EXPECT_EQ(heard[0]["from"], kBuyer);
    ASSERT_EQ(messages(buyer).size(), 1U);
    EXPECT_EQ(messages(buyer)[0]["text"], "收到");

    // The buyer leaves the other group: its team goes from their stream, they can no longer speak in
    // it, and the other members' record of it no longer lists them.
    const auto before = events(buyer).back()["seq"].get<std::int64_t>();
    // Marks where each stream stood before the group is left, so that the checks below see only
    // what leaving it adds.
    const auto memberBefore = events(member).back()["seq"].get<std::int64_t>();
    // The group is left through the signed endpoint, not an IM path, and the change must still
    // reach the IM streams. This endpoint's code is text, "8000", where the IM answers carry
    // numbers.
    ASSERT_EQ(call("LeaveGroup", {{"token", kBuyer}, {"group_id", "63"}}).value("code", ""), "8000");
    EXPECT_EQ(teamEvents(buyer, "team-removed", before), std::vector<std::string>{kOtherTeam});
    EXPECT_EQ(send(buyer, text(kOtherTeam, "再见", 1)), 802);
    const auto changed = events(member, memberBefore);
    // The remaining member gets exactly one event, the team's new record, and no removal.
    ASSERT_EQ(changed.size(), 1U);
    EXPECT_EQ(changed[0]["team"]["id"], kOtherTeam);
    EXPECT_EQ(changed[0]["team"]["members"].dump().find(kBuyer), std::string::npos);
}

TEST_F(ImServiceTest, APersonOfTheWorldCallsAnotherWhoseClientRings)
{
    const auto caller = login(kStranger);
    struct Case {
        const char* what;
        std::string session;
        std::string callee;
        std::string type;
        int code;
    };
    // 4294967297 is 2^32 + 1: cut down to 32 bits it would become 1 and pass for a voice call, so
    // the service has to refuse it as out of range.
    const Case cases[] = {
        {"a voice call", caller, kBuyer, "1", 200},
        {"a video call", caller, kBuyer, "2", 200},
        {"a call of no kind", caller, kBuyer, "3", 414},
        {"a kind that is no number", caller, kBuyer, "video", 414},
        {"a kind beyond any number", caller, kBuyer, "4294967297", 414},
        {"an account no one has", caller, "no-such-person", "1", 404},
        {"oneself", caller, kStranger, "1", 404},
        {"a session the service does not know", "no-such-session", kBuyer, "1", 302},
    };
    for (const auto& c : cases)
        EXPECT_EQ(post("/im/call", {{"session", c.session}, {"callee", c.callee}, {"type", c.type}}).value("code", 0), c.code) << c.what;
    // The buyer logs in only now, after the calls were made, so accepted calls wait in his stream
    // as messages do.
    std::vector<nlohmann::json> calls;
    for (const auto& event : events(login(kBuyer)))
        if (event["kind"] == "call")
            calls.push_back(event["call"]);
    // Two of the eight cases were accepted, and they are the only calls that arrive, in the order
    // they were made.
    EXPECT_EQ(calls, (std::vector<nlohmann::json>{{{"caller", kStranger}, {"type", 1}}, {{"caller", kStranger}, {"type", 2}}}));
}

TEST_F(ImServiceTest, UserRecordsAndTheServicesOwnAccountsComeFromTheWorld)
{
    const auto buyer = login(kBuyer);
    // An account nobody has is left out of the answer and does not make it fail: two are asked for
    // and one record comes back.
    const auto users = post("/im/users", {{"session", buyer}, {"accounts", R"(["5303", "nobody"])"}})["users"];
    ASSERT_EQ(users.size(), 1U);
    EXPECT_EQ(users[0]["nickname"], "杰仔");
    EXPECT_TRUE(users[0]["avatar"].get<std::string>().starts_with(server->baseUrl())) << users[0];
    // One account repeated up to the limit is enough, since the service counts the entries asked
    // for and not the different people among them. Exactly the limit is accepted and one more gets
    // 414.
    const auto aPage = nlohmann::json(std::vector<std::string>(ImService::kMaxUsersPerCall, "5303"));
    EXPECT_EQ(post("/im/users", {{"session", buyer}, {"accounts", aPage.dump()}}).value("code", 0), 200);
    const auto moreThanAPage = nlohmann::json(std::vector<std::string>(ImService::kMaxUsersPerCall + 1, "5303"));
    EXPECT_EQ(post("/im/users", {{"session", buyer}, {"accounts", moreThanAPage.dump()}}).value("code", 0), 414);

    // The service's own accounts cannot log in, so they are made to speak by calling the running
    // server's ImService directly instead of over HTTP.
    auto& im = server->im();
    EXPECT_EQ(im.speak(kOrderRequest, kBuyer, {{"type", 100}, {"object", {{"content", "{}"}}}}), 200);
    EXPECT_EQ(im.speak(kStranger, kBuyer, text(kBuyer, "冒充")), 404) << "a person is no account of the service";
    EXPECT_EQ(im.notify(kOrderRequest, kBuyer, R"({"type": 1})"), 200);
    const auto arrived = events(buyer);
    // The buyer's stream also holds events for his teams, so the message has to be searched for.
    // The notice was sent last and is therefore the final event.
    const auto message = std::find_if(arrived.begin(), arrived.end(), [](const auto& e) { return e["kind"] == "message"; });
    ASSERT_NE(message, arrived.end());
    EXPECT_EQ((*message)["message"]["session"]["id"], kOrderRequest);
    EXPECT_EQ(arrived.back()["notice"]["sender"], kOrderRequest);
}

TEST_F(ImServiceTest, APersonWhoOnlyLogsInToSendOrCallIsNotOnlineButOneReadingHisStreamIs)
{
    const auto stranger = login(kStranger);
    ASSERT_EQ(send(stranger, text(kBuyer, "在吗")), 200);
    // A lambda, so that the list is asked for afresh at each check.
    const auto online = [this] { return server->im().loggedInAccounts(); };
    EXPECT_EQ(online(), std::vector<std::string>{}) << "the shell plays him for one message";
    // Reading the stream is what makes the buyer count as online; kStranger has logged in and sent
    // but never reads, so he stays off the list.
    events(login(kBuyer));
    EXPECT_EQ(online(), std::vector<std::string>{kBuyer});
}

} // namespace
} // namespace devserver
