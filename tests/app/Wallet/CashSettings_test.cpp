// The withdrawal bank settings: the form's rows and locks, the bank picker, Submit's checks and the
// save, the alerts that leave the form, the card mode with its customer-service link, and the
// one-field editor.
#include "ViewControllers/CashSettingsViewController/CashSettingsViewController.h"
#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"
#include "ViewControllers/EditCashInfoViewController/EditCashInfoViewController.h"

#include "AppDelegate.h"
#include "KvrServiceAccounts.h"
#include "Navigation/MessageNavigationController.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "ui/TabBarController.h"
#include "Resources/LocalizedString.h"
#include "app/AppTest.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Log.h"
#include "support/FakeTransport.h"
#include "ui/AlertView.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

namespace kvr::test {
namespace {

// Sixteen digits without spaces, the form in which a typed number is sent and stored. Tests also
// search the archive and the log for exactly this string.
constexpr char kCard[] = "6225880212345678";

// Opens the bank settings for a verified, signed-in user, either as the form to fill in or as the
// card that shows stored data. Each helper ends by running the loop where an action may start a
// request or a transition.
class CashSettingsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        // A request without a script fails at once, so a test that expects a save has to script
        // "BankAccountSetting" itself.
        transport->replyToUnscripted(FakeTransport::failure());
        // The middle entry has no bankname and must be skipped, so this list yields two banks.
        transport->reply("GetBankList", FakeTransport::json({{"code", "8000"},
                                                             {"result", {{{"bankname", "招商银行"}}, {{"id", "2"}}, {{"bankname", "工商银行"}}}}}));
        auto& session = MySelfSingleton::sharedInstance();
        session.setToken(kSignedInUserToken);
        session.setUser_token(kSignedInUserToken);
        // "1" means a verified user. With another value such as "2", opening the screen brings up
        // an alert that leads away from it.
        session.setIs_auth("1");
        session.setName("王小鹿");
        AppDelegate::shared().setDisplayCity("上海");
    }

    // An empty controller sits below the form, so one controller left on the stack means the form
    // was closed and two mean it is still there. Each call builds a fresh stack and form, which
    // lets a test open the screen several times.
    std::shared_ptr<CashSettingsViewController> open(bool setted = false)
    {
        stack = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(stack);
        form = CashSettingsViewController::initWithIsSetted(setted);
        stack->pushViewController(form, false);
        runUntilIdle();
        return form;
    }

    std::string field(long row) { return form->cell(row)->textField()->text(); }
    // Writes straight into the cell's text field and so goes around the bank picker and the
    // one-field editor.
    void setField(long row, const std::string& text) { form->cell(row)->textField()->setText(text); }

    // Goes through the driver like a touch, so it does not reach the row while a loading HUD
    // covers the screen. Use the table view's own tapRow in that case.
    void tapRow(long row)
    {
        ui::Driver().selectRow(*form->tableView(), {0, row});
        runUntilIdle();
    }

    // Gives an empty string when no HUD is up, so a comparison with a message fails cleanly
    // instead of dereferencing null.
    std::string hudText()
    {
        const auto hud = ui::ProgressHUD::forView(*form->view());
        return hud ? hud->labelText() : "";
    }

    // Fills the four rows a user can edit. The account name is left out because it comes from the
    // session.
    void fillForm(const std::string& bank, const std::string& locale, const std::string& branch, const std::string& card)
    {
        setField(CashSettingsViewController::kBankRow, bank);
        setField(CashSettingsViewController::kLocaleRow, locale);
        setField(CashSettingsViewController::kBranchRow, branch);
        setField(CashSettingsViewController::kCardNumberRow, card);
    }

