/*
 * Signs accounts in, changes them and asks for their records, then holds those records against the
 * rows of the world's state. The fixture builds a new World for each test from the default
 * fixtures folder, with a stopped clock, so what one test writes does not reach the next. Requests
 * go straight to the World's answer() with no HTTP between, and the rows are read from a snapshot,
 * which has to be taken after the writes it should show. Some tests spoil a record or edit a row
 * themselves, to see the audit or the next record follow.
 */
#include "devserver/World.h"
#include "devserver/WorldAccountRecords.h"

#include "foundation/Digest.h"
#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/TextedCode.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace devserver {
namespace {

using test::code;

constexpr const char* kAccountOfXiaoKe = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯
constexpr const char* kAccountOfXiaoLu = "3c59dc048e8850243be8079a5c74d079"; // 小鹿
constexpr std::time_t kAccountsNow = 1716170400;                    // 2024-05-20 10:00 in the service's zone

class WorldAccountsTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kAccountsNow; });
    }

    nlohmann::json call(const std::string& method, nlohmann::json body) { return world->answer(method, std::move(body)); }

    nlohmann::json signIn(const std::string& mobile, const std::string& password = "123456")
    {
        return call("SignIn", {{"mobile", mobile}, {"password", ns::Digest::md5Hex(password)}});
    }

    std::unique_ptr<World> world;
};

TEST_F(WorldAccountsTest, EverySeedAccountSignsInWithTheRecordOfItsRows)
{
    struct Account {
        const char* mobile;
        const char* token;
        const char* nickname;
        const char* balance;
        const char* god;
    };
    // The accounts the README's table lists, with the password "123456".
    const Account accounts[] = {
        {"13800138000", kAccountOfXiaoKe, "小柯", "100.00", "1"},
        {"13700137000", kAccountOfXiaoLu, "小鹿", "50.00", "1"},
        {"13900004444", "1679091c5a880faf6fb5e6087eb1b2dc", "网页玩家", "0.00", "0"},
        {"13900008000", "6563b8d8b560b8698303a8dedc7295f6", "阿试", "100.00", "0"},
        {"13900008072", "db5e7fb5b9617eac27c4b6d54d47b5e3", "阿验", "100.00", "0"},
        {"13900008100", "f93c0c4a6b30f0bf90acdafec3b21531", "阿等", "100.00", "0"},
    };
    const auto state = world->snapshot();
    // Collects the ids seen so far: insert() reports false for a repeat, which catches two
    // accounts sharing one.
    std::set<std::string> userIds;
    for (const auto& account : accounts) {
        const auto reply = signIn(account.mobile);
        // Ends the test on a refusal, because `reply` is const and reading a missing "result" from
        // a const json is undefined.
        ASSERT_EQ(code(reply), "8000") << account.mobile << reply;
        const auto& record = reply["result"];
        // The World itself answers with the account's own token. Behind a DevServer signing in
        // hands out a session instead, so this equality is for direct calls.
        EXPECT_EQ(textOf(record, "token"), account.token) << account.mobile;
        EXPECT_EQ(textOf(record, "mobile"), account.mobile);
        EXPECT_EQ(textOf(record, "nickname"), account.nickname);
        EXPECT_EQ(textOf(record, "kvr_balance"), account.balance) << account.nickname;
        EXPECT_EQ(textOf(record, "is_god"), account.god) << account.nickname;
        EXPECT_EQ(textOf(record, "id"), textOf(*state.person(account.token), "user_id")) << account.nickname;
        EXPECT_TRUE(userIds.insert(textOf(record, "id")).second) << account.nickname << "'s user id is another's";
        EXPECT_TRUE(auditAccountRecords(state, record).empty()) << account.nickname;
        // The member data is the same record.
        EXPECT_EQ(call("GetMemberInfo", {{"token", account.token}})["result"], record) << account.nickname;
    }
    // A wrong password and an unknown number share the code 8020, so the code does not tell
    // whether a number has an account. The frozen account answers 8060 with the right password and
    // with a wrong one.
    EXPECT_EQ(code(signIn("13800138000", "654321")), "8020") << "a wrong password";
    EXPECT_EQ(code(signIn("13900139000")), "8060") << "the frozen account, whatever the password";
    EXPECT_EQ(code(signIn("13900139000", "654321")), "8060");
    EXPECT_EQ(code(signIn("13912345678")), "8020") << "a number no account has";
}

