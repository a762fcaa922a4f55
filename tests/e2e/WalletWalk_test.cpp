// The wallet walked through kestrova against the stand-in service: from the Me tab to every money
// account, the journal and its kinds, the points, binding a member card, the member account's
// payment records, the card screen with a re-binding, and the points mall by name; and the journal's
// next page, loaded by scrolling it to its end.
#include "KestrovaWalk.h"

#include "tools/devserver/MemberAccount.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace kvr::test {
namespace {

/// 小柯, signed in by an earlier run before he bound his member card. The wallet shows the balance the
/// Me tab read when it opened, so the walk waits for the Me tab to show it first.
constexpr char kWalletUser[] = R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小柯", "mobile": "13800138000",
                                  "is_auth": "0", "isbind": "0", "is_god": "1"})";

// One run covers the whole path because later steps build on earlier ones. The card bound as
// 62008888 is the *8888 that the settings list, and tapping it leads to the re-binding to
// 62009999. Moving or dropping a step therefore affects those after it.
TEST_F(KestrovaTest, TheWalletLeadsToEveryMoneyAccountAndBindsTheMemberCard)
{
    // The world as it was before he bound his card: none bound, nothing in his member account.
    devserver::test::holdsMemberAccount(*server, "9f86d081884c7d659a2feaa0c55ad015", "", 0);
    // The script opens the wallet without signing in, so the session has to be in place before the
    // run. The token is the one whose member account was just emptied, and isbind "0" agrees with
    // that.
    signedInByAnEarlierRun(kWalletUser);
    std::filesystem::create_directory(dataRoot() / "shots");
    // 会员账户 is tapped twice with different results: while no card is bound it raises the 绑卡 alert,
    // and after the binding it leads to 充值记录. Each verification code is typed only after the
    // notice that it was sent. The two back lines in a row leave the journal and then the balance
    // screen, so the wait that follows finds the wallet again.
    const auto run = runScript(std::string(kOpenTheWallet) +
                               "wait 5 for 绑定会员卡送10元\n"
                               "wait 5 for 100.00元\n"
                               "outline\n"
                               "snapshot shots/wallet.png\n"
                               "tap 余额账户\n"
                               "wait 5 for 余额少于100元不可提现，提现金额为10的倍数\n"
                               "outline\n"
                               "snapshot shots/balance.png\n"
                               "tap gengduo\n"
                               "wait 2 for 账户明细\n"
                               "tap 账户明细\n"
                               "wait 5 for 红包/打赏\n"
                               "outline\n"
                               "snapshot shots/journal.png\n"
                               "tap explor_noshaixuan\n"
                               "wait 2 for 订单\n"
                               "tap 订单\n"
                               "wait 5 for -30.00\n"
                               "wait 1\n"
                               "outline\n"
                               "back\n"
                               "back\n"
                               "wait 2 for 绑定会员卡送10元\n"
                               "tap 积分\n"
                               "wait 5 for screen: SourceViewController\n"
                               "outline\n"
                               "snapshot shots/points.png\n"
                               "back\n"
                               "wait 2 for 绑定会员卡送10元\n"
                               "tap 会员账户\n"
                               "wait 2 for 绑卡\n"
                               "alert 绑卡\n"
                               "wait 5 for 绑定Vurn会员卡\n"
                               "tap name\n"
                               "type 林小\n"
                               "tap id card\n"
                               "type 110101199001011234\n"
                               "tap card number\n"
                               "type 62008888\n"
                               "tap 获取验证码\n"
                               "wait 5 for 验证码已发送至您手机\n"
                               "wait 2\n"
                               "tap code\n"
                               "type 1234\n"
                               "outline\n"
                               "snapshot shots/bind.png\n"
                               "wait 2\n"
                               "tap 187,420\n"  // the list below its rows: the keyboard goes down and the button shows
                               "tap 确定\n"
                               "wait 5 for 绑定成功\n"
                               "wait 5 for screen: AboutMeViewController\n"
                               "wait 2\n"
                               "tap 我的钱包\n"
                               "wait 5 for 0.00元\n"
                               "tap 会员账户\n"
                               "wait 5 for 充值记录\n"
                               "tap 充值记录\n"
                               "wait 5 for 充500.0送100.0\n"
                               "outline\n"
                               "snapshot shots/records.png\n"
                               "open SettingsViewController\n"
                               "wait 5 for 账号绑定\n"
                               "tap 账号绑定\n"
                               "wait 5 for *8888\n"
                               "tap *8888\n"
                               "wait 5 for screen: VipCardViewController\n"
                               "outline\n"
                               "snapshot shots/card.png\n"
                               "tap *8888\n"
                               "wait 5 for 修改会员卡绑定\n"
                               "tap card number\n"
                               "type 62009999\n"
                               "tap 获取验证码\n"
                               "wait 5 for 验证码已发送至您手机\n"
                               "wait 2\n"
                               "tap code\n"
                               "type 1234\n"
                               "outline\n"
                               "snapshot shots/rebind.png\n"
                               "wait 2\n"
                               "tap 187,420\n"  // the list below its rows: the keyboard goes down
                               "tap 确定\n"
                               "wait 5 for 改绑成功\n"
                               "wait 3\n"
                               "open SourceShopViewController\n"
                               "wait 5 for 积分兑换\n"
                               "outline\n"
                               "snapshot shots/mall.png\n"
                               "images\n");
    // A failed script does not end the test here: the checks below still run and show how far the
    // walk got.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // Two of these are derived values. "+600.00" is the record 充500.0送100.0, 500 paid plus 100
    // given. "1101****1234" is the typed 110101199001011234 with its first and last four digits
    // kept and the ten between them shown as four stars.
    for (const auto* shown : {"screen: MyWalletViewController \"我的钱包\"", "100.00元", "13张优惠券",
                              "screen: KVRBalanceViewController \"余额账户\"", "screen: KVRRecordViewController \"账户明细\"",
                              "screen: SourceViewController \"积分\"", "screen: ModifyVipViewController \"绑定Vurn会员卡\"",
                              "screen: RecordViewController \"充值记录\"", "+600.00", "screen: VipCardViewController \"会员卡\"",
                              "1101****1234", "screen: SourceShopViewController \"积分商城\""})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // This asks only that each picture was written, not what it shows.
    for (const auto* shot : {"wallet.png", "balance.png", "journal.png", "points.png", "bind.png", "records.png", "card.png", "rebind.png",
                             "mall.png"})
        EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;

    // The journal is read first unfiltered and then for the kind 订单. The last call is the filtered
    // one, so its clientType belongs to that choice.
    EXPECT_EQ(lastCall("GetKvrLocalAccountJournal")["clientType"], "4");
    // Binding and re-binding are different service methods, so the first card's call can still be
    // read here after the second card has replaced it.
    EXPECT_EQ(lastCall("BindCustomerCard")["cardno"], "62008888");
    EXPECT_EQ(lastCall("BindCustomerCard")["truename"], "林小");
    // A code is asked for twice in the walk, and this sees only the second request, the one made
    // for the re-binding.
    EXPECT_EQ(lastCall("SendVericode")["typeid"], "5");
    // The re-binding sends the card under new_cardno, where the binding used cardno.
    EXPECT_EQ(lastCall("UpdateBindCard")["new_cardno"], "62009999");
    EXPECT_EQ(lastCall("UpdateBindCard")["vericode"], "1234");
}