    // With valid values this only brings up the warning alert. The request goes out once the test
    // presses button 1, and button 0 cancels.
    void submit()
    {
        form->submitBarButtonClick();
        runUntilIdle();
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> stack;
    std::shared_ptr<ui::Window> window;
    // The test's own reference keeps the form alive after it is popped. A test about a closed form
    // has to reset it.
    std::shared_ptr<CashSettingsViewController> form;
};

TEST_F(CashSettingsTest, StoredRowsAreLockedAndTheLocaleStartsWithTheBrowsedCity)
{
    // Only the bank is stored, so only that row is locked. The missing accessory view is the
    // visible sign of the lock, and the card number row still has its own.
    MySelfSingleton::sharedInstance().setBank_name("建设银行");
    open();
    EXPECT_EQ(form->title(), localizedString("Cash Settings"));
    EXPECT_EQ(field(CashSettingsViewController::kAccountNameRow), "王小鹿");
    EXPECT_EQ(field(CashSettingsViewController::kBankRow), "建设银行");
    EXPECT_FALSE(form->bankNameCell()->accessoryView());
    EXPECT_TRUE(form->cardNumCell()->accessoryView());
    EXPECT_EQ(field(CashSettingsViewController::kLocaleRow), "上海");
    tapRow(CashSettingsViewController::kBankRow);
    EXPECT_FALSE(form->bankNameCell()->textField()->isFirstResponder()) << "a locked bank opens no picker";
    // Tapping a locked row does not count as touching the form, so leaving would ask nothing.
    EXPECT_FALSE(form->isUpload);

    // This value means the whole country and is no city, so the locale row starts empty instead of
    // taking it over.
    AppDelegate::shared().setDisplayCity("全国");
    open();
    EXPECT_EQ(field(CashSettingsViewController::kLocaleRow), "");
}

TEST_F(CashSettingsTest, SubmitStopsAtTheFirstMissingValueAndChecksTheTypedCardNumber)
{
    struct Case {
        const char* bank;
        const char* locale;
        const char* branch;
        const char* card;
        const char* message;  // nullptr: the warning alert comes up
    };
    // The checks run in the order bank, locale, branch, card, and the first failure is the one
    // named. In the third row branch and card are missing too, yet only the locale is reported.
    // Values of spaces alone count as missing. For the card, 5 digits are too few, 20 too many and
    // dashes are refused, while 12 digits pass, and so do 16 with spaces between them.
    const Case cases[] = {
        {"", "", "", "", "请输入银行"},
        {"  ", "上海", "徐汇分行", kCard, "请输入银行"},
        {"招商银行", " ", "", "", "请输入开户地"},
        {"招商银行", "上海", "", kCard, "请输入开户行"},
        {"招商银行", "上海", "徐汇分行", "", "请输入卡号"},
        {"招商银行", "上海", "徐汇分行", "12345", "请输入卡号"},
        {"招商银行", "上海", "徐汇分行", "62258802123456789012", "请输入卡号"},
        {"招商银行", "上海", "徐汇分行", "6225-8802-1234", "请输入卡号"},
        {"招商银行", "上海", "徐汇分行", "622588021234", nullptr},
        {"招商银行", "上海", "徐汇分行", "6225 8802 1234 5678", nullptr},
    };
    // One form serves all the cases, which works because fillForm overwrites all four rows each
    // time.
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bank << "|" << c.locale << "|" << c.branch << "|" << c.card);
        fillForm(c.bank, c.locale, c.branch, c.card);
        submit();
        // Searched before the branch, since both outcomes matter: a message must come without an
        // alert, and a valid form must bring the alert up.
        const auto alert = ui::Driver().findFirst<ui::AlertView>();
        if (c.message) {
            EXPECT_EQ(hudText(), c.message);
            EXPECT_FALSE(alert);
        } else {
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title(), localizedString("The information can only be set up once.Do you wang to submit?"));
            // Cancels, so that even the valid cases send nothing, as the last check of the test
            // confirms.
            ui::Driver().pressAlertButton(0);
        }
        // Gives a message time to go, so the next case does not read the previous one.
        advance(1);
    }
    EXPECT_TRUE(transport->receivedFor("BankAccountSetting").empty());
}

