// The god's income: the amounts, the week groups of the journal, paging with its guard, the member
// data behind "Settings", and the withdraw button by weekday.
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include "Models/KvrModelMapper.h"
#include "ViewControllers/CashSettingsViewController/CashSettingsViewController.h"
#include "ViewControllers/GetCashViewController/GetCashViewController.h"
#include "ViewControllers/IncomeOfGodViewController/IncomeOfGodViewController.h"

#include "foundation/DateFormatter.h"

namespace kvr::test {
namespace {

// Wraps a journal record with the given time in its view model. The grouping depends on the time,
// so the amount and direction are fixed.
std::shared_ptr<MyselfGodIncomeViewModel> incomeRecord(const std::string& time, const std::string& id = "1")
{
    return std::make_shared<MyselfGodIncomeViewModel>(
        KvrModelMapper::modelFromJson<MyselfGodIncome>({{"id", id}, {"view_time", time}, {"money", "30.00"}, {"inorout", "1"}}));
}

// The parse result is used without a test, so the text must have exactly this format.
ns::Date shanghaiTime(const char* text) { return *ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text); }

// Reduces the groups to title and size, so that expected results can be written as plain values
// and order still counts.
std::vector<std::tuple<std::string, size_t>> groupShapes(const std::vector<IncomeWeekGroup>& groups)
{
    std::vector<std::tuple<std::string, size_t>> shapes;
    for (const auto& group : groups)
        shapes.emplace_back(group.title, group.records.size());
    return shapes;
}

/// A page of `count` journal records, one a day going back from `newest`.
nlohmann::json journalPage(int count, int firstId)
{
    auto page = nlohmann::json::array();
    for (int index = 0; index < count; ++index) {
        // Noon on 13 July 2017 is record 0, and each higher id is one day older. journalPage(20,
        // 20) runs from 23 June back to 4 June and so follows directly on journalPage(20, 0),
        // which ends on 24 June.
        const auto day = shanghaiTime("2017-07-13 12:00:00").dateByAddingTimeInterval(-86400.0 * (firstId + index));
        page.push_back({{"id", std::to_string(firstId + index)}, {"view_time", ns::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(day)},
                        {"money", "10.00"}, {"inorout", "1"}});
    }
    return page;
}

TEST(IncomeWeekGroupsTest, NeighboursOfOneWeekShareAGroupTitledByItsMondayAndFirstRecord)
{
    using Shapes = std::vector<std::tuple<std::string, size_t>>;
    // The year for comparison. Titles carry a year when the records fall outside it, as the
    // December 2015 case shows.
    const auto now2016 = shanghaiTime("2016-03-12 10:00:00");
    // Weeks run from Monday to Sunday, and records come newest first. 10 March 2016 is a Thursday,
    // so its group runs from Monday the 7th to the 10th; Sunday 6 March belongs to the week
    // starting 29 February. In the last case "soon" stands alone without a title, then "bad" joins
    // the open March group and makes it three.
    const std::tuple<std::vector<std::string>, ns::Date, Shapes> cases[] = {
        // Thursday and Tuesday of one week, then Sunday and Monday of the week before.
        {{"2016-03-10 09:00:00", "2016-03-08 09:00:00", "2016-03-06 09:00:00", "2016-02-29 09:00:00"},
         now2016,
         {{"03月07日 ~ 03月10日", 2}, {"02月29日 ~ 03月06日", 2}}},
        {{"2016-03-10 09:00:00"}, now2016, {{"03月07日 ~ 03月10日", 1}}},
        {{"2015-12-30 09:00:00"}, now2016, {{"2015年12月28日 ~ 2015年12月30日", 1}}},
        // One week split by another gives two groups with the same title.
        {{"2016-03-10 09:00:00", "2016-03-01 09:00:00", "2016-03-08 09:00:00"},
         now2016,
         {{"03月07日 ~ 03月10日", 1}, {"02月29日 ~ 03月01日", 1}, {"03月07日 ~ 03月08日", 1}}},
        // A time that cannot be read joins the open group, or opens one without a title.
        {{"soon", "2016-03-10 09:00:00", "bad", "2016-03-09 09:00:00"}, now2016, {{"", 1}, {"03月07日 ~ 03月10日", 3}}},
    };
    for (const auto& [times, now, shapes] : cases) {
        std::vector<std::shared_ptr<MyselfGodIncomeViewModel>> records;
        for (const auto& time : times)
            records.push_back(incomeRecord(time));
        // The current time is passed in, so the result does not depend on the day the test runs.
        EXPECT_EQ(groupShapes(incomeWeekGroups(records, now)), shapes) << times.front();
    }
}

// Fixture for the income screen. The amounts and bank data come from the session's god model,
// which a member answer can replace, while the journal has its own request.
class IncomeOfGodTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        setGod({{"total_income", "1200.5"}, {"finished_income", "200"}, {"bank_name", "招商银行"}, {"bank_card_no", "6225"}});
    }
    // Replaces the whole model, so fields left out of the argument are absent afterwards and do
    // not keep their earlier values.
    static void setGod(const nlohmann::json& god) { MySelfSingleton::sharedInstance().setGod_model(KvrModelMapper::modelFromJson<GodInfo>(god)); }
    static FakeTransport::Reply memberWithGod(const nlohmann::json& god) { return answer("8000", "", {{"god_model", god}}); }
    // Queues both answers before the screen opens, since opening asks for them. By default the
    // member request fails, so the god set by the test stays in force.
    std::shared_ptr<IncomeOfGodViewController> openIncome(FakeTransport::Reply firstPage, FakeTransport::Reply member = FakeTransport::failure())
    {
        transport->replyOnce("GetGodJournalList", std::move(firstPage));
        transport->replyOnce("GetMemberInfo", std::move(member));
        auto screen = std::make_shared<IncomeOfGodViewController>();
        screen->hidesBottomBarWhenPushed = true;
        open(screen);
        runUntilIdle();
        return screen;
    }
    static std::vector<std::string> amounts(const IncomeOfGodViewController& screen)
    {
        // Balance, total income, then the amount withdrawn; the expected lists below use this
        // order.
        return {screen.balanceCountLabel()->text(), screen.incomeCountLabel()->text(), screen.withdrawDepositCountLabel()->text()};
    }
    // Counts single records. The other list, dataSource, holds the week groups and gives the table
    // its sections.
    static size_t rows(const IncomeOfGodViewController& screen) { return screen.rawDataSource().size(); }
};