// The journal is outlined before and after scrolling, and the output is cut into those two parts.
// A row that appears only in the second part shows that the page was loaded by the scrolling.
TEST_F(KestrovaTest, TheJournalScrolledToItsEndLoadsItsNextPage)
{
    signedInByAnEarlierRun(kWalletUser);
    // The first scroll reaches the end of the rows loaded so far, and the pause leaves time for
    // the next page to arrive. The second scroll then goes to the end of the longer list before it
    // is outlined again.
    const auto run = runScript(std::string(kOpenTheWallet) +
                               "wait 5 for 100.00元\n" +
                               kFromTheWalletToTheBalanceJournal +
                               "outline\n"
                               "scroll end\n"
                               "wait 3\n"
                               "scroll end\n"
                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    const auto first = run.output.find("screen: KVRRecordViewController \"账户明细\"");
    // The positions are used as offsets below, and substr throws when given npos, so a missing
    // screen has to stop the test first.
    ASSERT_NE(first, std::string::npos) << run.output;
    // Searching from first + 1 skips the title already found, so this is the title of the second
    // outline.
    const auto scrolled = run.output.find("screen: KVRRecordViewController \"账户明细\"", first + 1);
    ASSERT_NE(scrolled, std::string::npos) << run.output;
    // From the first title up to the second, which holds the outline taken before any scrolling.
    const auto before = run.output.substr(first, scrolled - first);
    const auto after = run.output.substr(scrolled);
    EXPECT_NE(before.find(recordTimeText(2, "11:14")), std::string::npos) << "the first page's rows\n" << before;
    // Without this check the two below would also pass if the first page already held those rows.
    EXPECT_EQ(before.find(recordTimeText(20, "18:33")), std::string::npos) << "the next page is not loaded yet\n" << before;
    EXPECT_NE(after.find(recordTimeText(20, "18:33")), std::string::npos) << "the next page's last row\n" << after;
    EXPECT_NE(after.find(recordTimeText(20, "17:26")), std::string::npos) << after;
    std::vector<std::string> pages;
    // The rows alone do not show how they were fetched, so the page numbers of the journal
    // requests are gathered too. A request without a pageno is kept as an empty string.
    for (const auto& call : server->received())
        if (call.method == "GetKvrLocalAccountJournal")
            pages.push_back(call.body.value("pageno", ""));
    // Pages are numbered from zero, so the second one is "1". It may stand anywhere in the list,
    // so further requests after it do no harm.
    EXPECT_NE(std::find(pages.begin(), pages.end(), "1"), pages.end()) << "the next page was asked for";
}

} // namespace
} // namespace kvr::test
