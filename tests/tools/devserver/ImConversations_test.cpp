// The conversations of the world as the IM side hands them out: the seed's wait for their readers
// named and dated from the rows; what is sent during a run is kept in the world's state file and
// reaches its readers again after a restart, once, in order and with its ids; a reset starts from
// the seed again; what the service refuses is kept nowhere, and senders side by side lose nothing.
#include "devserver/ServiceTime.h"
#include "devserver/World.h"
#include "devserver/WorldConversations.h"

#include "support/PlatformTest.h"
#include "support/SeedAccount.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <thread>

namespace devserver {
namespace {

// 小柯, whom the seed's conversations are with.
constexpr const char* kKeptReader = kvr::test::kUserToken;
// 小林, who wrote to him the day before.
constexpr const char* kXiaoLin = "5304";
// 小雪, a member of 周末开黑 (team-61) with 小柯.
constexpr const char* kTeamMate = "5402";
// The account ids the tests compare senders with; settings below gives the same ids to the service
// and to the world's conversations, so both places must agree.
constexpr const char* kKeptSystemNotice = "86ff36294b44c21bd4e6ba45bcfaadad";
constexpr const char* kKeptCustomerService = "14b4fc59ca7caafaa234459091d3048f";
constexpr const char* kKeptCredential = "402816";
// A fixed start lets seed times written relative to the day, such as "@day-1 15:41:00", fall on
// the same instants in every run.
constexpr std::time_t kKeptStart = 1716206400;

// The message carries no id, so a test that needs a known one adds it itself. The type must be
// kTeam when the peer is a team, since the default makes a one-to-one session.
nlohmann::json textTo(const std::string& peer, const std::string& text, int type = imsessions::kOneToOne)
{
    return {{"type", imtypes::kTextMessage}, {"session", {{"id", peer}, {"type", type}}}, {"text", text}};
}

/// The stand-in's IM side over a world kept in a state file, started again at will.
class ImConversationsTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because start() puts the state file under dataRoot().
        PlatformTest::SetUp();
        start();
    }

    /// Starts the service on the state file, from the seed when `reset`, and hands out what it keeps.
    void start(bool reset = false)
    {
        // What uses the others goes first: the service holds a reference to the directory and a
        // plain pointer to the conversations, and both were made from the world. The old world is
        // gone before the next one opens the same world.sqlite, so whatever survives has been
        // through the file.
        im.reset();
        conversations.reset();
        directory.reset();
        world.reset();
        // The clock is a lambda over the fixture's member, so a later change of now would be seen
        // without a restart. The seed folder is read from its member at each start, which lets a
        // test point it elsewhere first.
        world = std::make_unique<World>(defaultFixturesFolder(), dataRoot() / "world.sqlite", reset, [this] { return now; }, seed);
        directory = worldImDirectory(*world);
        conversations = worldImConversations(*world, settings);
        // The service gets a plain pointer and the fixture keeps ownership, so conversations must
        // outlive im.
        im = std::make_unique<ImService>(*directory, settings, [this] { return static_cast<double>(now); }, conversations.get());
        // Constructing the service is not enough: this separate step hands the kept messages out
        // to their readers, and must come before a test reads a stream.
        im->deliverKept();
    }

    // Every account logs in with the one credential that settings holds.
    std::string login(const std::string& account) { return im->login(account, kKeptCredential).session; }

    /// The messages waiting for `account`, in the order they arrive.
    std::vector<nlohmann::json> messagesFor(const std::string& account)
    {
        // Reading has a lasting effect: what was read here is expected to be gone after the next
        // start(), while a second read from 0 in the same run returns it again. A session without
        // a stream gives an empty list rather than a failure.
        std::vector<nlohmann::json> messages;
        for (const auto& event : im->stream(login(account), 0).value_or(nlohmann::json::array()))
            if (event["kind"] == "message")
                messages.push_back(event["message"]);
        return messages;
    }

    /// The texts waiting for `account` from `from`, in order.
    std::vector<std::string> textsFor(const std::string& account, const std::string& from)
    {
        // The sender alone decides, so one-to-one and team messages both count. A message without
        // text stays in the list as an empty string instead of vanishing from the comparison.
        std::vector<std::string> texts;
        for (const auto& message : messagesFor(account))
            if (message["from"] == from)
                texts.push_back(message.value("text", ""));
        return texts;
    }

