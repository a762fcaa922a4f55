// Tips between the world's people and the accounts: a buyer of the world tips the god of an order
// completed during the run once, a delay after it, as a red envelope the god opens, with the money in
// both journals and a system notice; a person of the world an account tipped thanks for each tip.
#include "devserver/ImWorldSpeaker.h"
#include "devserver/OrderNoticeWriter.h"
#include "devserver/World.h"
#include "devserver/WorldBuyerActor.h"
#include "devserver/WorldEnvelopeActor.h"
#include "devserver/WorldTipActor.h"

#include "support/PlatformTest.h"

#include "tools/devserver/BalancedLedger.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

// 小柯, a god of 王者荣耀 with a client; 阿晴, an account who is no god.
constexpr const char* kTipGod = "9f86d081884c7d659a2feaa0c55ad015";
constexpr const char* kTipAccount = "c4ca4238a0b923820dcc509a6f75849b";
// 阿俊, the buyer of the seed's order 6000 that waits for 小柯; no one signs in as him.
constexpr const char* kTipWorldBuyer = "buyer000000000000000000000000000";
// 阿May, a person of the world, the author of the feed 9301.
constexpr const char* kTipWorldPerson = "7b1d3f5a9c2e4b6d8f0a2c4e6b8d0f2a";
constexpr const char* kTipSystemNoticeAccount = "86ff36294b44c21bd4e6ba45bcfaadad";
constexpr const char* kTipCredential = "402816";

class WorldTipActorTest : public kvr::test::PlatformTest {
protected:
    void TearDown() override
    {
        test::expectBalancesInTheJournal(world);
        PlatformTest::TearDown();
    }

    nlohmann::json call(const std::string& method, nlohmann::json body) { return world.answer(method, std::move(body)); }

    /// What reached `session` from `from` since the last look: its texts, and the red envelopes'
    /// data; the system notices' texts.
    struct Heard {
        std::vector<std::string> texts;
        std::vector<nlohmann::json> envelopes;
        std::vector<std::string> systemNotices;
    };
    Heard heard(const std::string& session, const std::string& from, std::int64_t& seen)
    {
        Heard heard;
        for (const auto& event : im.stream(session, seen).value_or(nlohmann::json::array())) {
            seen = event["seq"].get<std::int64_t>();
            if (event["kind"] != "message")
                continue;
            const auto& message = event["message"];
            if (message["type"] == 0 && message["from"] == from)
                heard.texts.push_back(message.value("text", ""));
            if (message["type"] != 100)
                continue;
            const auto content = nlohmann::json::parse(message["object"].value("content", "{}"));
            if (content["type"] == 6 && message["from"] == from)
                heard.envelopes.push_back(content["data"]);
            if (content["type"] == 104 && message["from"] == kTipSystemNoticeAccount)
                heard.systemNotices.push_back(content["data"].value("notify_type", "") + ": " + content["data"].value("msg", ""));
        }
        return heard;
    }

    void tick()
    {
        buyers.actDue(now);
        tips.actDue(now);
        envelopes.actDue(now);
        notices.writeDue();
        speaker.speakDue(now);
    }

    Cents balance(const std::string& token)
    {
        const auto held = world.snapshot();
        return held.balance(*held.user(token));
    }

    /// The rows of `token`'s journal of red envelopes and tips, newest first.
    nlohmann::json giftJournal(const std::string& token)
    {
        return call("GetKvrLocalAccountJournal", {{"token", token}, {"pageno", "0"}, {"pagesize", "20"}, {"clientType", "3"}})["result"];
    }

    std::time_t now = 1716206400;
    World world{defaultFixturesFolder(), std::nullopt, false, [this] { return now; }};
    std::unique_ptr<ImDirectory> directory = worldImDirectory(world);
    ImSettings settings{kTipCredential, {{"system_notice", kTipSystemNoticeAccount}}};
    ImService im{*directory, settings, [this] { return static_cast<double>(now); }};
    ImWorldSpeaker speaker{*directory, im, settings};
    WorldBuyerActor buyers{world};
    WorldTipActor tips{world, im};
    WorldEnvelopeActor envelopes{world, im};
    OrderNoticeWriter notices{world};
};

