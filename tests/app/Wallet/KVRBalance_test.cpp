// The app account's balance screen: the withdrawal day rule, the withdrawal taps and their alerts,
// the user's reload before the bank settings and after a withdrawal, and the records sheet.
#include "ViewControllers/KVRBalanceViewController/KVRBalanceViewController.h"

#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/CashSettingsViewController/CashSettingsViewController.h"
#include "ViewControllers/GetCashViewController/GetCashViewController.h"
#include "ViewControllers/KVRRecordViewController/KVRRecordViewController.h"
#include "ViewControllers/SettingsViewController/SettingsViewController.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Opens the balance screen under a chosen set of withdrawal days, date and balance, and fills in
// the session's bank data. The tests then act through the driver and read the result from the
// tab's stack, the alerts and the transport.
class KVRBalanceTest : public AccountScreenTest {
protected:
    std::shared_ptr<KVRBalanceViewController> openBalance(const std::vector<std::string>& withdrawTime, const char* day,
                                                          const std::string& balance)
    {
        // The allowed days, the clock and the balance are in place before the screen is made, so
        // that it opens with the state the case asks for. An empty list of days leaves the choice
        // to the app, which then allows Monday.
        ApplicationSettings settings;
        settings.withdraw_time = withdrawTime;
        KvrNestCacheManager::defaultManager().archiveApplicationSettings(settings);
        setNow(localTime(std::string(day) + " 10:00:00"));
        MySelfSingleton::sharedInstance().setKvr_balance(balance);
        return open(std::make_shared<KVRBalanceViewController>());
    }

    // "1" stands for a verified user. The bank name and the card number are filled in whatever the
    // arguments, so an empty branch is what makes the data incomplete.
    void withBank(const char* isAuth, const char* branch)
    {
        auto& session = MySelfSingleton::sharedInstance();
        session.setIs_auth(std::string(isAuth));
        session.setBank_name(std::string("招商银行"));
        session.setBank_card_no(std::string("6225880212345678"));
        session.setBranch_bank(std::string(branch));
    }

    /// The fresh user of "GetMemberInfo".
    static nlohmann::json freshUser(const std::string& balance, const std::string& bankCity)
    {
        // The balance and the city are left to the caller; the other bank fields are filled, so an
        // empty city is the one gap a test can make.
        return {{"token", kUserToken},         {"kvr_balance", balance},  {"bank_name", "招商银行"}, {"bank_city", bankCity},
                {"bank_card_no", "6225880212345678"}, {"name", "王小鹿"}, {"branch_bank", "静安支行"}, {"is_auth", "1"}};
    }

    // Row 0 is the sheet's cancel button, row 1 opens the records and row 2 the bank settings. The
    // tags count up from the cancel button's, so the row is simply added to it.
    void chooseSheetRow(long row)
    {
        // Time has to pass on both sides of the choice: here for the sheet to come up, and after
        // it for the sheet to go and the chosen screen to open.
        advance(1);
        const auto sheet = driver.findFirst<KvrActionSheet>();
        // A failed ASSERT returns from this helper alone; the calling test goes on and fails at
        // its own checks.
        ASSERT_TRUE(sheet);
        sheet->selectedButtons(*std::dynamic_pointer_cast<ui::Button>(driver.findTag(KvrActionSheet::kCancelTag + row)));
        advance(1);
        driver.settle();
    }
};