    std::size_t keptCount() const
    {
        // Counts the rows of the world's journal and not what a stream shows, so messages for
        // every reader count, handed out or not, and counting hands out nothing.
        return world->read([](const WorldState& state) { return state.journal("messages").size(); });
    }

    // No test here moves the clock, so messages sent in one test are all sent at the same reading
    // of it.
    std::time_t now = kKeptStart;
    // A changed folder takes effect with start(true); a plain start() goes on with the state file.
    std::filesystem::path seed = defaultSeedFolder();
    // Maps each service account's role to its id. The world's rows name these accounts by role, as
    // "@system_notice", while the streams are compared by id.
    ImSettings settings{kKeptCredential,
                        {{"system_notice", kKeptSystemNotice},
                         {"official_customer_service", kKeptCustomerService},
                         {"order_status", "a3f2199876ce539a9906fd546f1242e3"},
                         {"grab_order_notice", "3ea9e2242f123a26ca62c16c86ecfb51"},
                         {"god_customer_service", "e06fe9c1afbd91293cbe1d300ac239ab"},
                         {"one_yuan_grab", "f27043d4c70dc3b75dddff92a76d692b"},
                         {"official_notice", "80b35d5a223f0aef3ff0237b77020708"}}};
    // Declared in the order they depend on each other, so that destruction, which runs backwards,
    // ends the service first and the world last.
    std::unique_ptr<World> world;
    std::unique_ptr<ImDirectory> directory;
    std::unique_ptr<ImConversations> conversations;
    std::unique_ptr<ImService> im;
};

TEST_F(ImConversationsTest, TheSeedsConversationsWaitNamedAndDatedFromTheRowsWithTheSameIdsAtEveryStart)
{
    const auto messages = messagesFor(kKeptReader);
    std::vector<std::string> senders;
    for (const auto& message : messages)
        senders.push_back(message["from"]);
    // One list in order of arrival across all his conversations, so a seed row added for him has
    // to be added here at the place its time gives it.
    EXPECT_EQ(senders, (std::vector<std::string>{kKeptReader, kKeptSystemNotice, "a3f2199876ce539a9906fd546f1242e3",
                                                 "3ea9e2242f123a26ca62c16c86ecfb51", "e06fe9c1afbd91293cbe1d300ac239ab", kKeptCustomerService,
                                                 kXiaoLin, "5303", kKeptReader, "5306", "5301", "f27043d4c70dc3b75dddff92a76d692b",
                                                 "80b35d5a223f0aef3ff0237b77020708", "god-token-302"}))
        << "his own messages to 小雨 and Luna wait for him too, and 阿泽's red envelope";
    // Strictly rising times mean that no two of his seed messages share an instant, so the order
    // above does not hang on how ties are broken. Starting at 1 keeps the look back in range.
    for (std::size_t at = 1; at < messages.size(); ++at)
        EXPECT_LT(messages[at - 1]["time"].get<double>(), messages[at]["time"].get<double>()) << messages[at];

    // An id that is not there gives a null value, so a missing message cannot pass for one with
    // the expected fields.
    const auto byId = [&messages](const std::string& id) {
        const auto found = std::find_if(messages.begin(), messages.end(), [&id](const auto& message) { return message["id"] == id; });
        return found == messages.end() ? nlohmann::json() : *found;
    };
    // A person's message names both sides from their rows, dated the day before the start.
    const auto fromXiaoLin = byId("m6");
    EXPECT_EQ(fromXiaoLin["session"], (nlohmann::json{{"id", kXiaoLin}, {"type", imsessions::kOneToOne}}));
    EXPECT_EQ(fromXiaoLin["ext"], (nlohmann::json{{"name", "小林"},
                                                  {"avatar", "http://127.0.0.1:8035/files/upload/avatar-5304.jpg"},
                                                  {"token", kXiaoLin},
                                                  {"nameTo", "小柯"},
                                                  {"avatarTo", "http://127.0.0.1:8035/files/upload/avatar-10086.jpg"}}));
    // The expected time is built through the service's own text form: one day (86400 seconds)
    // back, the first 11 characters kept as the date with its separator, then 15:40:00 put behind
    // it and parsed back. The day is thus the service's, not that of the machine running the test.
    EXPECT_EQ(fromXiaoLin["time"].get<double>(), static_cast<double>(*timeOfServiceTime(serviceTime(kKeptStart - 86400).substr(0, 11) + "15:40:00")));
    // A notice names its service account in its data; a team message its group.
    const auto notice = nlohmann::json::parse(byId("m1")["object"]["content"].get<std::string>());
    // The object's content is JSON held as text, so its fields can be compared only after a parse
    // of their own.
    EXPECT_EQ(notice["type"], 104);
    EXPECT_EQ(notice["data"]["token"], kKeptSystemNotice) << "the row opens the account's channel";
    EXPECT_EQ(notice["data"]["name"], "系统通知");
    const auto inTheTeam = byId("m10");
    EXPECT_EQ(inTheTeam["session"], (nlohmann::json{{"id", "8801"}, {"type", imsessions::kTeam}}));
    EXPECT_EQ(inTheTeam["ext"].value("grouptoken", ""), "g-8801");
    EXPECT_EQ(inTheTeam["ext"].value("nameTo", ""), "台球夜场");
    EXPECT_EQ(textsFor("5305", kKeptReader), std::vector<std::string>{"这局打得漂亮！"});

    // A plain restart on the same state file; the read at the top of the test is what counted as
    // handing the messages over.
    start();
    EXPECT_TRUE(messagesFor(kKeptReader).empty()) << "a restarted service hands his client nothing it was handed";
    // Handing over is tracked for each reader: 小柯 having read this message does not use up the
    // copy of 5303. This check reads the stream too, which is why the restart after it finds
    // nothing.
    ASSERT_FALSE(messagesFor("5303").empty()) << "and 杰仔's what his was not: his own message to him";
    start();
    EXPECT_TRUE(messagesFor("5303").empty());
}