TEST_F(CashSettingsTest, ASaveSendsTrimmedValuesAndKeepsThemInTheSessionTheGodProfileAndTheArchive)
{
    std::ostringstream logged;
    // Collects what is logged during the save. The sink keeps a reference to the local stream, so
    // it is removed again below before the stream goes out of scope. No ASSERT may stand in
    // between, because it would return early and leave the sink behind.
    ns::Log::logger().sinks().push_back(std::make_shared<spdlog::sinks::ostream_sink_mt>(logged));
    auto& session = MySelfSingleton::sharedInstance();
    session.setIs_god("1");
    // A save also updates the god profile, so the session needs a model to write into.
    session.setGod_model(std::make_shared<GodInfo>());
    // The two replies are used in order: the first submit is refused and the second accepted.
    transport->replyOnce("BankAccountSetting", FakeTransport::json({{"code", "8001"}, {"msg", "卡号有误"}}));
    transport->replyOnce("BankAccountSetting", FakeTransport::json({{"code", "8000"}}));
    open();
    // Spaces surround three of the values and divide the card number. The request below must have
    // them trimmed, and the card number without any space at all.
    fillForm(" 招商银行 ", "上海 ", " 徐汇分行", "6225 8802 1234 5678");
    submit();
    ui::Driver().pressAlertButton(1);
    runUntilIdle();
    EXPECT_EQ(hudText(), "卡号有误");
    EXPECT_EQ(session.bank_card_no(), "") << "a refusal keeps the session as it was";
    advance(1);
    // Submitted again without filling the form, so the second request also shows that a refusal
    // leaves the typed values in place.
    submit();
    ui::Driver().pressAlertButton(1);
    runUntilIdle();
    ns::Log::logger().sinks().pop_back();

    const auto sent = transport->receivedFor("BankAccountSetting");
    ASSERT_EQ(sent.size(), 2u);
    // bank_username comes from the session's name and not from the values filled in above. An
    // exact comparison also catches keys that do not belong.
    EXPECT_EQ(sent.back().body, (nlohmann::json{{"token", kSignedInUserToken}, {"bank_name", "招商银行"}, {"bank_username", "王小鹿"},
                                                {"bank_card_no", kCard}, {"bank_city", "上海"}, {"branch_bank", "徐汇分行"},
                                                {"v_num", "35"}}));
    EXPECT_EQ(session.bank_name(), "招商银行");
    EXPECT_EQ(session.bank_city(), "上海");
    EXPECT_EQ(session.branch_bank(), "徐汇分行");
    EXPECT_EQ(session.bank_card_no(), kCard);
    EXPECT_EQ(session.god_model()->bank_card_no, kCard);
    EXPECT_EQ(session.god_model()->bank_name, "招商银行");
    // Reads the archive from disk, since a session changed only in memory would pass the checks
    // above and be lost at the next start.
    const auto archived = ns::Files::read(ns::DataRoot::documents() / MySelfSingleton::kArchiveFileName);
    ASSERT_TRUE(archived);
    EXPECT_NE(archived->find(kCard), std::string::npos);
    EXPECT_EQ(hudText(), localizedString("Submit Succeed"));
    // The success message stays for a moment and then the form closes by itself, leaving the
    // controller below it.
    advance(1);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    // The card number must not appear in the log, neither from the refused attempt nor from the
    // saved one. The log is printed if it does.
    EXPECT_EQ(logged.str().find(kCard), std::string::npos) << logged.str();
}

TEST_F(CashSettingsTest, AStoredCardNumberIsSentAsStoredAndALateReplyStillSaves)
{
    // As typed input "88 88" would be refused for its length. A stored number skips that check and
    // is sent with its space.
    MySelfSingleton::sharedInstance().setBank_card_no("88 88");
    // The reply comes after two seconds, which leaves time to close the form before it arrives.
    transport->replyOnce("BankAccountSetting", FakeTransport::json({{"code", "8000"}}).after(2));
    open();
    // The empty card field overwrites what the row shows, yet the stored number is still the one
    // sent.
    fillForm("招商银行", "上海", "徐汇分行", "");
    submit();
    ui::Driver().pressAlertButton(1);
    stack->popViewController(false);
    // Drops the test's own reference after the pop, so the save must not depend on the test
    // keeping the form.
    form.reset();
    advance(3);
    ASSERT_EQ(transport->receivedFor("BankAccountSetting").size(), 1u);
    EXPECT_EQ(transport->receivedFor("BankAccountSetting")[0].body["bank_card_no"], "88 88");
    // The session is updated although the form has left the stack, so the values the service
    // accepted are not lost.
    EXPECT_EQ(MySelfSingleton::sharedInstance().bank_name(), "招商银行");
}