TEST_F(IncomeOfGodTest, AmountsAreExactDecimalsAndThePullDownRewritesThem)
{
    // The balance is total minus finished: 1200.5 - 200 gives 1000.50. In the second case a 32-bit
    // float could not hold 131072.01, as its steps there are 1/64, so the cents would be lost.
    // Empty or absent amounts count as 0.00.
    const std::tuple<nlohmann::json, std::vector<std::string>> cases[] = {
        {{{"total_income", "1200.5"}, {"finished_income", "200"}}, {"1000.50", "1200.50", "200.00"}},
        {{{"total_income", "131072.01"}, {"finished_income", "0.01"}}, {"131072.00", "131072.01", "0.01"}},
        {{{"total_income", ""}}, {"0.00", "0.00", "0.00"}},
    };
    for (const auto& [god, shown] : cases) {
        auto screen = openIncome(answer("8000", "", nlohmann::json::array()), memberWithGod(god));
        EXPECT_EQ(amounts(*screen), shown) << god.dump();
        // The session keeps the text as it was sent, such as "1200.5"; the two decimals are added
        // for the labels.
        EXPECT_EQ(MySelfSingleton::sharedInstance().god_model()->total_income, god.contains("total_income") ? std::optional<std::string>(god["total_income"]) : std::nullopt);
        meTab->popToRootViewController(false);
    }
    auto screen = openIncome(answer("8000", "", nlohmann::json::array()), answer("8020", "服务繁忙"));
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"服务繁忙"});
    // The refusal leaves the session's god alone. That is the one from the last case with its
    // empty total, hence 0.00 and not the fixture's 1200.50.
    EXPECT_EQ(amounts(*screen)[1], "0.00");
}