TEST_F(ImConversationsTest, TheSeedsOwnMessagesReadFlagsAndMutesReachTheClientAsItsConversationsWereLeft)
{
    const auto session = login(kKeptReader);
    std::map<std::string, bool> readById;
    std::map<std::string, bool> notifyByTeam;
    // One pass fills both maps. A message event without a read flag counts as unread, so the
    // comparison below also covers flags that were left out.
    for (const auto& event : im->stream(session, 0).value_or(nlohmann::json::array())) {
        if (event["kind"] == "message")
            readById[event["message"]["id"]] = event.value("read", false);
        if (event["kind"] == "team")
            notifyByTeam[event["team"]["id"]] = event["team"]["notify"];
    }
    // As the world's rows have them, derived here from the seed's rows: read, or written by him.
    const auto rows = world->read([](const WorldState& state) { return state.journal("messages"); });
    // The journal also holds conversations he has no part in, and those rows are skipped. Counting
    // the matches and comparing with the size of the map shows that no streamed message lacks a
    // row.
    std::size_t checked = 0;
    for (const auto& row : rows) {
        const auto found = readById.find(textOf(row, "id"));
        if (found == readById.end())
            continue;
        ++checked;
        // His own messages count as read even where the row carries no flag.
        EXPECT_EQ(found->second, row.value("read", false) || textOf(row, "from") == kKeptReader) << row;
    }
    EXPECT_EQ(checked, readById.size());
    // Both kinds must occur, or a service that answered the same for every message could still
    // pass.
    EXPECT_TRUE(std::any_of(readById.begin(), readById.end(), [](const auto& entry) { return entry.second; }));
    EXPECT_TRUE(std::any_of(readById.begin(), readById.end(), [](const auto& entry) { return !entry.second; }));

    // What he wrote to one person stands in his conversation with that person (Luna, 小雨).
    std::set<std::string> ownPeers;
    for (const auto& row : rows) {
        if (textOf(row, "from") != kKeptReader)
            continue;
        // The lambda returns by value, so the pair is a copy that outlives the read. It expects a
        // conversation between two people: a seed message of his to a team would have no such
        // pair.
        const auto between = world->read([&row](const WorldState& state) { return (*state.row("conversations", textOf(row, "conversation")))["between"]; });
        // The pair may name him first or second; the other entry is his peer.
        ownPeers.insert(between[0] == kKeptReader ? between[1].get<std::string>() : between[0].get<std::string>());
    }
    // The same stream is read from 0 once more, this time for the session ids. His own message
    // must sit under the peer's id and not under his own.
    std::set<std::string> ownSessions;
    for (const auto& event : im->stream(session, 0).value_or(nlohmann::json::array()))
        if (event["kind"] == "message" && event["message"]["from"] == kKeptReader)
            ownSessions.insert(event["message"]["session"]["id"].get<std::string>());
    EXPECT_EQ(ownSessions, ownPeers);
    EXPECT_TRUE(ownPeers.contains("5305")) << "Luna";

    // Mutes are kept on the conversation, while the stream names teams by hx_groupid, so each
    // muted conversation is followed to its group and from there to that id.
    const auto muted = world->read([](const WorldState& state) {
        std::set<std::string> teams;
        for (const auto& [id, conversation] : state.rows("conversations").items())
            if (listHas(listOf(conversation, "muted_by"), kKeptReader))
                teams.insert(textOf(state.group(textOf(conversation, "group"))->at("detail"), "hx_groupid"));
        return teams;
    });
    // Without a muted team in the seed and a team in the stream, the loop below would prove
    // nothing.
    ASSERT_FALSE(muted.empty());
    ASSERT_FALSE(notifyByTeam.empty());
    // The flag is the reverse of the mute, checked both ways: a muted team must not notify and
    // every other team must.
    for (const auto& [team, notify] : notifyByTeam)
        EXPECT_EQ(notify, !muted.contains(team)) << team;
}