TEST_F(KVRBalanceTest, TheWithdrawalButtonFollowsTheWeekdaysAndTheBalance)
{
    struct Case {
        std::vector<std::string> withdrawTime;
        const char* day;
        const char* balance;
        bool enabled;
        ui::Color background;
        const char* title;
    };
    const auto theme = themeColor();
    // Two different looks for a disabled button: white when the day is wrong, grey when the day is
    // right but the balance is under 100.
    const auto closed = ui::Color::whiteColor();
    const auto poor = ui::Color::white(0.776);
    // "1" is Monday and "7" is Sunday. Entries outside that range are taken for Sunday as well:
    // "0" and "周一" open the button on a Sunday, and "9" is titled 周日. The balance counts from 100
    // up, so 99.99 is too little, and so is a text that is no number.
    const Case cases[] = {
        {{}, "2024-05-20", "150.00", true, theme, "Get Cash"},                     // Monday
        {{}, "2024-05-21", "150.00", false, closed, "每周一可提现"},               // Tuesday
        {{"1", "3"}, "2024-05-24", "150.00", false, closed, "每周一、周三可提现"},  // Friday
        {{"1", "3"}, "2024-05-22", "150.00", true, theme, "Get Cash"},             // Wednesday
        {{"7"}, "2024-05-26", "150.00", true, theme, "Get Cash"},                  // Sunday
        {{"7"}, "2024-05-25", "150.00", false, closed, "每周日可提现"},             // Saturday
        {{"0"}, "2024-05-26", "150.00", true, theme, "Get Cash"},
        {{"周一"}, "2024-05-26", "150.00", true, theme, "Get Cash"},
        {{"1", "9"}, "2024-05-21", "150.00", false, closed, "每周一、周日可提现"},
        {{"1"}, "2024-05-20", "99.99", false, poor, "Get Cash"},
        {{"1"}, "2024-05-20", "100", true, theme, "Get Cash"},
        {{"1"}, "2024-05-20", "余额", false, poor, "Get Cash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << " " << c.balance << " " << c.withdrawTime.size());
        const auto screen = openBalance(c.withdrawTime, c.day, c.balance);
        const auto& button = *screen->cashButton();
        EXPECT_EQ(button.isEnabled(), c.enabled);
        EXPECT_EQ(button.backgroundColor(), c.background);
        EXPECT_EQ(button.currentTitle(), localizedString(c.title));
        // The title's colour is asked for the button's present state, as a disabled button may
        // have its own. On the white background it must be grey to be readable; on the other two
        // it is white.
        EXPECT_EQ(button.titleColor(button.state()), c.background == closed ? ui::Color::white(0.608) : ui::Color::whiteColor());
        EXPECT_EQ(screen->tipsLabel()->text(), KVRBalanceViewController::kCashTips);
        // Takes this case's screen off the stack, so that the next one is opened from the tab's
        // root again.
        meTab->popToRootViewController(false);
        driver.settle();
    }
    EXPECT_EQ(openBalance({}, "2024-05-20", "")->balanceLabel()->text(), "0.00");
}

TEST_F(KVRBalanceTest, AWithdrawalTapNeedsAVerifiedUserAndTheBankData)
{
    // A Monday and a balance above 100, so the button is enabled and the taps below reach the
    // checks of the user.
    const auto screen = openBalance({}, "2024-05-20", "500.00");
    // Not verified: the alert leads to verification through the Me tab's settings.
    withBank("2", "静安支行");
    driver.tap(*screen->cashButton());
    driver.settle();
    // The alerts come as "title|message". The bank data is complete here, so the missing
    // verification alone is the reason for this one.
    EXPECT_EQ(alerts(), std::vector<std::string>{"用户未认证|请前往:设置/身份认证"});
    driver.pressAlertButton(localizedString("Confirm"));
    driver.settle();
    const auto& stack = meTab->viewControllers();
    // The root, the settings and the verification screen: the balance screen is no longer in the
    // stack, so going back from verification leads to the settings.
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<SettingsViewController>(stack[1]));
    EXPECT_EQ(stack[2]->className(), "IDAuthenticationResultViewController");
    meTab->popToRootViewController(false);
    driver.settle();

    // Verified with all three bank fields: the withdraw screen; a missing branch: the other alert,
    // whose "Cancel" does nothing.
    withBank("1", "静安支行");
    // Opened without new settings: the allowed days, the clock and the balance from the start of
    // the test still hold.
    open(std::make_shared<KVRBalanceViewController>());
    const auto balance = std::dynamic_pointer_cast<KVRBalanceViewController>(topScreen());
    driver.tap(*balance->cashButton());
    driver.settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<GetCashViewController>(topScreen()));
    meTab->popViewController(false);
    driver.settle();
    withBank("1", "");
    // The branch was emptied while this screen was already open, so the tap has to read the
    // session afresh and not what the screen found when it opened.
    driver.tap(*balance->cashButton());
    driver.settle();
    EXPECT_EQ(alerts(), std::vector<std::string>{"信息不全|请先完善提现信息"});
    // Counted before the press, so that the check at the end shows that "Cancel" starts no reload.
    const auto reloads = transport->receivedFor("GetMemberInfo").size();
    driver.pressAlertButton(localizedString("Cancel"));
    driver.settle();
    EXPECT_EQ(topScreen(), balance);
    EXPECT_EQ(transport->receivedFor("GetMemberInfo").size(), reloads);
}

TEST_F(KVRBalanceTest, ConfirmingIncompleteBankDataReloadsTheUserThenOpensTheSettingsByItsFiveFields)
{
    // This reply serves both passes of the loop, while the replies for the user are queued one for
    // each pass.
    transport->reply("GetBankList", FakeTransport::envelope(nlohmann::json::array({"招商银行"})));
    const auto screen = openBalance({}, "2024-05-20", "500.00");
    for (const auto& [bankCity, isSetted] : {std::pair{"", false}, std::pair{"上海", true}}) {
        // The branch must be emptied again in each pass, because the reload of the pass before has
        // put "静安支行" into the session and the alert would not come.
        withBank("1", "");
        transport->replyOnce("GetMemberInfo", FakeTransport::envelope(freshUser("480.00", bankCity)));
        driver.tap(*screen->cashButton());
        driver.settle();
        driver.pressAlertButton(localizedString("Confirm"));
        driver.settle();
        const auto settings = std::dynamic_pointer_cast<CashSettingsViewController>(topScreen());
        ASSERT_TRUE(settings);
        // The user in the reply has a bank, a card, a name and a branch in both passes, so the
        // city alone decides: empty gives false, "上海" gives true.
        EXPECT_EQ(settings->isSetted, isSetted);
        EXPECT_EQ(lastBody("GetMemberInfo")["token"], kUserToken);
        EXPECT_TRUE(ui::ProgressHUD::allForView(*screen->view()).empty());
        meTab->popViewController(false);
        driver.settle();
    }
    // The session took the fresh user; the amount shows only what a withdrawal's reload brings.
    EXPECT_EQ(MySelfSingleton::sharedInstance().branch_bank(), "静安支行");
    // The reply said 480.00, but this reload came before the bank settings and not after a
    // withdrawal, so the label keeps the amount the screen opened with.
    EXPECT_EQ(screen->balanceLabel()->text(), "500.00");
}