TEST_F(WorldTipActorTest, ABuyerOfTheWorldTipsTheGodOfACompletedOrderOnceAfterTheDelay)
{
    buyers.setDelay(0);
    tips.setDelay(30);
    const auto god = im.login(kTipGod, kTipCredential).session;
    std::int64_t seen = 0;
    tick();
    EXPECT_TRUE(heard(god, kTipWorldBuyer, seen).envelopes.empty()) << "no order of the run was completed";
    ASSERT_EQ(call("ApprovePlayOrder", {{"token", kTipGod}, {"play_order_id", "6000"}, {"agree", "1"}}).value("code", ""), "8000");
    tick();
    ASSERT_EQ(textOf(world.snapshot().order("6000")->at("detail"), "status"), "3") << "the buyer confirmed it";
    EXPECT_TRUE(heard(god, kTipWorldBuyer, seen).envelopes.empty()) << "the buyer has not tipped yet";

    now += 30;
    tick();
    const auto told = heard(god, kTipWorldBuyer, seen);
    EXPECT_EQ(told.texts, std::vector<std::string>{"大神辛苦了，玩得很开心，打赏你的～"});
    ASSERT_EQ(told.envelopes.size(), 1U);
    EXPECT_EQ(textOf(told.envelopes[0], "money"), "10.00");
    EXPECT_EQ(told.systemNotices, std::vector<std::string>{"received_dashang: 阿俊打赏了你10.00元，快去聊天里领取吧"});
    const auto kept = call("GetIncNotify", {{"token", kTipGod}, {"notify_category", "notify"}, {"update_time", "1970-01-01 00:00:00"}});
    ASSERT_FALSE(kept["result"].empty());
    EXPECT_EQ(textOf(kept["result"][0], "notify_type"), "received_dashang");
    EXPECT_EQ(textOf(kept["result"][0], "context"), "阿俊打赏了你10.00元，快去聊天里领取吧");

    // The god opens the envelope: the money reaches his balance and journal; the buyer's side left
    // with the tip.
    const auto envelope = textOf(told.envelopes[0], "envelopeId");
    const auto record = call("GetCashGiveDetail", {{"token", kTipGod}, {"cash_give_id", envelope}})["result"];
    EXPECT_EQ(textOf(record, "nickname"), "阿俊");
    EXPECT_EQ(textOf(record, "status"), "1");
    const auto before = balance(kTipGod);
    EXPECT_EQ(textOf(call("GetCashGive", {{"token", kTipGod}, {"cash_give_id", envelope}}), "code"), "8000");
    EXPECT_EQ(balance(kTipGod), before + kWorldBuyersTip);
    const auto journal = giftJournal(kTipGod);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(textOf(journal[0], "inorout"), "I");
    EXPECT_EQ(textOf(journal[0], "money"), "10.00");
    bool buyerPaid = false;
    const auto held = world.snapshot();
    for (const auto& movement : held.journal("movements"))
        buyerPaid = buyerPaid || (textOf(movement, "token") == kTipWorldBuyer && !movement.value("in", true) &&
                                  movement.value("cents", Cents{0}) == kWorldBuyersTip && textOf(movement, "counterpart") == kTipGod);
    EXPECT_TRUE(buyerPaid) << "the tip left the buyer's side";

    now += 3600;
    tick();
    EXPECT_TRUE(heard(god, kTipWorldBuyer, seen).envelopes.empty()) << "one tip per order";
}

TEST_F(WorldTipActorTest, APersonOfTheWorldThanksForEachTipOnceAndOnlyForTips)
{
    tips.setDelay(30);
    struct Case {
        const char* what;
        const char* method;
        nlohmann::json body;
        /// What the receiver says of it, as the tip actor hears it.
        std::vector<std::string> thanks;
    };
    const Case cases[] = {
        {"a tip in the chat", "ChatDaShang", {{"token", kTipAccount}, {"to_token", kTipWorldPerson}, {"money", "5"}}, {"谢谢你的打赏～"}},
        {"a reward of her feed", "DongTaiDaShang", {{"token", kTipAccount}, {"dongtai_id", "9301"}, {"money", "2"}}, {"谢谢你的打赏～"}},
        {"a red envelope, thanked for once she opens it", "CreateCashGive",
         {{"token", kTipAccount}, {"to_user_token", kTipWorldPerson}, {"total_money", "3"}, {"total_count", "1"}, {"give_type", "1"}}, {}},
        {"a tip to another account, who thanks himself", "ChatDaShang", {{"token", kTipAccount}, {"to_token", kTipGod}, {"money", "5"}}, {}},
    };
    const auto tipper = im.login(kTipAccount, kTipCredential).session;
    std::int64_t seen = 0;
    for (const auto& [what, method, body, thanks] : cases) {
        SCOPED_TRACE(what);
        ASSERT_EQ(textOf(call(method, body), "code"), "8000");
        tick();
        EXPECT_TRUE(heard(tipper, kTipWorldPerson, seen).texts.empty()) << "she thanks after the delay";
        now += 30;
        tick();
        EXPECT_EQ(heard(tipper, kTipWorldPerson, seen).texts, thanks);
        now += 600;
        tick();
        EXPECT_TRUE(heard(tipper, kTipWorldPerson, seen).texts.empty()) << "once per tip";
    }
}

TEST_F(WorldTipActorTest, WithoutADelayNoOneTipsOrThanks)
{
    buyers.setDelay(0);
    const auto god = im.login(kTipGod, kTipCredential).session;
    std::int64_t seen = 0;
    ASSERT_EQ(call("ApprovePlayOrder", {{"token", kTipGod}, {"play_order_id", "6000"}, {"agree", "1"}}).value("code", ""), "8000");
    ASSERT_EQ(textOf(call("ChatDaShang", {{"token", kTipGod}, {"to_token", kTipWorldPerson}, {"money", "5"}}), "code"), "8000");
    tick();
    now += 3600;
    tick();
    std::int64_t fromThePerson = 0;
    const auto told = heard(god, kTipWorldBuyer, seen);
    EXPECT_TRUE(told.envelopes.empty() && told.texts.empty()) << "no tip";
    EXPECT_TRUE(heard(god, kTipWorldPerson, fromThePerson).texts.empty()) << "no thanks";
}

} // namespace
} // namespace devserver