TEST_F(WorldAccountsTest, AGodsRecordShowsTheCategoriesOfHisRowsAndWhoHeIs)
{
    const auto record = signIn("13700137000")["result"];
    ASSERT_EQ(record["cat_list"].size(), 2u) << record;
    EXPECT_EQ(textOf(record["cat_list"][0], "cat_name"), "K歌");
    EXPECT_EQ(textOf(record["cat_list"][1], "cat_name"), "王者荣耀");
    EXPECT_EQ(textOf(record["cat_list"][0], "price"), "30.00");
    EXPECT_EQ(record["god_icons"], nlohmann::json::array({textOf(record["cat_list"][0], "cat_icon"), textOf(record["cat_list"][1], "cat_icon")}));
    const auto& model = record["god_model"];
    EXPECT_EQ(textOf(model, "nickname"), "小鹿");
    EXPECT_EQ(textOf(model, "god_id"), textOf(*world->snapshot().person(kAccountOfXiaoLu), "god_id"));
    EXPECT_EQ(textOf(model, "token"), kAccountOfXiaoLu);
    // Someone who is no god has no categories.
    const auto buyer = signIn("13900008000")["result"];
    // The list is there but empty, while god_model is left out altogether, so a reader of the
    // record has to test for the latter.
    EXPECT_EQ(buyer["cat_list"], nlohmann::json::array());
    EXPECT_FALSE(buyer.contains("god_model"));
}

TEST_F(WorldAccountsTest, WhatTheMemberChangesIsKeptInTheRowItBelongsTo)
{
    ASSERT_EQ(code(call("UpdateUserInfo", {{"token", kAccountOfXiaoKe}, {"keyname", "school"}, {"keyvalue", "复旦"}})), "8000");
    // The code is texted while the arguments are built, so it exists before BindCustomerCard runs.
    // It is asked for by purpose: "3" here, "1" for signing up.
    ASSERT_EQ(code(call("BindCustomerCard", {{"token", kAccountOfXiaoKe}, {"cardno", "62001234"}, {"truename", "柯明"},
                                             {"idcard", "310101199506180011"}, {"vericode", test::textedCode(*world, "13800138000", "3")}})),
              "8000");
    // Taken after both calls so that it holds their writes: the school went into the person row,
    // the card into the "facts" of the account row.
    const auto state = world->snapshot();
    EXPECT_EQ(textOf(*state.person(kAccountOfXiaoKe), "school"), "复旦") << "a fact of the person";
    EXPECT_EQ(textOf((*state.user(kAccountOfXiaoKe))["facts"], "cardno"), "62001234") << "a fact of the account";
    // The school must not be kept in the account row as well, where the two could drift apart.
    EXPECT_FALSE(state.user(kAccountOfXiaoKe)->contains("school"));
    const auto record = call("GetMemberInfo", {{"token", kAccountOfXiaoKe}})["result"];
    EXPECT_EQ(textOf(record, "school"), "复旦");
    EXPECT_EQ(textOf(record, "isbind"), "1");
    EXPECT_EQ(textOf(record, "name"), "柯明");
    EXPECT_EQ(textOf(call("GetUserProfile", {{"token", kAccountOfXiaoLu}, {"user_token", kAccountOfXiaoKe}})["result"], "school"), "复旦")
        << "another's view of the profile";
    // A signed-up account is an account row and a person row like the seed's.
    const auto signedUp = call("SignUp", {{"mobile", "13912345678"}, {"password", ns::Digest::md5Hex("abc123")},
                                          {"nickname", "阿狸狸"}, {"vericode", test::textedCode(*world, "13912345678", "1")}})["result"];
    const auto token = textOf(signedUp, "token");
    EXPECT_EQ(textOf(signedUp, "nickname"), "阿狸狸");
    EXPECT_EQ(textOf(*world->snapshot().person(token), "nickname"), "阿狸狸");
    EXPECT_EQ(textOf(signIn("13912345678", "abc123")["result"], "token"), token);
}

TEST_F(WorldAccountsTest, ANicknameIsTakenWhileSomeoneOfTheWorldGoesByIt)
{
    // Gives "1" for a name in use and "0" for a free one; the question itself succeeds with 8000
    // either way.
    const auto taken = [this](const std::string& nickname) {
        const auto reply = call("CheckNickNameIsExist", {{"nick_name", nickname}});
        EXPECT_EQ(code(reply), "8000") << nickname << reply;
        return textOf(reply, "result");
    };
    // Both changes come before the questions: the rename frees 小柯 and takes 柯柯, and the sign-up
    // takes 阿狸狸.
    ASSERT_EQ(code(call("UpdateUserInfo", {{"token", kAccountOfXiaoKe}, {"keyname", "nickname"}, {"keyvalue", "柯柯"}})), "8000");
    ASSERT_EQ(code(call("SignUp", {{"mobile", "13912345678"}, {"password", ns::Digest::md5Hex("abc123")},
                                   {"nickname", "阿狸狸"}, {"vericode", test::textedCode(*world, "13912345678", "1")}})),
              "8000");
    const std::pair<const char*, const char*> cases[] = {
        {"小鹿", "1"},     // a seed account's
        {"柯柯", "1"},     // a name taken by renaming
        {"小柯", "0"},     // the name given up by it
        {"阿狸狸", "1"},   // a signed-up account's
        {"没人叫这个", "0"},
    };
    for (const auto& [nickname, expected] : cases)
        EXPECT_EQ(taken(nickname), expected) << nickname;
}