TEST_F(KVRBalanceTest, AWithdrawalsFinishShowsTheReloadedBalanceAndKeepsTheButton)
{
    withBank("1", "静安支行");
    const auto screen = openBalance({}, "2024-05-20", "500.00");
    // One good answer and then three kinds of bad ones: a refusal with a message, no answer, and a
    // success whose content is no user. They are used up in this order.
    transport->replyOnce("GetMemberInfo", FakeTransport::envelope(freshUser("60.00", "上海")));
    transport->replyOnce("GetMemberInfo", answer("8020", "请稍后再试"));
    transport->replyOnce("GetMemberInfo", FakeTransport::failure());
    transport->replyOnce("GetMemberInfo", FakeTransport::envelope("not a user"));
    // The call that the withdraw screen's "Finish" makes on its opener, made here directly.
    screen->godIncomeSettingsShouldPush(true);
    driver.settle();
    EXPECT_EQ(screen->balanceLabel()->text(), "60.00");
    // 60.00 is under the 100 a withdrawal needs, yet the button stays enabled: the reload changes
    // the amount shown and does not judge the button anew.
    EXPECT_TRUE(screen->cashButton()->isEnabled());
    for (int refused = 0; refused < 3; ++refused) {
        // Puts a different amount into the session, so that a screen which redrew itself from
        // there after a bad answer would show 1.00 and be found out.
        MySelfSingleton::sharedInstance().setKvr_balance(std::string("1.00"));
        screen->godIncomeSettingsShouldPush(true);
        driver.settle();
        // The refusal's message is shown; the other two bad answers pass without a HUD.
        EXPECT_EQ(hudTexts(*screen->view()), refused == 0 ? std::vector<std::string>{"请稍后再试"} : std::vector<std::string>{});
        EXPECT_EQ(screen->balanceLabel()->text(), "60.00");
        EXPECT_EQ(topScreen(), screen);
        advance(1);
    }
    // "Finish" with NO opens the bank settings as the reload before them does.
    transport->replyOnce("GetMemberInfo", FakeTransport::envelope(freshUser("60.00", "上海")));
    // The same reload with the flag false ends by pushing the bank settings instead of staying on
    // the balance.
    screen->godIncomeSettingsShouldPush(false);
    driver.settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<CashSettingsViewController>(topScreen()));
}

TEST_F(KVRBalanceTest, TheBarButtonsSheetOpensTheJournalOrTheBankSettingsAndTheRechargeButtonItsScreen)
{
    withBank("1", "");
    const auto screen = openBalance({}, "2024-05-20", "500.00");
    EXPECT_EQ(screen->title(), localizedString("KVR Account"));
    EXPECT_EQ(*screen->navigationItem().rightBarButtonItem()->image()->name(), "gengduo");
    screen->recordsButtonClick();
    chooseSheetRow(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<KVRRecordViewController>(topScreen()));
    meTab->popViewController(false);
    // The branch is the one bank field that differs between the passes, so it decides whether the
    // settings open as already filled in.
    for (const auto& [branch, isSetted] : {std::pair{"", false}, std::pair{"静安支行", true}}) {
        withBank("1", branch);
        screen->recordsButtonClick();
        chooseSheetRow(2);
        const auto settings = std::dynamic_pointer_cast<CashSettingsViewController>(topScreen());
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->isSetted, isSetted);
        meTab->popViewController(false);
    }
    // The cancel row closes the sheet and must leave the balance screen on top.
    screen->recordsButtonClick();
    chooseSheetRow(0);
    EXPECT_EQ(topScreen(), screen);
    driver.tap(*screen->chargeButton());
    driver.settle();
    const auto recharge = std::dynamic_pointer_cast<AccountBalanceViewController>(topScreen());
    ASSERT_TRUE(recharge);
    // The recharge screen has the same title as the balance screen, so the cast above, and not
    // this title, shows that a new screen was opened.
    EXPECT_EQ(recharge->title(), localizedString("KVR Account"));
}

} // namespace
} // namespace kvr::test