TEST_F(CashSettingsTest, TheBankPickerWritesOnlyARowTheListHolds)
{
    // The result is a single object where a list is expected, and it is delayed so the picker can
    // be opened before it arrives.
    transport->reply("GetBankList", FakeTransport::json({{"code", "8000"}, {"result", {{"bankname", "招商银行"}}}}).after(5));
    open();
    // The loading HUD takes every touch while the list is on its way: the row is chosen in code.
    form->tableView()->tapRow({0, CashSettingsViewController::kBankRow});
    runUntilIdle();
    EXPECT_TRUE(form->bankNameCell()->textField()->isFirstResponder());
    EXPECT_TRUE(form->isUpload) << "opening the picker touches the form";
    EXPECT_EQ(form->pickerView()->numberOfRowsInComponent(0), 0);
    // Confirming with no rows must not index into the list. It leaves the bank empty and still
    // closes the picker.
    form->confirmBarButtonItemAction();
    EXPECT_EQ(field(CashSettingsViewController::kBankRow), "");
    EXPECT_FALSE(form->bankNameCell()->textField()->isFirstResponder());
    advance(6);
    // A successful reply sets the data source even when nothing could be read from it. It stays
    // null when the service refuses, as the end of this test shows.
    ASSERT_TRUE(form->dataSource);
    EXPECT_EQ(*form->dataSource, std::vector<std::string>{}) << "a result that is not a list fills nothing";

    transport->reply("GetBankList", FakeTransport::json({{"code", "8000"},
                                                         {"result", {{{"bankname", "招商银行"}}, {{"id", "2"}}, {{"bankname", "工商银行"}}}}}));
    open();
    EXPECT_EQ(*form->dataSource, (std::vector<std::string>{"招商银行", "工商银行"}));
    tapRow(CashSettingsViewController::kBankRow);
    // Turns the first wheel to row 1. The entry without a name was skipped, so that row is the
    // second bank and not the gap.
    ui::Driver().turnWheel(*form->pickerView(), 0, 1);
    form->confirmBarButtonItemAction();
    EXPECT_EQ(field(CashSettingsViewController::kBankRow), "工商银行");

    // On a refusal the service's own message is shown and no list is kept.
    transport->reply("GetBankList", FakeTransport::json({{"code", "8003"}, {"msg", "银行列表暂不可用"}}));
    open();
    EXPECT_EQ(hudText(), "银行列表暂不可用");
    EXPECT_FALSE(form->dataSource);
}