TEST_F(IncomeOfGodTest, PagesAppendUnderTheGuardAndAnEmptyOrRefusedPageIsAskedAgain)
{
    auto screen = openIncome(answer("8000", "", journalPage(20, 0)));
    EXPECT_EQ(screen->title(), "大神收入");
    EXPECT_EQ(rows(*screen), 20u);
    // One section for each week group, not for each record.
    EXPECT_EQ(screen->tableView()->numberOfSections(), static_cast<long>(screen->dataSource().size()));
    EXPECT_EQ(lastBody("GetGodJournalList")["pageno"], "0");
    EXPECT_EQ(lastBody("GetGodJournalList")["pagesize"], "20");

    // A pull made while a load runs starts nothing.
    transport->replyOnce("GetGodJournalList", answer("8000", "", journalPage(20, 20)));
    // This call starts loading page 1. The two calls after it come while that load runs and must
    // be dropped, so two journal requests exist in total, counting the first page.
    screen->tableViewFooterRefresh();
    screen->tableViewHeaderRefresh();
    screen->tableViewFooterRefresh();
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("GetGodJournalList").size(), 2u);
    EXPECT_EQ(rows(*screen), 40u);
    EXPECT_FALSE(screen->isRefresh());
    // The ignored pull-down must not leave its spinner turning.
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());

    // An empty page, a refusal and a failure. None of them may move the page number on, or the
    // records of page 2 would be skipped.
    const std::tuple<FakeTransport::Reply, std::string> stalls[] = {
        {answer("8000", "", nlohmann::json::array()), ""},
        {answer("8020", "服务繁忙"), "服务繁忙"},
        {FakeTransport::failure(), ""},
    };
    for (const auto& [reply, shown] : stalls) {
        transport->replyOnce("GetGodJournalList", reply);
        screen->tableViewFooterRefresh();
        runUntilIdle();
        EXPECT_EQ(lastBody("GetGodJournalList")["pageno"], "2");
        EXPECT_EQ(rows(*screen), 40u);
        EXPECT_EQ(hudTexts(*screen->view()), shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{shown});
        advance(1);
    }
    // After three tries without records, page 2 is asked once more and its 3 records join the 40.
    transport->replyOnce("GetGodJournalList", answer("8000", "", journalPage(3, 40)));
    screen->tableViewFooterRefresh();
    runUntilIdle();
    EXPECT_EQ(lastBody("GetGodJournalList")["pageno"], "2");
    EXPECT_EQ(rows(*screen), 43u);

    // A failed pull-down keeps the records; a page 0 replaces them.
    transport->replyOnce("GetGodJournalList", FakeTransport::failure());
    screen->tableViewHeaderRefresh();
    runUntilIdle();
    // The old records are replaced only when a new first page arrives, so a failure does not empty
    // the list.
    EXPECT_EQ(rows(*screen), 43u);
    transport->replyOnce("GetGodJournalList", answer("8000", "", journalPage(2, 0)));
    screen->tableViewHeaderRefresh();
    runUntilIdle();
    EXPECT_EQ(rows(*screen), 2u);
}

TEST_F(IncomeOfGodTest, AFailedFirstPageThenLoadMoreAsksPageZero)
{
    auto screen = openIncome(FakeTransport::failure());
    EXPECT_EQ(rows(*screen), 0u);
    transport->replyOnce("GetGodJournalList", answer("8000", "", journalPage(1, 0)));
    screen->tableViewFooterRefresh();
    runUntilIdle();
    // No page has succeeded yet, so loading more has to begin with page 0, not page 1.
    EXPECT_EQ(lastBody("GetGodJournalList")["pageno"], "0");
    EXPECT_EQ(rows(*screen), 1u);
}

