// Red envelopes between people: the sender's money leaves at once and reaches the receiver when they
// open it, once; only the receiver opens it, only the two sides of its chat see it, and an envelope
// no one opened for a day goes back. The seed's envelopes are such rows. A person of the world opens
// one sent to them, thanks and sends one back.
#include "devserver/World.h"
#include "devserver/WorldEnvelopeActor.h"
#include "devserver/WorldEnvelopes.h"
#include "devserver/ServiceTime.h"

#include "support/PlatformTest.h"

#include "tools/devserver/BalancedLedger.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kEnvelopeSender = "9f86d081884c7d659a2feaa0c55ad015";   // 小柯
constexpr const char* kEnvelopeReceiver = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴
constexpr const char* kEnvelopeStranger = "6563b8d8b560b8698303a8dedc7295f6"; // 阿试
constexpr const char* kEnvelopeWorldPerson = "7b1d3f5a9c2e4b6d8f0a2c4e6b8d0f2a"; // 阿May, no one signs in as her
constexpr const char* kEnvelopeCredential = "402816";
// The seed's: 阿泽 (no account) sent 小柯 3201 of 8.88 half an hour before the world started, which
// waits; 小柯 sent 小雨 (no account) 3301 of 5.00 a month before, which she opened.
constexpr const char* kSeededWaiting = "3201";
constexpr const char* kSeededOpened = "3301";
constexpr const char* kSeededSenderAZe = "god-token-302";
constexpr const char* kSeededReceiverXiaoYu = "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f";

// The tests act through the same named calls a client makes and read balances and journal rows
// from snapshots. Time passes only when a test adds to `now`.
class WorldEnvelopesTest : public kvr::test::PlatformTest {
protected:
    // Every test ends with the ledger check, so one that moves money without a matching journal
    // row fails here even if its own expectations hold. The check comes before the base class
    // tears its platform down.
    void TearDown() override
    {
        test::expectBalancesInTheJournal(world);
        PlatformTest::TearDown();
    }

    nlohmann::json call(const std::string& method, nlohmann::json body) { return world.answer(method, std::move(body)); }

    // Sends one envelope of one share from kEnvelopeSender and returns its id. A refused send is
    // reported here, but the test goes on with whatever text the reply had as its result.
    std::string send(const std::string& to, const char* money)
    {
        const auto reply = call("CreateCashGive", {{"token", kEnvelopeSender}, {"to_user_token", to}, {"total_money", money}, {"total_count", "1"}, {"give_type", "1"}});
        EXPECT_EQ(textOf(reply, "code"), "8000") << reply;
        return textOf(reply, "result");
    }

    // Returns only the reply's code, because the tests tell the outcomes apart by it: "8000"
    // opened, "8021" not the caller's to open, "8042" opened already, "8041" gone back, "10001"
    // unknown token.
    std::string open(const std::string& token, const std::string& id)
    {
        return textOf(call("GetCashGive", {{"token", token}, {"cash_give_id", id}}), "code");
    }

    nlohmann::json record(const std::string& token, const std::string& id)
    {
        return call("GetCashGiveDetail", {{"token", token}, {"cash_give_id", id}});
    }

    // The token must be one the world knows, since the user row is dereferenced without a check.
    // The snapshot is kept in a local so that the row and the balance are read from the same
    // state.
    Cents balance(const std::string& token)
    {
        const auto held = world.snapshot();
        return held.balance(*held.user(token));
    }

    // The journal rows of `token` that move the money of the envelope `id`: "I8.88" or "O5.00".
    std::vector<std::string> movesOf(const std::string& token, const std::string& id)
    {
        // The moves keep the order of the journal, so a payment that later came back reads as
        // "O8.88" and then "I8.88". Comparing the whole list also catches a move made twice.
        std::vector<std::string> moves;
        const auto held = world.snapshot();
        for (const auto& movement : held.journal("movements"))
            if (textOf(movement, "token") == token && textOf(movement, "source") == id)
                moves.push_back((movement.value("in", false) ? "I" : "O") + textFromCents(movement.value("cents", Cents{0})));
        return moves;
    }