TEST_F(CashSettingsTest, LeavingAsksOnlyOnceTheBankPickerWasOpened)
{
    open();
    // The branch row opens the one-field editor as a screen of its own, unlike the bank row with
    // its picker.
    tapRow(CashSettingsViewController::kBranchRow);
    auto editor = std::dynamic_pointer_cast<EditCashInfoViewController>(stack->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->label()->text(), "如：徐汇分行");
    ui::Driver().type(*editor->textView(), "徐汇分行");
    // Saving hands the text back to the row and closes the editor, which puts the form on top
    // again for the steps that follow.
    editor->saveBarButtonItemAction();
    runUntilIdle();
    EXPECT_EQ(field(CashSettingsViewController::kBranchRow), "徐汇分行");
    EXPECT_FALSE(form->isUpload);
    form->backBarButtonItemAction();
    runUntilIdle();
    EXPECT_EQ(stack->viewControllers().size(), 1u) << "the editor alone does not touch the form";

    // Starts over with a fresh form, because the first one was closed without a question.
    open();
    // Opening the picker is enough to make the form ask, even though no bank was confirmed.
    tapRow(CashSettingsViewController::kBankRow);
    form->backBarButtonItemAction();
    runUntilIdle();
    const auto alert = ui::Driver().findFirst<ui::AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), CashSettingsViewController::kLeaveAlertTag);
    EXPECT_EQ(alert->message(), "是否退出当前界面");
    // Button 0 stays on the form, so both controllers remain. The next attempt asks again, and
    // button 1 then leaves.
    ui::Driver().pressAlertButton(0);
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    form->backBarButtonItemAction();
    ui::Driver().pressAlertButton(1);
    runUntilIdle();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(CashSettingsTest, AnUnverifiedUserIsSentAwayByEitherButton)
{
    MySelfSingleton::sharedInstance().setIs_auth("2");
    // Both buttons have to lead out, so each one gets its own freshly opened form.
    for (const long button : {0L, 1L}) {
        open();
        const auto alert = ui::Driver().findFirst<ui::AlertView>();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), CashSettingsViewController::kVerificationAlertTag);
        EXPECT_EQ(alert->title(), "用户未认证");
        EXPECT_EQ(alert->message(), "请前往:设置/身份认证");
        ui::Driver().pressAlertButton(button);
        runUntilIdle();
        EXPECT_EQ(stack->viewControllers().size(), 1u);
    }
}

TEST_F(CashSettingsTest, TheFieldEditorAsksBeforeLeavingWithText)
{
    struct Case {
        const char* start;
        const char* typed;
        long button;  // -1: no alert
        const char* row;
    };
    // Without text and without typing, the editor closes silently. Typing "1" and deleting it
    // again still asks, and so does a start value that was not changed. Button 0 leaves the row as
    // it was, while button 1 saves, so "12" reaches it.
    const Case cases[] = {
        {"", "", -1, ""},
        {"", "1", 0, ""},
        {"上海", "", 0, "上海"},
        {"", "12", 1, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "|" << c.typed);
        stack = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(stack);
        auto editor = EditCashInfoViewController::initWithCashInfo(localizedString("Card Number"));
        editor->cashInfoDetail = c.start;
        // Stands in for the form's row: it begins with the start value and changes only if the
        // editor calls back.
        std::string row = c.start;
        editor->setSaveInfo([&row](const std::string& text) { row = text; });
        stack->pushViewController(editor, false);
        runUntilIdle();
        // The editor picks the number pad from the title it was given, here the card number's.
        EXPECT_EQ(editor->textView()->keyboardType, ui::KeyboardType::NumberPad);
        EXPECT_EQ(editor->label()->text(), "请输入您的" + localizedString("Card Number"));
        if (*c.typed) {
            ui::Driver().type(*editor->textView(), c.typed);
        }
        // Empties the field again after typing, for the case where an edit took place but no text
        // is left.
        if (std::string(c.typed) == "1")
            editor->textView()->deleteBackward();
        editor->backBarButtonItemAction();
        runUntilIdle();
        if (c.button >= 0) {
            const auto alert = ui::Driver().findFirst<ui::AlertView>();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->message(), "是否保存设置");
            ui::Driver().pressAlertButton(c.button);
            runUntilIdle();
        }
        // In all four cases the editor is gone at the end, whichever button was pressed.
        EXPECT_EQ(stack->viewControllers().size(), 1u);
        EXPECT_EQ(row, c.row);
    }
}