TEST_F(ImConversationsTest, WhatIsSentDuringARunArrivesAfterEachRestartOnceInOrderWithItsIds)
{
    const auto xiaoLin = login(kXiaoLin);
    auto withId = textTo(kKeptReader, "今晚一起上分吗");
    withId["id"] = "client-1";
    // The sends are asserted, since the checks after the restart count on exactly these four rows
    // at the end of the journal.
    ASSERT_EQ(im->send(xiaoLin, withId), imcodes::kOk);
    ASSERT_EQ(im->send(xiaoLin, textTo(kKeptReader, "八点老地方")), imcodes::kOk);
    ASSERT_EQ(im->send(login(kTeamMate), textTo("team-61", "我到了", imsessions::kTeam)), imcodes::kOk);
    ASSERT_EQ(im->send(login(kKeptReader), textTo(kKeptCustomerService, "我的订单没到账")), imcodes::kOk);

    start();
    std::set<std::string> ids;
    // insert() reports false for an id already in the set, which is how a message delivered twice
    // would show.
    for (const auto& message : messagesFor(kKeptReader))
        EXPECT_TRUE(ids.insert(message["id"].get<std::string>()).second) << "each message once: " << message;
    EXPECT_TRUE(ids.contains("client-1"));
    // The seed's message comes first, then the two of this run in the order sent, although the
    // clock stood still between them.
    EXPECT_EQ(textsFor(kKeptReader, kXiaoLin), (std::vector<std::string>{"在吗？今晚一起上分", "今晚一起上分吗", "八点老地方"}));
    EXPECT_EQ(textsFor(kKeptReader, kTeamMate), std::vector<std::string>{"我到了"});
    // His own messages differ by origin: the one from the seed was never on his client and is
    // delivered, while the one his client sent in this run must not come back to it.
    const auto own = textsFor(kKeptReader, kKeptReader);
    EXPECT_NE(std::find(own.begin(), own.end(), "这局打得漂亮！"), own.end()) << "his own message of the seed";
    EXPECT_EQ(std::find(own.begin(), own.end(), "我的订单没到账"), own.end()) << "not the one his client sent";
    EXPECT_TRUE(textsFor(kTeamMate, kTeamMate).empty()) << "a team message is not handed back to its sender";
    start();
    EXPECT_TRUE(messagesFor(kKeptReader).empty()) << "what was handed is not handed again";
    const auto kept = world->read([](const WorldState& state) { return state.journal("messages"); });
    // Four messages were sent above and the journal grows at its end, so the first of them is
    // fourth from last: with 20 rows that is index 16. Another send in this test would shift it.
    EXPECT_EQ(kept[kept.size() - 4]["id"], "client-1") << "a message keeps the id its client gave it";
    // The last row is the message to customer service. Its conversation names the account by role,
    // not by the id it was sent to.
    const auto toTheService = world->read([&kept](const WorldState& state) { return *state.row("conversations", textOf(kept.back(), "conversation")); });
    EXPECT_EQ(toTheService["between"], (nlohmann::json{kKeptReader, "@official_customer_service"})) << "the seed's conversation, the service's account by its role";
}