    // Declared before `world` because the world's clock reads it through `this`, and members are
    // initialised in the order they are declared.
    std::time_t now = 1716206400;
    World world{defaultFixturesFolder(), std::nullopt, false, [this] { return now; }};
};

TEST_F(WorldEnvelopesTest, OnlyTheReceiverOpensAnEnvelopeOnceAndTheMoneyMovesWhenItIsOpened)
{
    const auto sender = balance(kEnvelopeSender);
    const auto receiver = balance(kEnvelopeReceiver);
    // The amount is written with one decimal on purpose of the check below: "8.8" must be taken as
    // 880 cents and shown again as "8.80".
    const auto id = send(kEnvelopeReceiver, "8.8");
    EXPECT_EQ(balance(kEnvelopeSender), sender - 880);
    EXPECT_EQ(balance(kEnvelopeReceiver), receiver) << "the money waits in the envelope";
    const auto waiting = record(kEnvelopeSender, id)["result"];
    EXPECT_EQ(waiting["status"], "1");
    EXPECT_EQ(waiting["total_money"], "8.80");
    EXPECT_EQ(waiting["to_user_token"], kEnvelopeReceiver);
    EXPECT_EQ(waiting["nickname"], "小柯") << "the record names its sender";

    struct Refusal {
        const char* who;
        const char* code;
    };
    // A person who is not the receiver gets "8021", even the sender, while a token no one has gets
    // "10001". None of these attempts may use the envelope up, as the receiver still opens it
    // afterwards.
    for (const auto& [who, code] : {Refusal{kEnvelopeSender, "8021"}, Refusal{kEnvelopeStranger, "8021"}, Refusal{"no-such-token", "10001"}})
        EXPECT_EQ(open(who, id), code) << who;
    EXPECT_EQ(textOf(record(kEnvelopeStranger, id), "code"), "8021") << "a stranger does not see it";

    EXPECT_EQ(open(kEnvelopeReceiver, id), "8000");
    EXPECT_EQ(balance(kEnvelopeReceiver), receiver + 880);
    const auto opened = record(kEnvelopeReceiver, id)["result"];
    EXPECT_EQ(opened["status"], "3");
    EXPECT_EQ(opened["get_money"], "8.80");
    EXPECT_EQ(open(kEnvelopeReceiver, id), "8042") << "opened once";
    // The second opening must leave the balance where the first put it, at 880 cents more, and not
    // merely answer with another code.
    EXPECT_EQ(balance(kEnvelopeReceiver), receiver + 880);
    // Page "0" of the receiver's journal has to begin with the money just received, so the newest
    // movement is expected in front.
    const auto journal = call("GetKvrLocalAccountJournal", {{"token", kEnvelopeReceiver}, {"clientType", "3"}, {"pageno", "0"}})["result"];
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0]["inorout"], "I");
    EXPECT_EQ(journal[0]["money"], "8.80");
}

