// What the world refuses, as a real service refuses it, and what it still takes: every text the
// client's own fields hold, every amount its screens send.
#include "devserver/TextRules.h"
#include "devserver/World.h"

#include "tools/devserver/BankAccount.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <string>

namespace devserver {
namespace {

// Sends requests to a seeded world and compares each reply's code, and a refusal's words, with
// tables of cases. Lambdas build an otherwise ordinary request around the values under test. The
// rows of a test act on one world, so order matters: refused names come before the accepted ones
// that replace them, and a bank account is filed midway. The first test needs no world and checks
// only how text lengths are counted.
constexpr const char* kRefusingKe = "9f86d081884c7d659a2feaa0c55ad015";    // 小柯, balance 100.00
constexpr const char* kRefusingLu = "3c59dc048e8850243be8079a5c74d079";    // 小鹿, owner of group 61
constexpr const char* kRefusingQing = "c4ca4238a0b923820dcc509a6f75849b";  // 阿晴, balance 100.00
constexpr std::time_t kRefusingNow = 1716170400;                          // Monday 2024-05-20 10:00

// Counts whole pieces, not characters or bytes, so no UTF-8 character is cut: repeated("ab", 50)
// is 100 letters, repeated("柯", 11) is 33 bytes.
std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

class WorldRefusalsTest : public test::WorldCallTest {
protected:
    WorldRefusalsTest() : WorldCallTest(kRefusingNow) {}

    struct Case {
        const char* what;
        const char* method;
        nlohmann::json body;
        // "8000" for a value the world takes; else the refusal's code and words.
        const char* code;
        // Empty skips the comparison of words, so a refused row must spell its words out to have
        // them checked.
        std::string msg;
    };

    // Runs the rows in order on the fixture's world, so what one row changes is there for the
    // next. A wrong answer is reported under its `what` and the rest still run.
    void expectAnswers(const std::vector<Case>& cases)
    {
        for (const auto& c : cases) {
            const auto reply = call(c.method, c.body);
            EXPECT_EQ(textOf(reply, "code"), c.code) << c.what << ": " << reply;
            if (!c.msg.empty())
                EXPECT_EQ(textOf(reply, "msg"), c.msg) << c.what;
        }
    }