TEST_F(ImConversationsTest, AResetStartsFromTheSeedsConversations)
{
    // Taken from the first start, so the test does not depend on how many messages the seed holds.
    const auto seeded = keptCount();
    ASSERT_EQ(im->send(login(kXiaoLin), textTo(kKeptReader, "今晚一起上分吗")), imcodes::kOk);
    start();
    // The plain restart comes first to show that the message really was in the state file, and
    // that the reset is what removes it.
    EXPECT_EQ(keptCount(), seeded + 1);
    start(true);
    EXPECT_EQ(keptCount(), seeded);
    EXPECT_EQ(textsFor(kKeptReader, kXiaoLin), std::vector<std::string>{"在吗？今晚一起上分"});
}

TEST_F(ImConversationsTest, WhatTheServiceRefusesIsKeptNowhere)
{
    // The baseline against which the journal is compared once every refusal has been tried.
    const auto seeded = keptCount();
    const auto xiaoLin = login(kXiaoLin);
    auto wrongType = textTo(kKeptReader, "?");
    wrongType["type"] = 99;
    auto objectAsText = textTo(kKeptReader, "?");
    objectAsText["object"] = "not an object";
    // Each entry is meant to be wrong in one respect only, so that the code it gets can be traced
    // to that fault. The long text is one character over the limit, and its plain letters make
    // bytes and characters the same number.
    const struct {
        const char* what;
        std::string session;
        nlohmann::json message;
        int code;
    } refusals[] = {
        {"an unknown session", "no-such-session", textTo(kKeptReader, "我是谁"), imcodes::kWrongCredential},
        {"an unknown reader", xiaoLin, textTo("no-such-person", "在吗"), imcodes::kUnknownAccount},
        {"the sender himself", xiaoLin, textTo(kXiaoLin, "在吗"), imcodes::kUnknownAccount},
        {"an unknown team", xiaoLin, textTo("team-0", "在吗", imsessions::kTeam), imcodes::kUnknownTeam},
        {"a team he is not in", xiaoLin, textTo("team-61", "在吗", imsessions::kTeam), imcodes::kNotTeamMember},
        {"a message type no one sends", xiaoLin, wrongType, imcodes::kInvalidArgument},
        {"an object that is text", xiaoLin, objectAsText, imcodes::kInvalidArgument},
        {"a text too long", xiaoLin, textTo(kKeptReader, std::string(ImService::kMaxTextCharacters + 1, 'a')), imcodes::kInvalidArgument},
        {"no session at all", xiaoLin, {{"type", 0}, {"text", "在吗"}}, imcodes::kInvalidArgument},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(im->send(refusal.session, refusal.message), refusal.code) << refusal.what;
    // Checked in the journal and again after a restart, so a refused message neither adds a row
    // nor reaches its reader later.
    EXPECT_EQ(keptCount(), seeded);
    start();
    EXPECT_EQ(textsFor(kKeptReader, kXiaoLin), std::vector<std::string>{"在吗？今晚一起上分"});
}

TEST_F(ImConversationsTest, MessageRowsOfTheWrongShapeAreLeftOutAndTheOthersWait)
{
    // The test works on a copy, as it rewrites messages.json. Without a recursive option the copy
    // takes only the files directly in the folder.
    seed = dataRoot() / "seed";
    std::filesystem::copy(defaultSeedFolder(), seed);
    auto messages = nlohmann::json::parse(std::ifstream(seed / "messages.json"));
    // Starts from a well-formed row and lets the given fields replace its own, so each bad row
    // differs only where its test case says. 15:41 is one minute after the seed's 15:40 message in
    // this conversation, which puts "kept" second.
    const auto toXiaoLin = [](const char* id, const nlohmann::json& fields) {
        nlohmann::json row{{"id", id}, {"conversation", "6"}, {"from", kXiaoLin}, {"sent", "@day-1 15:41:00"}};
        row.update(fields);
        return row;
    };
    // The good row stands last, so it arrives only if the bad ones before it are passed over and
    // do not end the loading.
    for (auto row : {nlohmann::json("no row at all"), toXiaoLin("bad-time", {{"sent", "soon"}, {"text", "a time that is no time"}}),
                     toXiaoLin("bad-text", {{"text", 5}}), toXiaoLin("bad-type", {{"type", "text"}, {"text", "a type that is text"}}),
                     toXiaoLin("bad-ext", {{"text", "x"}, {"ext", "an ext that is text"}}),
                     toXiaoLin("outsider", {{"from", "5303"}, {"text", "a writer outside the conversation"}}),
                     toXiaoLin("nowhere", {{"conversation", "999"}, {"text", "a conversation the world does not have"}}),
                     toXiaoLin("bad-notice", {{"conversation", "1"}, {"from", "@system_notice"}, {"custom", {{"type", 104}, {"data", "text"}}}}),
                     toXiaoLin("kept", {{"text", "在吗？"}})})
        messages.push_back(row);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before start() reads it.
    std::ofstream(seed / "messages.json") << messages.dump();
    // The reset is needed: SetUp has already filled the state file from the default seed, and a
    // plain restart would go on with that.
    start(true);
    EXPECT_EQ(textsFor(kKeptReader, kXiaoLin), (std::vector<std::string>{"在吗？今晚一起上分", "在吗？"}));
    // The bad notice comes from the system account, so the check by sender above would not see it.
    for (const auto& message : messagesFor(kKeptReader))
        EXPECT_TRUE(message["id"] != "bad-notice" && message["id"] != "bad-type") << message;
}

TEST_F(ImConversationsTest, SendersSideBySideKeepEveryMessageWholeAndInTheirOrder)
{
    constexpr int kSenders = 4;
    constexpr int kEach = 25;
    const std::string senders[kSenders] = {kXiaoLin, "5303", "5305", "5306"};
    // All logins happen before the threads start; the threads then only read their own entry of
    // this list.
    std::vector<std::string> sessions;
    for (const auto& sender : senders)
        sessions.push_back(login(sender));
    {
        // Leaving the block joins the threads, so every send has ended before start() takes the
        // service down.
        std::vector<std::jthread> threads;
        // The index is captured by value, since the loop changes it while the threads run.
        for (int at = 0; at < kSenders; ++at)
            threads.emplace_back([this, &sessions, at] {
                for (int n = 0; n < kEach; ++n)
                    EXPECT_EQ(im->send(sessions[at], textTo(kKeptReader, std::to_string(n))), imcodes::kOk);
            });
    }
    start();
    std::map<std::string, std::vector<std::string>> said;
    std::set<std::string> ids;
    for (const auto& message : messagesFor(kKeptReader)) {
        ids.insert(message["id"].get<std::string>());
        said[message["from"]].push_back(message.value("text", ""));
    }
    std::vector<std::string> inOrder;
    for (int n = 0; n < kEach; ++n)
        inOrder.push_back(std::to_string(n));
    for (const auto& sender : senders) {
        // Only the order within one sender is fixed; how the four interleave is left open.
        auto& texts = said[sender];
        // Takes out the seed's texts. Those sent here are "0" to "24", at most two bytes, while a
        // single Chinese character already takes three in UTF-8. Raising kEach above 100 would
        // make this drop sent messages as well.
        texts.erase(std::remove_if(texts.begin(), texts.end(), [](const auto& text) { return text.size() > 2; }), texts.end());
        EXPECT_EQ(texts, inOrder) << sender;
    }
    // The set drops repeated ids, so equal sizes mean that none repeats. The second read is in the
    // same run and returns the same messages.
    EXPECT_EQ(ids.size(), messagesFor(kKeptReader).size()) << "every message has an id of its own";
}

} // namespace
} // namespace devserver