TEST_F(WorldEnvelopesTest, TheSeedsEnvelopesShowTheirRowsToTheSidesOfTheirChatsAndTheWaitingOneOpensOnce)
{
    const auto waiting = record(kEnvelopeSender, kSeededWaiting);
    // The whole record is compared, so a field too many fails as well as a wrong one. While the
    // envelope waits, get_count is "0" and get_money "0.00", although total_money already shows
    // 8.88.
    EXPECT_EQ(waiting["result"], (nlohmann::json{{"id", "3201"}, {"total_count", "1"}, {"total_money", "8.88"}, {"give_type", "1"},
                                                {"to_user_token", kEnvelopeSender}, {"get_count", "0"}, {"get_money", "0.00"},
                                                {"status", "1"}, {"nickname", "阿泽"},
                                                {"avatar", "http://127.0.0.1:8035/files/upload/avatar-2302.jpg"}}))
        << waiting;
    const auto opened = record(kEnvelopeSender, kSeededOpened)["result"];
    // Only the first pair is spelled out. The element type is deduced from it, and the bare braces
    // after it become pairs of the same type.
    for (const auto& [key, value] : {std::pair{"status", "3"}, {"total_money", "5.00"}, {"get_count", "1"}, {"get_money", "5.00"},
                                     {"nickname", "小柯"}, {"to_user_token", kSeededReceiverXiaoYu}})
        EXPECT_EQ(textOf(opened, key), value) << key;
    EXPECT_EQ(movesOf(kSeededSenderAZe, kSeededWaiting), std::vector<std::string>{"O8.88"}) << "the sender's side left when it was sent";
    EXPECT_EQ(movesOf(kEnvelopeSender, kSeededOpened), std::vector<std::string>{"O5.00"});
    // An opened envelope has a row on both sides: 5.00 out for its sender and 5.00 in for its
    // receiver, both naming the envelope as their source.
    EXPECT_EQ(movesOf(kSeededReceiverXiaoYu, kSeededOpened), std::vector<std::string>{"I5.00"});

    struct Refusal {
        const char* what;
        const char* method;
        const char* token;
        const char* id;
        const char* code;
    };
    // The sender asking to take 3301 gets "8021" although it was opened long ago, so who is asking
    // is settled before the envelope's state. An empty id is answered like an unknown one, with
    // "8020".
    const Refusal refusals[] = {
        {"a stranger to its chat", "GetCashGiveDetail", kEnvelopeStranger, kSeededWaiting, "8021"},
        {"an unknown envelope", "GetCashGiveDetail", kEnvelopeSender, "3999", "8020"},
        {"no envelope named", "GetCashGiveDetail", kEnvelopeSender, "", "8020"},
        {"an unknown token", "GetCashGiveDetail", "no-such-token", kSeededWaiting, "10001"},
        {"its sender takes his own", "GetCashGive", kEnvelopeSender, kSeededOpened, "8021"},
        {"a stranger takes it", "GetCashGive", kEnvelopeStranger, kSeededWaiting, "8021"},
        {"an unknown envelope taken", "GetCashGive", kEnvelopeSender, "3999", "8020"},
    };
    // These run before the envelope is opened below. If one of them took 3201 by mistake, the
    // opening that follows would no longer answer "8000".
    for (const auto& refusal : refusals) {
        const auto reply = call(refusal.method, {{"token", refusal.token}, {"cash_give_id", refusal.id}});
        EXPECT_EQ(textOf(reply, "code"), refusal.code) << refusal.what << reply;
        EXPECT_FALSE(textOf(reply, "msg").empty()) << refusal.what;
    }

    const auto before = balance(kEnvelopeSender);
    EXPECT_EQ(open(kEnvelopeSender, kSeededWaiting), "8000");
    EXPECT_EQ(open(kEnvelopeSender, kSeededWaiting), "8042") << "taken once";
    EXPECT_EQ(balance(kEnvelopeSender), before + 888) << "his share, once";
    EXPECT_EQ(movesOf(kEnvelopeSender, kSeededWaiting), std::vector<std::string>{"I8.88"});
    EXPECT_EQ(textOf(record(kEnvelopeSender, kSeededWaiting)["result"], "get_money"), "8.88");
}