    std::string nickname() { return textOf(call("GetMemberInfo", {{"token", kRefusingKe}})["result"], "nickname"); }
};

TEST(TextRulesTest, LengthsAreCountedAsTheClientsFieldsCountThem)
{
    struct Case {
        std::string text;
        TextCount count;
        std::size_t length;
    };
    // 小柯ab has 4 characters but weighs 6 in Hans: two for each Chinese character, one for each
    // letter. HalfAscii counts a letter as half and rounds up: abc is 1.5, so 2, and 小柯a is 2.5,
    // so 3. The emoji is one character but two UTF-16 units.
    const Case cases[] = {
        {"abc", TextCount::Characters, 3},  {"小柯ab", TextCount::Characters, 4}, {"😀", TextCount::Characters, 1},
        {"小柯ab", TextCount::Utf16Units, 4}, {"😀", TextCount::Utf16Units, 2},  {"abc", TextCount::HalfAscii, 2},
        {"小柯a", TextCount::HalfAscii, 3},   {"😀", TextCount::HalfAscii, 1},   {"小柯ab", TextCount::Hans, 6},
        {"😀", TextCount::Hans, 4},          {"", TextCount::Hans, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countedLength(c.text, c.count), c.length) << c.text << " " << static_cast<int>(c.count);
}

// Each text field holds what the client's field holds, to its very limit, and refuses the rest in
// its own words; what it refuses leaves the rows as they were.
TEST_F(WorldRefusalsTest, TextsAreTakenAsTheClientsFieldsHoldThem)
{
    const auto field = [](const char* key, const std::string& value) {
        return nlohmann::json{{"token", kRefusingKe}, {"keyname", key}, {"keyvalue", value}};
    };
    // Name and description travel together, so a row that tests the description needs a name
    // within its limit, or the name could be refused instead.
    const auto group = [](const std::string& name, const std::string& description) {
        return nlohmann::json{{"token", kRefusingLu}, {"group_id", "61"}, {"group_name", name}, {"group_desc", description}};
    };
    // A letter counts half against the limit of 50: 51 Chinese characters are refused, while 100
    // letters come to 50 and are taken.
    const auto feed = [](const std::string& text) { return nlohmann::json{{"token", kRefusingKe}, {"content", text}, {"photo_key", "upload/a.jpg"}}; };
    const auto comment = [](const std::string& text) { return nlohmann::json{{"token", kRefusingKe}, {"dongtai_id", "88005"}, {"content", text}}; };
    const auto remark = [](const std::string& text) {
        return nlohmann::json{{"token", kRefusingKe}, {"user_token", kRefusingLu}, {"alias_name", text}};
    };
    const auto verification = [](const std::string& name) {
        return nlohmann::json{{"token", kRefusingQing}, {"truename", name}, {"id_card", "11010519491231002X"},
                              {"img_idcard", "upload/id.jpg"}, {"img_profile", "upload/me.jpg"}};
    };
    // Two letters weigh as one Chinese character, so 21 letters break the same limit as 11 Chinese
    // characters. White space alone is answered like an empty text. In these literals a hex escape
    // swallows every hex digit after it, so a letter from a to f right behind \x1b, \x07 or \x01
    // would change the character sent.
    expectAnswers({
        {"an empty nickname", "UpdateUserInfo", field("nickname", ""), "8020", "请输入昵称"},
        {"a blank nickname", "UpdateUserInfo", field("nickname", "  "), "8020", "请输入昵称"},
        {"a nickname of 11 Chinese characters", "UpdateUserInfo", field("nickname", repeated("柯", 11)), "8020", "昵称不能超过10个汉字"},
        {"a nickname of 21 letters", "UpdateUserInfo", field("nickname", repeated("a", 21)), "8020", "昵称不能超过10个汉字"},
        {"a nickname of 10,000 characters", "UpdateUserInfo", field("nickname", repeated("a", 10000)), "8020", "昵称不能超过10个汉字"},
        {"a nickname with an escape", "UpdateUserInfo", field("nickname", "小\x1b[31m柯"), "8020", "昵称含有不支持的字符"},
        {"a nickname with a line break", "UpdateUserInfo", field("nickname", "小\n柯"), "8020", "昵称含有不支持的字符"},
        {"the profile editor's nickname", "UpdateUserDetailV3", {{"token", kRefusingKe}, {"nickname", ""}}, "8020", "请输入昵称"},
        {"a signature of 23", "UpdateUserInfo", field("sign", repeated("签", 23)), "8020", "个性签名不能超过22字"},
        {"a school of 21", "UpdateUserInfo", field("school", repeated("学", 21)), "8020", "学校不能超过20字"},
        {"a group name of 11 Chinese characters", "UpdateGroupInfo", group(repeated("群", 11), ""), "8020", "群组名称不能超过10个汉字"},
        {"a group name with a control character", "UpdateGroupInfo", group("周末\x07开黑", ""), "8020", "群组名称含有不支持的字符"},
        {"a description of 501", "UpdateGroupInfo", group("周末开黑", repeated("简", 501)), "8020", "群组简介不能超过500字"},
        {"a feed of 51", "CreateDongTai", feed(repeated("动", 51)), "8020", "动态内容不能超过50字"},
        {"a feed with an escape", "CreateDongTai", feed("好\x1b耶"), "8020", "动态内容含有不支持的字符"},
        {"a comment of 501", "ReplyDongTai", comment(repeated("评", 501)), "8020", "评论内容不能超过500字"},
        {"a blank comment", "ReplyDongTai", comment(" \n"), "8020", "请输入评论内容"},
        {"a real name of 11 Chinese characters", "UserAuth", verification(repeated("名", 11)), "8020", "真实姓名不能超过10个汉字"},
        {"a real name with a control character", "UserAuth", verification("阿\x01晴"), "8020", "真实姓名含有不支持的字符"},
        {"a remark of 21 letters", "SetNameAlias", remark(repeated("r", 21)), "8020", "备注不能超过10个汉字"},
    });
    // Has to be read before the next table, whose accepted rows rename him.
    EXPECT_EQ(nickname(), "小柯") << "nothing refused was kept";
    // The longest of each the client's fields hold is taken.
    expectAnswers({
        {"a nickname of 10 Chinese characters", "UpdateUserInfo", field("nickname", repeated("柯", 10)), "8000", ""},
        {"a nickname of 20 letters", "UpdateUserInfo", field("nickname", repeated("k", 20)), "8000", ""},
        {"a signature of 22 on two lines", "UpdateUserInfo", field("sign", repeated("签", 11) + "\n" + repeated("签", 10)), "8000", ""},
        {"a group name of 10 Chinese characters and a description of 500", "UpdateGroupInfo", group(repeated("群", 10), repeated("简", 500)),
         "8000", ""},
        {"a feed of 50 with 100 letters", "CreateDongTai", feed(repeated("ab", 50)), "8000", ""},
        {"a comment of 500", "ReplyDongTai", comment(repeated("评", 500)), "8000", ""},
        {"a remark of 10 Chinese characters", "SetNameAlias", remark(repeated("备", 10)), "8000", ""},
        {"a real name of 10 Chinese characters", "UserAuth", verification(repeated("名", 10)), "8000", ""},
    });
    // Two nicknames were accepted above and the later one stands, so the row of 20 letters must
    // stay second.
    EXPECT_EQ(nickname(), repeated("k", 20));
}

// Money as the client's screens ask for it: an amount with at most two decimals and at most the
// largest recharge; no tip or envelope to oneself; a withdrawal to a bank account on file, of at
// least 100 in whole tens, within the week's count and the balance.
TEST_F(WorldRefusalsTest, AmountsAreTakenAsTheClientsScreensAskForThem)
{
    // Amounts go as text, so a row sends its digits exactly as written; a JSON number would drop
    // the last zero of 1.50.
    const auto tip = [](const char* to, const char* money) { return nlohmann::json{{"token", kRefusingKe}, {"to_token", to}, {"money", money}}; };
    const auto envelope = [](const char* to, const char* money) {
        return nlohmann::json{{"token", kRefusingKe}, {"to_user_token", to}, {"total_money", money}, {"total_count", "1"}};
    };
    const auto recharge = [](const char* money) { return nlohmann::json{{"token", kRefusingKe}, {"money", money}, {"paytype", "alipay"}}; };
    const auto withdraw = [](const char* money) { return nlohmann::json{{"token", kRefusingQing}, {"apply_money", money}}; };
    // 50000.01 is one cent past the largest recharge. The withdrawal of 100 keeps to the minimum,
    // the whole tens and the balance, so only the missing bank account can refuse it; it must run
    // before the account is filed below.
    expectAnswers({
        {"a recharge of three decimals", "KvrLocalAccountRecharge", recharge("10.005"), "8020", "请输入正确的金额"},
        {"a recharge above the largest", "KvrLocalAccountRecharge", recharge("50000.01"), "8020", "单笔金额不能超过50000元"},
        {"a recharge of 999,999,999,999.99", "KvrLocalAccountRecharge", recharge("999999999999.99"), "8020", "单笔金额不能超过50000元"},
        {"the largest recharge", "KvrLocalAccountRecharge", recharge("50000"), "8000", ""},
        {"a tip to oneself", "ChatDaShang", tip(kRefusingKe, "1"), "8020", "不能给自己打赏"},
        {"an envelope to oneself", "CreateCashGive", envelope(kRefusingKe, "1"), "8020", "不能给自己发红包"},
        {"a tip of three decimals", "ChatDaShang", tip(kRefusingLu, "0.001"), "8020", "请输入正确的金额"},
        {"a tip to another", "ChatDaShang", tip(kRefusingLu, "1.50"), "8000", ""},
        {"a withdrawal with no bank account", "ApplyGetCash", withdraw("100"), "8020", "请先完善提现信息"},
    });
    // An ASSERT, because without the account on file the withdrawals below would be turned away
    // for that instead of for their amounts.
    ASSERT_EQ(textOf(call("BankAccountSetting", test::bankAccountOf(kRefusingQing)), "code"), "8000");
    // Her balance is 100.00. 105 exceeds it, yet gets the answer about tens, and 100.001 the one
    // about decimals, so those rules answer before the balance does. 100 meets the minimum and the
    // balance exactly, and comes last so that no refusal is judged after a withdrawal was granted.
    expectAnswers({
        {"a withdrawal below 100", "ApplyGetCash", withdraw("90"), "8020", "提现金额不能小于100元"},
        {"a withdrawal not in tens", "ApplyGetCash", withdraw("105"), "8020", "提现金额须为10的倍数"},
        {"a withdrawal of three decimals", "ApplyGetCash", withdraw("100.001"), "8020", "请输入正确的金额"},
        {"a withdrawal above the balance", "ApplyGetCash", withdraw("110"), "8020", "可提现余额不足"},
        {"a withdrawal of 100", "ApplyGetCash", withdraw("100"), "8000", ""},
    });
}

} // namespace
} // namespace devserver