TEST_F(WorldAccountsTest, TheAuditFindsARecordUnlikeItsRows)
{
    const auto state = world->snapshot();
    auto record = call("GetMemberInfo", {{"token", kAccountOfXiaoKe}})["result"];
    ASSERT_TRUE(auditAccountRecords(state, {{"result", record}}).empty());
    // A renderer that drew another account's mobile and lost the photos and the managed stores.
    record["mobile"] = "13700137000";
    record["photo_list"] = nlohmann::json::array();
    record["store_list"] = nlohmann::json::array();
    const auto faults = auditAccountRecords(state, {{"result", record}});
    // Three spoiled fields give three faults, in the order mobile, photos, stores. The size is
    // asserted first because the lines below index the vector.
    ASSERT_EQ(faults.size(), 3u) << testing::PrintToString(faults);
    EXPECT_EQ(faults[0], "the record of 小柯 shows mobile \"13700137000\", the rows \"13800138000\"");
    EXPECT_EQ(faults[1], "the record of 小柯 shows another photo_list than the rows'");
    EXPECT_EQ(faults[2], "the record of 小柯 shows another store_list than the rows'");
}

TEST_F(WorldAccountsTest, AnAccountsStoresAreTheStoresWhoseManagersNameIt)
{
    const auto stores = [this](const char* token) { return call("GetMemberInfo", {{"token", token}})["result"]["store_list"]; };
    const auto store = [](const char* id, const char* name) { return nlohmann::json{{"store_id", id}, {"store_name", name}}; };
    struct Case {
        const char* who;
        const char* token;
        nlohmann::json managed;
    };
    const Case cases[] = {
        {"小柯 manages both stores", kAccountOfXiaoKe, nlohmann::json::array({store("88", "星海网咖"), store("89", "徐汇店")})},
        {"小鹿 one", kAccountOfXiaoLu, nlohmann::json::array({store("88", "星海网咖")})},
        {"网页玩家 none", "1679091c5a880faf6fb5e6087eb1b2dc", nlohmann::json::array()},
    };
    for (const auto& [who, token, managed] : cases)
        EXPECT_EQ(stores(token), managed) << who;

    // A manager the store takes on, and a store renamed, show in the next record.
    world->act([](WorldState& state, std::time_t) {
        // Edits the store's row and nothing in the account's: adding the token to "managers" is
        // enough for store 89 to appear in the next record, and its name is read from the row as
        // well, so the new one shows at once.
        auto& store89 = *state.edit("stores", "89");
        store89["managers"].push_back(kAccountOfXiaoLu);
        store89["name"] = "徐汇二店";
        return true;
    });
    EXPECT_EQ(stores(kAccountOfXiaoLu), nlohmann::json::array({store("88", "星海网咖"), store("89", "徐汇二店")}));
}