TEST_F(WorldEnvelopesTest, EachSeededEnvelopeIsAnEnvelopeMessageOfItsSenderInItsChatWhenItWasSent)
{
    const auto held = world.snapshot();
    // Without this the loop below would pass on a seed that has no envelopes at all.
    ASSERT_FALSE(held.rows("envelopes").empty());
    for (const auto& [id, envelope] : held.rows("envelopes").items()) {
        std::vector<nlohmann::json> said;
        for (const auto& message : held.journal("messages")) {
            const auto* conversation = held.row("conversations", textOf(message, "conversation"));
            // The message keeps its content as JSON text inside its object. Parsing is told not to
            // throw, so a plain message, whose content is missing or is not JSON, yields a value
            // that is no object and is passed over.
            const auto content = nlohmann::json::parse(textOf(message.value("object", nlohmann::json::object()), "content"), nullptr, false);
            // Type 6 is the envelope message, and its envelopeId ties it to the row. The
            // conversation is looked up first because its `between` list shows whose chat the
            // message stands in.
            if (conversation && content.is_object() && content.value("type", 0) == 6 && textOf(content["data"], "envelopeId") == id)
                said.push_back({{"from", message["from"]}, {"between", (*conversation)["between"]}, {"money", content["data"]["money"]},
                                {"sent", message["sent"]}});
        }
        const auto sender = textOf(envelope, "sender");
        const auto receiver = textOf(envelope, "receiver");
        // Exactly one message is required: none would leave the envelope out of its chat, and two
        // would show it twice. The checks below index said[0], so the test has to stop here when
        // it is missing.
        ASSERT_EQ(said.size(), 1U) << id << " " << nlohmann::json(said);
        EXPECT_EQ(said[0]["from"], sender) << id;
        EXPECT_TRUE(listHas(said[0]["between"], sender) && listHas(said[0]["between"], receiver)) << id << said[0];
        EXPECT_EQ(said[0]["money"], textFromCents(envelope.value("cents", Cents{0}))) << id;
        // The message holds its time as the service writes it and the row holds seconds, so the
        // row's value is converted before the two are compared.
        EXPECT_EQ(said[0]["sent"], serviceTime(envelope.value("sent", std::time_t{0}))) << id;
    }
}

TEST_F(WorldEnvelopesTest, TheSeedsWaitingEnvelopeGoesBackToItsSenderADayAfterItWasSent)
{
    // The envelope had already waited thirty minutes when the world started, so a full wait less
    // those thirty minutes is enough to reach its end.
    now += kEnvelopeWaitsSeconds - 30 * 60;
    EXPECT_EQ(open(kEnvelopeSender, kSeededWaiting), "8041");
    EXPECT_EQ(textOf(record(kEnvelopeSender, kSeededWaiting)["result"], "status"), "4");
    // The return is a second row on the sender's side, not the removal of the first, and the
    // receiver's refused opening is enough to bring it about.
    EXPECT_EQ(movesOf(kSeededSenderAZe, kSeededWaiting), (std::vector<std::string>{"O8.88", "I8.88"}));
}

// The envelope that went back when a stranger tried to take it is kept so in the state file too.
TEST_F(WorldEnvelopesTest, AnEnvelopeThatWentBackDuringARefusedTakeStaysReturnedInTheStateFile)
{
    // The first world lives in the inner block, so it is gone before the second one is built on
    // the same file.
    const auto file = dataRoot() / "world.sqlite";
    {
        World kept(defaultFixturesFolder(), file, true, [this] { return now; });
        now += kEnvelopeWaitsSeconds;
        // The call is refused because a stranger makes it, yet the envelope's return happened on
        // the way. That change has to reach the file even though the reply is a refusal.
        EXPECT_EQ(textOf(kept.answer("GetCashGive", {{"token", kEnvelopeStranger}, {"cash_give_id", kSeededWaiting}}), "code"), "8021");
    }
    World readBack(defaultFixturesFolder(), file, false, [this] { return now; });
    const auto held = readBack.snapshot();
    EXPECT_EQ(textOf(*held.row("envelopes", kSeededWaiting), "status"), "4");
}

TEST_F(WorldEnvelopesTest, AnEnvelopeNoOneOpenedForADayGoesBackToItsSender)
{
    const auto sender = balance(kEnvelopeSender);
    const auto id = send(kEnvelopeReceiver, "5");
    // One second short of the limit the envelope still waits, and at exactly kEnvelopeWaitsSeconds
    // it has gone back. The two steps fix the boundary on that second.
    now += kEnvelopeWaitsSeconds - 1;
    EXPECT_EQ(textOf(record(kEnvelopeSender, id)["result"], "status"), "1");
    now += 1;
    EXPECT_EQ(open(kEnvelopeReceiver, id), "8041");
    EXPECT_EQ(textOf(record(kEnvelopeSender, id)["result"], "status"), "4");
    EXPECT_EQ(balance(kEnvelopeSender), sender) << "the money went back";
    // Asking again after the return must not pay the sender a second time, which the balance below
    // shows.
    EXPECT_EQ(open(kEnvelopeReceiver, id), "8041");
    EXPECT_EQ(balance(kEnvelopeSender), sender) << "once";
}