TEST_F(IncomeOfGodTest, SettingsOpensTheBankFormFilledOrNot)
{
    const nlohmann::json full = {{"bank_name", "招商银行"}, {"bank_city", "上海"}, {"bank_card_no", "6225"},
                                 {"bank_username", "小鹿"}, {"branch_bank", "静安支行"}};
    auto partial = full;
    // One missing field out of five is enough for the form to count as not filled in.
    partial.erase("branch_bank");
    const std::tuple<nlohmann::json, bool> cases[] = {{full, true}, {partial, false}};
    auto screen = openIncome(answer("8000", "", nlohmann::json::array()));
    for (const auto& [god, setted] : cases) {
        // The bank data comes from a fresh member request made by the button, so each pass can
        // supply another god to the same income screen.
        transport->replyOnce("GetMemberInfo", memberWithGod(god));
        screen->settingsButtonAction();
        runUntilIdle();
        driver.settle();
        const auto settings = std::dynamic_pointer_cast<CashSettingsViewController>(topScreen());
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->isSetted, setted);
        meTab->popViewController(false);
        driver.settle();
    }
    // Without member data the form does not open; the message appears on the income screen, which
    // stays on top.
    transport->replyOnce("GetMemberInfo", answer("8020", "请先登录"));
    screen->settingsButtonAction();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"请先登录"});
    EXPECT_EQ(topScreen(), screen);
}

TEST_F(IncomeOfGodTest, TheWithdrawButtonWorksOnMondaysAndAsksForBankDataFirst)
{
    // 10 July 2017 was a Monday, 16 July a Sunday.
    const std::tuple<const char*, nlohmann::json, std::string> cases[] = {
        {"2017-07-16 10:00:00", {{"bank_name", "招商银行"}, {"bank_card_no", "6225"}}, ""},
        {"2017-07-10 10:00:00", {{"bank_name", "招商银行"}, {"bank_card_no", "6225"}}, "GetCash"},
        {"2017-07-10 10:00:00", {{"bank_name", "招商银行"}}, "Alert"},
    };
    for (const auto& [now, god, outcome] : cases) {
        // The clock and the god are set before the screen opens, because the button's title and
        // state are checked right after opening.
        setNow(shanghaiTime(now));
        setGod(god);
        // The member request fails by default, which keeps the bank data just set from being
        // replaced.
        auto screen = openIncome(answer("8000", "", nlohmann::json::array()));
        const auto& button = *screen->getCashButton();
        // An empty outcome stands for the Sunday case, where the button is disabled and its title
        // names the day it works.
        EXPECT_EQ(button.isEnabled(), !outcome.empty()) << now;
        EXPECT_EQ(button.currentTitle(), outcome.empty() ? "每周一可提现" : "提现") << now;
        // Tapped in the disabled case as well, to show that nothing opens then.
        driver.tap(*screen->getCashButton());
        driver.settle();
        if (outcome == "GetCash")
            EXPECT_TRUE(std::dynamic_pointer_cast<GetCashViewController>(topScreen()));
        // Bank name without a card number: the alert comes first, and confirming it leads to the
        // bank form marked as not filled in.
        if (outcome == "Alert") {
            EXPECT_EQ(alerts(), std::vector<std::string>{"信息不全|请先完善提现信息"});
            driver.pressAlertButton("确定");
            driver.settle();
            const auto settings = std::dynamic_pointer_cast<CashSettingsViewController>(topScreen());
            ASSERT_TRUE(settings);
            EXPECT_FALSE(settings->isSetted);
        }
        if (outcome.empty())
            EXPECT_EQ(topScreen(), screen);
        // Each pass ends at the root, also when the withdraw screen or the bank form is still
        // open, so that the next one starts from the same place.
        meTab->popToRootViewController(false);
        driver.settle();
    }
}

} // namespace
} // namespace kvr::test
