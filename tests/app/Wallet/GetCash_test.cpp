// The withdraw screen: the amount offered and checked, the application and its replies, the
// confirmation and leaving it; and the bank card's mask.
#include "ViewControllers/GetCashViewController/GetCashViewController.h"
#include "ViewControllers/GetCashViewController/MemberInfoRefreshing.h"
#include "Views/BankInfoView/BankInfoView.h"

#include "Resources/LocalizedString.h"
#include "app/AppTest.h"
#include "app/TablePlaces.h"
#include "support/FakeTransport.h"
#include "support/InReach.h"
#include "ui/AlertView.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {


// Stands in for the screen beneath the withdraw screen. It keeps the flag of each refresh it is
// asked for, so a test can check how many calls came as well as what they carried.
class RefreshingOpener : public ui::ViewController, public MemberInfoRefreshing {
public:
    void godIncomeSettingsShouldPush(bool shouldPush) override { refreshes.push_back(shouldPush); }
    std::vector<bool> refreshes;
};

// Gives the tests a signed-in session with a bank name and a card number, and a fake transport
// instead of the network. The stack, the window and the screen are replaced by each open(), so a
// test may open the screen several times.
class GetCashTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        // A request that a test has not scripted gets the failure reply.
        transport->replyToUnscripted(FakeTransport::failure());
        auto& session = MySelfSingleton::sharedInstance();
        session.setToken(kSignedInUserToken);
        session.setUser_token(kSignedInUserToken);
        // With the bank name and the card number present, a submit gets past the check for missing
        // bank data. The last four digits, 5678, come back in the confirmation's bank row.
        session.setBank_name("招商银行");
        session.setBank_card_no("6225880212345678");
    }

    // The balance goes into the session before the screen is made, because the amount offered
    // comes from it. The opener becomes the root of the stack; without one the root is a plain
    // controller that cannot be refreshed.
    std::shared_ptr<GetCashViewController> open(const std::string& balance, std::shared_ptr<ui::ViewController> opener = nullptr)
    {
        MySelfSingleton::sharedInstance().setKvr_balance(balance);
        stack = std::make_shared<ui::NavigationController>(opener ? opener : std::make_shared<ui::ViewController>());
        window = show(stack);
        screen = std::make_shared<GetCashViewController>();
        stack->pushViewController(screen, false);
        runUntilIdle();
        return screen;
    }

    /// Types on the keypad and closes it: the field empties as editing begins, takes the digits
    /// and is written with two decimals.
    void type(const std::string& digits)
    {
        ui::Driver().tap(*screen->textfield());
        // The offered amount has to be gone before the digits arrive, or "150" would be added to
        // "1230.00".
        EXPECT_EQ(screen->textfield()->text(), "");
        // The keypad passes numbers, not characters: '7' - '0' gives 7. The helper therefore takes
        // digits alone, without a sign or a decimal point.
        for (const char digit : digits)
            screen->numberKeyBoardInput(digit - '0');
        // Closing the keypad is what writes the decimals: "150" becomes "150.00", and a field left
        // empty becomes "0.00".
        screen->numberKeyBoardFinish();
        runUntilIdle();
    }

    // Taps the one button that serves both states: it sends the application while an amount is
    // entered and leaves the screen once the withdrawal is confirmed.
    void submit()
    {
        ui::Driver().tap(*screen->submitButton());
        runUntilIdle();
    }

    // An empty result means that the screen shows no HUD, or one without text.
    std::string hudText()
    {
        const auto hud = ui::ProgressHUD::forView(*screen->view());
        return hud ? hud->labelText() : "";
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> stack;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<GetCashViewController> screen;
};