TEST_F(WorldEnvelopesTest, APersonOfTheWorldOpensAnEnvelopeThanksAndSendsOneBackOnce)
{
    // The IM service is given the directory by reference, so the directory is declared first and
    // outlives it.
    std::unique_ptr<ImDirectory> directory = worldImDirectory(world);
    ImService im{*directory, {kEnvelopeCredential, {}}, [this] { return static_cast<double>(now); }};
    WorldEnvelopeActor envelopes{world, im};
    envelopes.setDelay(30);
    const auto session = im.login(kEnvelopeSender, kEnvelopeCredential).session;
    const auto first = send(kEnvelopeWorldPerson, "6.66");
    // At the moment of sending the delay of 30 seconds has not passed, so the envelope must still
    // be waiting. The same call thirty seconds later opens it.
    envelopes.actDue(now);
    EXPECT_EQ(textOf(record(kEnvelopeSender, first)["result"], "status"), "1");
    now += 30;
    envelopes.actDue(now);
    EXPECT_EQ(textOf(record(kEnvelopeSender, first)["result"], "status"), "3");

    std::vector<std::string> texts;
    std::string returned;
    // The number of the last event read. It is kept between the two calls of `read`, so the second
    // reads only what came after the first.
    std::int64_t seen = 0;
    const auto read = [&] {
        // A stream with nothing to give counts as an empty list, which leaves the collected texts
        // and the returned id unchanged.
        for (const auto& event : im.stream(session, seen).value_or(nlohmann::json::array())) {
            seen = event["seq"].get<std::int64_t>();
            if (event["kind"] != "message" || event["message"]["from"] != kEnvelopeWorldPerson)
                continue;
            // A message of type 0 is plain text, her thanks. For another type the content is
            // parsed as JSON, and type 6 in it marks the envelope she sent back, whose id is kept
            // for opening.
            if (event["message"]["type"] == 0)
                texts.push_back(event["message"]["text"]);
            else if (const auto content = nlohmann::json::parse(event["message"]["object"].value("content", "{}")); content["type"] == 6)
                returned = textOf(content["data"], "envelopeId");
        }
    };
    read();
    EXPECT_EQ(texts, std::vector<std::string>{"谢谢你的红包～"});
    ASSERT_FALSE(returned.empty());
    const auto back = record(kEnvelopeSender, returned)["result"];
    EXPECT_EQ(back["nickname"], "阿May");
    EXPECT_EQ(back["total_money"], "1.88");
    EXPECT_EQ(movesOf(kEnvelopeWorldPerson, returned), std::vector<std::string>{"O1.88"}) << "her side of the money she sent back";
    const auto before = balance(kEnvelopeSender);
    EXPECT_EQ(open(kEnvelopeSender, returned), "8000");
    // The envelope sent back is opened like one from a signed-in person: 1.88 shown in the record
    // is 188 cents on the balance.
    EXPECT_EQ(balance(kEnvelopeSender), before + 188);

    texts.clear();
    returned.clear();
    // A second envelope from the same sender is thanked for again but brings none back. Both
    // collectors were emptied first, so what `read` finds now belongs to this round.
    send(kEnvelopeWorldPerson, "1");
    envelopes.actDue(now);
    now += 30;
    envelopes.actDue(now);
    read();
    EXPECT_EQ(texts, std::vector<std::string>{"谢谢你的红包～"});
    EXPECT_TRUE(returned.empty()) << "one sent back per sender";
}

} // namespace
} // namespace devserver