TEST_F(WorldAccountsTest, AnAptitudeAppliedForOrChangedWaitsForReviewInTheRecord)
{
    // Keyed by cert_id, so the checks do not rest on the order of cert_list; a repeated id would
    // make the map smaller, which the size checks catch.
    const auto aptitudes = [this](const std::string& token = kAccountOfXiaoKe) {
        std::map<std::string, nlohmann::json> byCert;
        const auto record = call("GetMemberInfo", {{"token", token}})["result"];
        for (const auto& aptitude : record["cert_list"])
            byCert[textOf(aptitude, "cert_id")] = aptitude;
        return byCert;
    };
    // The photos travel as JSON text inside pic_urls, so "no photo" is sent as "[]" and not as a
    // missing field. Left out, the last two arguments mean one photo and kAccountOfXiaoKe.
    const auto submit = [this](const char* method, const char* cert, const char* level, nlohmann::json photos = {"upload/proof.jpg"},
                               const char* token = kAccountOfXiaoKe) {
        return call(method, {{"token", token}, {"cert_id", cert}, {"cert_level", level}, {"memo", "常驻球房"}, {"pic_urls", photos.dump()}});
    };
    // 小柯's aptitudes of the seed, in every state.
    auto held = aptitudes();
    ASSERT_EQ(held.size(), 3u);
    // Status "1" is approved, "0" in review and "2" refused; the submissions below rely on having
    // one of each.
    EXPECT_EQ(textOf(held["2"], "status"), "1");
    EXPECT_EQ(textOf(held["5"], "status"), "0");
    EXPECT_EQ(textOf(held["8"], "status"), "2");
    EXPECT_EQ(aptitudes("c4ca4238a0b923820dcc509a6f75849b").size(), 1u) << "阿晴 has one of her own";

    struct Refusal {
        const char* what;
        nlohmann::json reply;
        const char* code;
    };
    // The submissions run in order while the table is built, before the first check. Aptitude 2
    // with level 王者 is refused both ways: as an application because it was applied for before, as
    // a change because another change waits. Level 青铜 of the same aptitude gets 8021 and not 8020,
    // so the level is judged before the repeat.
    const Refusal refusals[] = {
        {"an aptitude the catalogue lacks", submit("UserApplyCert", "999", "业余"), "8020"},
        {"a level the aptitude does not offer", submit("UserApplyCert", "11", "大师"), "8020"},
        {"no proof photo", submit("UserApplyCert", "11", "业余", nlohmann::json::array()), "8020"},
        {"an aptitude applied for before", submit("UserApplyCert", "2", "王者"), "8020"},
        {"a level the service does not take", submit("UserApplyCert", "2", "青铜"), "8021"},
        {"no session", submit("UserApplyCert", "11", "业余", {"upload/proof.jpg"}, "no-such-token"), "10001"},
        {"a change of an aptitude in review", submit("UserUpdateCertApply", "5", "荣耀皇冠"), "8020"},
        {"a second change while one waits", submit("UserUpdateCertApply", "2", "王者"), "8020"},
        {"a change of an aptitude never applied for", submit("UserUpdateCertApply", "11", "业余"), "8020"},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(code(refusal.reply), refusal.code) << refusal.what;
        EXPECT_FALSE(textOf(refusal.reply, "msg").empty()) << refusal.what;
    }
    EXPECT_EQ(aptitudes().size(), 3u) << "no refusal made or changed an aptitude";

    ASSERT_EQ(code(submit("UserApplyCert", "11", "半职业")), "8000");
    ASSERT_EQ(code(submit("UserUpdateCertApply", "8", "3")), "8000");
    held = aptitudes();
    // Three held plus the new 11 make four: submitting 8 again renews its entry instead of adding
    // one.
    ASSERT_EQ(held.size(), 4u);
    EXPECT_EQ(textOf(held["11"], "status"), "0") << "a new application waits for review";
    EXPECT_EQ(textOf(held["11"], "cert_level"), "半职业");
    EXPECT_EQ(held["11"]["pic_urls"], nlohmann::json::array({"http://127.0.0.1:8035/files/upload/proof.jpg"}));
    EXPECT_EQ(textOf(held["8"], "status"), "0") << "a refused one is submitted again";
    EXPECT_EQ(textOf(held["8"], "cert_level"), "3");
    // A reason left from the refusal would contradict the new status "0".
    EXPECT_EQ(textOf(held["8"], "refuse_reason"), "");
    EXPECT_EQ(aptitudes("c4ca4238a0b923820dcc509a6f75849b").size(), 1u) << "another's aptitudes stay theirs";

    // 老郑's approved aptitude: its change waits beside what was approved, one at a time.
    constexpr const char* kLaoZheng = "eccbc87e4b5ce2fe28308fd9f2a7baf3";
    ASSERT_EQ(code(submit("UserUpdateCertApply", "2", "王者", {"upload/proof.jpg"}, kLaoZheng)), "8000");
    // An approved aptitude under change keeps status "1" and its old level 钻石, with is_editing "1"
    // to mark the waiting change; the submitted 王者 does not show. The refused one above differs:
    // it took its new level at once and went back to "0".
    const auto changed = aptitudes(kLaoZheng)["2"];
    EXPECT_EQ(textOf(changed, "is_editing"), "1");
    EXPECT_EQ(textOf(changed, "cert_level"), "钻石") << "what was approved shows until the change is";
    EXPECT_EQ(textOf(changed, "status"), "1");
    // Refused although 星耀 is another level than the one waiting, so a later change does not
    // replace an earlier one.
    EXPECT_EQ(code(submit("UserUpdateCertApply", "2", "星耀", {"upload/proof.jpg"}, kLaoZheng)), "8020") << "one change at a time";
}

} // namespace
} // namespace devserver