TEST_F(GetCashTest, SubmitSendsOnlyWholeTensFromOneHundredUpToTheBalance)
{
    struct Case {
        const char* balance;
        const char* typed;  // nullptr: the field untouched
        const char* offered;
        const char* field;
        // Which of the two it is follows from whether the case led to a new request.
        const char* outcome;  // the HUD, or the amount sent
    };
    // The offer is the balance cut down to whole tens: 1234.56 gives 1230.00. A balance of 99.99
    // still offers 90.00, which the submit then refuses as under 100, and a balance that is empty
    // or no number offers 0.00. The twenty-digit amount is more than a signed 64-bit integer
    // holds, yet the field must keep its digits and the submit must find it above the balance.
    const Case cases[] = {
        {"1234.56", nullptr, "1230.00", "1230.00", "1230.00"},
        {"1234.56", "150", "1230.00", "150.00", "150.00"},
        {"1234.56", "155", "1230.00", "155.00", "请输入10的倍数"},
        {"1234.56", "90", "1230.00", "90.00", "输入金额小于100元"},
        {"1234.56", "1240", "1230.00", "1240.00", "不可超过总余额"},
        {"100", "100", "100.00", "100.00", "100.00"},
        {"1234.56", "", "1230.00", "0.00", "输入金额小于100元"},
        {"99.99", nullptr, "90.00", "90.00", "输入金额小于100元"},
        {"", nullptr, "0.00", "0.00", "输入金额小于100元"},
        {"余额", nullptr, "0.00", "0.00", "输入金额小于100元"},
        {"1234.56", "12345678901234567890", "1230.00", "12345678901234567890.00", "不可超过总余额"},
    };
    // The refusal's text differs from those of the form's own checks, so the HUD also shows
    // whether the answer came from the reply or from the form.
    transport->reply("ApplyGetCash", FakeTransport::json({{"code", "8020"}, {"msg", "本周已提现"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " " << (c.typed ? c.typed : "untouched"));
        // The transport keeps the requests of the earlier cases, so a case has sent something only
        // if this count grows.
        const size_t before = transport->receivedFor("ApplyGetCash").size();
        open(c.balance);
        EXPECT_EQ(screen->textfield()->placeholder(), c.offered);
        EXPECT_EQ(screen->textfield()->text(), c.offered);
        // A null pointer leaves the offer in place. An empty string still taps the field, which
        // empties it, and so ends in "0.00".
        if (c.typed)
            type(c.typed);
        submit();
        EXPECT_EQ(screen->textfield()->text(), c.field);
        const auto sent = transport->receivedFor("ApplyGetCash");
        if (sent.size() > before) {
            // The amount travels as the text of the field, with its two decimals, and the last
            // request is this case's own because the count has just grown.
            EXPECT_EQ(sent.back().body["apply_money"], c.outcome);
            EXPECT_EQ(sent.back().body["token"], kSignedInUserToken);
            EXPECT_EQ(hudText(), "本周已提现");
        } else {
            EXPECT_EQ(hudText(), c.outcome);
        }
        advance(2);
    }
}

TEST_F(GetCashTest, TextThatIsNoPlainAmountIsRefusedAsTyped)
{
    // Text from elsewhere than the keypad (a paste, a keyboard) is never rounded or cut to the
    // number it begins with.
    transport->reply("ApplyGetCash", FakeTransport::json({{"code", "8020"}, {"msg", "本周已提现"}}));
    // Reading just the leading number would turn "500abc" into 500, and rounding would change
    // "150.555". The sixty nines are refused as no amount at all, unlike the twenty digits of the
    // test above, which count as an amount over the balance.
    for (const std::string& typed : std::vector<std::string>{"500abc", "-500", "1.2.3", "5 00", "150.555", std::string(60, '9')}) {
        SCOPED_TRACE(typed);
        // The balance is far above 500, so a text wrongly read as 500 would be sent and not
        // stopped by the balance check.
        open("100000");
        ui::Driver().tap(*screen->textfield());
        screen->textfield()->insertText(typed);
        // Here closing the keypad must leave the text alone, since two decimals are written for a
        // plain amount alone.
        screen->numberKeyBoardFinish();
        submit();
        EXPECT_EQ(screen->textfield()->text(), typed);
        EXPECT_EQ(hudText(), "请输入正确的提现金额");
        advance(2);
    }
    // Asked once after the loop, this covers the six texts together.
    EXPECT_TRUE(transport->receivedFor("ApplyGetCash").empty());
}

TEST_F(GetCashTest, TheKeypadEditsAtTheCursor)
{
    open("500");
    ui::Driver().tap(*screen->textfield());
    // The tap has emptied the field, so this backspace has nothing to delete and must do no harm
    // to the digits that follow.
    screen->numberKeyBoardBackspace();
    for (const int digit : {1, 5, 0})
        screen->numberKeyBoardInput(digit);
    // Puts the cursor behind the 1 of "150" with nothing selected, so that the next 0 goes in the
    // middle and gives "1050".
    screen->textfield()->setSelectedRange({1, 0});
    screen->numberKeyBoardInput(0);
    EXPECT_EQ(screen->textfield()->text(), "1050");
    // The cursor now stands behind "10". Two backspaces take away the 0 and then the 1, which
    // leaves "50"; deleting from the end would have left "10".
    screen->numberKeyBoardBackspace();
    screen->numberKeyBoardBackspace();
    EXPECT_EQ(screen->textfield()->text(), "50");
    // Closing the keypad does not judge the amount: 50 is below the least withdrawal and is still
    // written as "50.00". The limits are checked on submit.
    screen->numberKeyBoardFinish();
    EXPECT_EQ(screen->textfield()->text(), "50.00");
    EXPECT_FALSE(screen->textfield()->isFirstResponder());
}

TEST_F(GetCashTest, TheTipShowsTheOfferWithTheAmountInOrange)
{
    for (const char* offer : {"1230.00", "0.00"}) {
        const auto tip = GetCashViewController::availableTip(offer);
        EXPECT_EQ(tip.string(), std::string("可提现金额：") + offer + "元,仅可输入10的倍数金额");
        // An ASSERT, because the lines below index the runs and would read past the end if there
        // were fewer.
        ASSERT_EQ(tip.runs.size(), 3u);
        EXPECT_EQ(tip.runs[0].text, "可提现金额：") << "six characters before the orange part";
        EXPECT_EQ(tip.runs[1].text, std::string(offer) + "元");
        EXPECT_EQ(tip.runs[1].color, ui::Color::orangeColor());
        EXPECT_EQ(tip.runs[2].color, ui::Color::lightGrayColor());
    }
}

TEST_F(GetCashTest, RepliesShowTheirMessageForTheirTimeAndSuccessShowsTheConfirmation)
{
    // The three replies are used up in this order by three submits on the same screen: no answer,
    // a refusal, a success.
    transport->replyOnce("ApplyGetCash", FakeTransport::failure());
    transport->replyOnce("ApplyGetCash", FakeTransport::json({{"code", "8001"}, {"msg", "系统繁忙"}}));
    // The message is empty, so the "提现成功" expected below has to come from the app itself.
    transport->replyOnce("ApplyGetCash", FakeTransport::json({{"code", "8000"}, {"msg", ""}}));
    open("1234.56");
    submit();
    EXPECT_EQ(hudText(), "请检查网络") << "no answer is said, not kept silent";
    EXPECT_FALSE(screen->isOK);
    // Moves the clock on until the button can be tapped again after the first message.
    advanceUntilInReach(*screen->submitButton());
    submit();
    EXPECT_EQ(hudText(), "系统繁忙");
    // The two steps bracket the 1.5 seconds: after 1.4 the message is still there, and after 1.6
    // in all the next submit can go through.
    advance(1.4);
    EXPECT_EQ(hudText(), "系统繁忙") << "other refusals stay 1.5 s";
    advance(0.2);
    submit();
    EXPECT_EQ(hudText(), "提现成功");
    EXPECT_TRUE(screen->isOK);
    // The button is not replaced on success; its title changes, and its next tap leaves the
    // screen.
    EXPECT_EQ(screen->submitButton()->currentTitle(), localizedString("Finish"));
    EXPECT_EQ(screen->tipOneLabel()->text(), "");
    advance(1);
    EXPECT_DOUBLE_EQ(screen->tableView()->frame().height(), 176);
    ASSERT_EQ(screen->tableView()->numberOfSections(), 1);
    EXPECT_EQ(screen->tableView()->cellForRow({0, 0})->detailTextLabel()->text(), "招商银行(5678)");
    // The field was not touched, so this is the offer made from the balance of 1234.56.
    EXPECT_EQ(screen->tableView()->cellForRow({0, 1})->detailTextLabel()->attributedText()->string(), "¥1230.00");
    for (const long row : {0L, 1L}) {
        const auto& detail = screen->tableView()->cellForRow({0, row})->detailTextLabel();
        // A label narrower than its text would cut it, so the frame must be at least as wide as
        // the text needs.
        EXPECT_GE(detail->frame().width(), detail->intrinsicContentSize().width) << "row " << row << " shows in full";
    }
}

TEST_F(GetCashTest, TheTableShowsItsRowsWholeJustBelowTheBarWhileEnteringAndOnceConfirmed)
{
    transport->reply("ApplyGetCash", FakeTransport::json({{"code", "8000"}}));
    open("500");
    // The entry state has to come first, because the second pass reaches the confirmation by
    // submitting on the same screen.
    for (const bool confirmed : {false, true}) {
        if (confirmed) {
            submit();
            advance(1);
        }
        ASSERT_EQ(screen->isOK, confirmed);
        auto& table = *screen->tableView();
        const double header = confirmed ? 88 : 10;
        EXPECT_DOUBLE_EQ(firstRowTop(*window, table), navigationBarBottom() + header) << confirmed;
        const long lastSection = table.numberOfSections() - 1;
        // A null view as the target converts to window coordinates, in which the row and the
        // table's own bounds can be compared.
        const auto last = table.convertRect(table.rectForRow({lastSection, table.numberOfRows(lastSection) - 1}), nullptr);
        // The sections' footers are a hundredth of a point high each, and the table no higher than its rows.
        EXPECT_LE(last.maxY(), table.convertRect(table.bounds(), nullptr).maxY() + 0.02) << "the last row shows whole, " << confirmed;
    }
}

TEST_F(GetCashTest, FinishRefreshesAnOpenerThatCanAndOtherwiseOnlyLeaves)
{
    transport->reply("ApplyGetCash", FakeTransport::json({{"code", "8000"}}));
    auto opener = std::make_shared<RefreshingOpener>();
    open("500", opener);
    submit();
    advance(1);
    // The first submit sent the application; this one taps the same button as "Finish".
    submit();
    EXPECT_EQ(opener->refreshes, std::vector<bool>{true});
    // The opener alone is left, so the withdraw screen has been popped.
    EXPECT_EQ(stack->viewControllers().size(), 1u);

    // The same steps over a plain controller, which lacks the refresh method: leaving must work
    // without it.
    open("500");
    submit();
    advance(1);
    submit();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(GetCashTest, MissingBankDataRaisesTheAlertAndSendsNothing)
{
    // The bank name stays set, so one missing field is enough to stop the submit.
    MySelfSingleton::sharedInstance().setBank_card_no("");
    open("500");
    submit();
    const auto alert = ui::Driver().findFirst<ui::AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "信息不全");
    EXPECT_EQ(alert->message(), "请先完善提现信息");
    EXPECT_TRUE(transport->receivedFor("ApplyGetCash").empty());
}

TEST_F(GetCashTest, TheBankRowAndTheCardShowOnlyTheLastFourCharacters)
{
    struct Case {
        const char* card;
        const char* mask;
        const char* tail;
    };
    // Four characters are the least that give a tail. With "123" the mask shows stars in its place
    // and the row shows no digits, so a short number is not given away whole.
    const Case cases[] = {
        {"6225880212345675678", "*** **** **** 5678", "5678"},
        {"1234", "*** **** **** 1234", "1234"},
        {"123", "*** **** **** ****", ""},
        {"", "*** **** **** ****", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(BankInfoView::maskedCardNumber(c.card), c.mask);
        MySelfSingleton::sharedInstance().setBank_card_no(c.card);
        open("500");
        // The cast gives null for another kind of cell, which the check below turns into a plain
        // failure instead of a crash.
        const auto bank = std::dynamic_pointer_cast<TowLabelCell>(screen->tableView()->cellForRow({0, 0}));
        ASSERT_TRUE(bank);
        EXPECT_EQ(bank->labelTwo()->text(), localizedString("Tail Number") + c.tail);
    }
}

} // namespace
} // namespace kvr::test