TEST_F(CashSettingsTest, TheCardShowsTheStoredAccountAndItsLinkOpensTheRightCustomerService)
{
    struct Case {
        const char* isGod;
        long fromTab;
        KvrSystemAccount account;
        const char* name;
    };
    // Only "1" leads to the god service, while "0" and an empty value both get the official one.
    // Starting from tab 3 covers the case where the card already sits in the message tab's own
    // stack.
    const Case cases[] = {
        {"1", 4, KvrSystemAccount::GodCustomerService, "Kestrova大神客服"},
        {"0", 4, KvrSystemAccount::OfficialCustomerService, "Kestrova官方客服"},
        {"", 3, KvrSystemAccount::OfficialCustomerService, "Kestrova官方客服"},
    };
    auto& session = MySelfSingleton::sharedInstance();
    session.setBank_name("招商银行");
    session.setBranch_bank("徐汇分行");
    session.setBank_card_no(kCard);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isGod << " from tab " << c.fromTab);
        session.setIs_god(c.isGod);
        auto list = std::make_shared<MessageListViewController>();
        auto messages = std::make_shared<MessageNavigationController>(list);
        auto me = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        std::vector<ui::ViewControllerPtr> tabs;
        // Three placeholder tabs put the messages at index 3 and the user's own page at index 4,
        // the positions that fromTab refers to.
        for (int index = 0; index < 3; ++index)
            tabs.push_back(std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>()));
        tabs.push_back(messages);
        tabs.push_back(me);
        auto tabBar = std::make_shared<ui::TabBarController>();
        tabBar->setViewControllers(tabs);
        window = show(tabBar);
        tabBar->setSelectedIndex(c.fromTab);
        // The card is pushed onto the stack of the tab it is opened from, which is the message
        // stack itself in the last case.
        auto own = std::static_pointer_cast<ui::NavigationController>(tabs[static_cast<size_t>(c.fromTab)]);
        auto card = CashSettingsViewController::initWithIsSetted(true);
        own->pushViewController(card, false);
        runUntilIdle();
        EXPECT_EQ(card->title(), "提现设置");
        // All but the last four digits of the stored number are masked.
        EXPECT_EQ(card->bankInfoView()->cardNumberLabel()->text(), "*** **** **** 5678");
        EXPECT_EQ(card->bankInfoView()->branchBankNameLabel()->text(), "(徐汇分行)");
        EXPECT_EQ(card->bankInfoView()->frame(), (ui::Rect{10, 84, 355, 108}));
        // The link begins exactly where the hint text ends, so the two labels read as one
        // sentence.
        EXPECT_DOUBLE_EQ(card->contactToCustomServiceLabel()->frame().x(), card->changeCardTipsLabel()->frame().maxX());
        // The card only displays stored data, so there is no button to submit with.
        EXPECT_FALSE(card->navigationItem().rightBarButtonItem());

        ui::Driver().tap(*card->contactToCustomServiceLabel());
        runUntilIdle();
        EXPECT_EQ(tabBar->selectedIndex(), 3);
        // A count of two in the last case as well shows that the card was taken off the message
        // stack before the chat was pushed.
        ASSERT_EQ(messages->viewControllers().size(), 2u) << "the list, then the chat";
        auto chat = std::dynamic_pointer_cast<MessageViewController>(messages->topViewController());
        ASSERT_TRUE(chat);
        EXPECT_EQ(chat->chatName, c.name);
        EXPECT_EQ(chat->session().sessionId, KvrServiceAccounts::accountId(c.account));
        // The card must not be left behind on the user's own tab, which is back at its root.
        EXPECT_EQ(me->viewControllers().size(), 1u);
    }
}

TEST_F(CashSettingsTest, TheRulesLinkOpensTheWithdrawPageWithoutAShareButton)
{
    // The link exists both in the form and on the card, and it has to open the same page from
    // either.
    for (const bool setted : {false, true}) {
        open(setted);
        ui::Driver().tap(*form->rulesButton());
        runUntilIdle();
        auto page = std::dynamic_pointer_cast<CommonWebViewController>(stack->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title(), localizedString("Cash Rules"));
        // The bar item is still present, but its custom view holds nothing. The check is therefore
        // on the subviews and not on the item being absent.
        const auto right = page->navigationItem().rightBarButtonItem();
        ASSERT_TRUE(right);
        ASSERT_TRUE(right->customView());
        EXPECT_TRUE(right->customView()->subviews().empty());
    }
}

} // namespace
} // namespace kvr::test
