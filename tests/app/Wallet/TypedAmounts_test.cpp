// Amounts a person types where money leaves the account: the recharge, the withdrawal and the tip.
// Whatever is typed, the screen either refuses it in words and sends nothing, or sends exactly the
// sum that the screen names when the person confirms (the recharge's pay button, the withdrawal's
// and the tip's field). The sums are compared as decimals read from the screen's own texts and
// from the request, never through the screen's code.
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/GetCashViewController/GetCashViewController.h"
#include "ViewControllers/RewardViewController/RewardViewController.h"

#include "Money.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "app/AppTest.h"
#include "services/SharedServices.h"
#include "services/social/MessengerAppClient.h"
#include "support/FakeTransport.h"
#include "support/InReach.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>

namespace kvr::test {
namespace {

nlohmann::json ok(nlohmann::json result) { return {{"code", "8000"}, {"result", std::move(result)}}; }

/// The sum a pay button's title names ("支付 12.50元" -> 12.50); nothing when it names none.
std::optional<Money> sumInTitle(const std::string& title)
{
    std::smatch found;
    static const std::regex sum("^支付 ([0-9]+\\.[0-9]{2})元$");
    if (!std::regex_match(title, found, sum))
        return std::nullopt;
    return Money::fromText(found[1].str());
}

/// What became of one typed amount: the sum sent (nothing when none was), the sum the screen
/// named as it was confirmed, and the words shown.
struct Outcome {
    std::optional<std::string> sent;
    std::optional<Money> named;
    std::vector<std::string> words;
};

class TypedAmountsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        svc::resetSharedServices();
        transport = FakeTransport::install();
        transport->reply("GetRechargePromotionV2", FakeTransport::json(ok({{"recharge_titles", nlohmann::json::array()}})));
        transport->reply("GetUserCouponList", FakeTransport::json(ok(nlohmann::json::array())));
        // A refusal after the request keeps every screen where it is, so the next case starts alike.
        transport->reply("KvrLocalAccountRecharge", FakeTransport::json({{"code", "8020"}, {"msg", "稍后再试"}}));
        transport->reply("ApplyGetCash", FakeTransport::json({{"code", "8020"}, {"msg", "本周已提现"}}));
        auto& session = MySelfSingleton::sharedInstance();
        session.setToken(kSignedInUserToken);
        session.setKvr_balance("100000");
        session.setBank_name("招商银行");
        session.setBank_card_no("6225880212345678");
        // The messenger is there, so a recharge through it asks the service.
        svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).setInstalled(true);
    }

    void TearDown() override
    {
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    template <typename Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen)
    {
        stack = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(stack);
        stack->pushViewController(screen, false);
        runUntilIdle();
        return screen;
    }

    std::optional<std::string> lastSent(const char* method, const char* key, size_t before) const
    {
        const auto sent = transport->receivedFor(method);
        if (sent.size() == before)
            return std::nullopt;
        return sent.back().body[key].get<std::string>();
    }

    /// Types on the recharge screen, then either confirms on the keypad and taps the pay button,
    /// or taps the pay button while still typing.
    Outcome recharge(const std::string& typed, bool payWhileTyping)
    {
        auto screen = push(std::make_shared<AccountBalanceViewController>(true));
        auto& field = *screen->chargeInputCashTextView()->textfield;
        ui::Driver driver;
        driver.tap(field);
        // Pasted, as the keypad has no point and no sign.
        field.insertText(typed);
        Outcome outcome;
        if (!payWhileTyping) {
            screen->numberKeyBoardFinish();
            // A refusal at 确定 is said there; the person pays nothing then.
            outcome.words = hudTexts(*screen->view());
            if (!outcome.words.empty()) {
                expectNoOtherSumBeside(*screen);
                return outcome;
            }
        }
        outcome.named = sumInTitle(screen->rechargeButton()->currentTitle());
        const size_t before = transport->receivedFor("KvrLocalAccountRecharge").size();
        screen->rechargeButton()->tap();
        runUntilIdle();
        outcome.sent = lastSent("KvrLocalAccountRecharge", "money", before);
        if (!outcome.sent) {
            outcome.words = hudTexts(*screen->view());
            expectNoOtherSumBeside(*screen);
        }
        return outcome;
    }

    /// Nothing paid leaves the field empty or naming the sum the button names.
    static void expectNoOtherSumBeside(AccountBalanceViewController& screen)
    {
        const auto& field = *screen.chargeInputCashTextView()->textfield;
        if (!field.text().empty())
            EXPECT_EQ(Money::fromTypedText(field.text()), sumInTitle(screen.rechargeButton()->currentTitle()))
                << field.text() << " beside " << screen.rechargeButton()->currentTitle();
    }

    /// Types on the withdrawal's keypad (its decimal key for a point) and submits.
    Outcome withdraw(const std::string& typed)
    {
        auto screen = push(std::make_shared<GetCashViewController>());
        ui::Driver().tap(*screen->textfield());
        for (const char key : typed) {
            if (key == '.')
                screen->numberKeyBoardAddFloat();
            else if (key >= '0' && key <= '9')
                screen->numberKeyBoardInput(key - '0');
            else
                screen->textfield()->insertText(std::string(1, key));
        }
        screen->numberKeyBoardFinish();
        const size_t before = transport->receivedFor("ApplyGetCash").size();
        ui::Driver().tap(*screen->submitButton());
        runUntilIdle();
        Outcome outcome;
        outcome.sent = lastSent("ApplyGetCash", "apply_money", before);
        outcome.named = Money::fromTypedText(screen->textfield()->text());
        if (!outcome.sent)
            outcome.words = hudTexts(*screen->view());
        else
            EXPECT_EQ(Money::fromTypedText(typed), outcome.named) << "what was typed, never rounded";
        return outcome;
    }

    /// Types into the tip sheet's own amount and confirms.
    Outcome tip(const std::string& typed)
    {
        auto host = std::make_shared<ui::ViewController>();
        window = show(host);
        auto sheet = RewardViewController::initWithFeedId("feed-7");
        Outcome outcome;
        sheet->setConfirmButtonActionBlock([&outcome](const std::string&, const std::string& amount) { outcome.sent = amount; });
        popup::presentPopupViewController(*host, sheet, true, nullptr);
        advanceUntilInReach(*sheet->moneyText_200());
        ui::Driver driver;
        driver.tap(*sheet->moneyText_200());
        driver.type(*sheet->moneyText_200(), typed);
        outcome.named = Money::fromTypedText(sheet->moneyText_200()->text());
        driver.tap(*sheet->confirmButton());
        runUntilIdle();
        if (!outcome.sent)
            outcome.words = hudTexts(*sheet->view());
        return outcome;
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> stack;
    std::shared_ptr<ui::Window> window;
};

TEST_F(TypedAmountsTest, EveryTypedAmountIsRefusedInWordsOrSentAsTheScreenNamesIt)
{
    // Whether each screen sends the amount (S), refuses it in words (R), or takes none of it (N: the
    // keys have none of its first character, so nothing was typed and nothing is sent): the recharge
    // confirmed and paid, the recharge paid while typing (both pasted: their keypad has no point),
    // the withdrawal (its keypad has a point), the tip (typed on its number pad, which stops at the
    // first key it lacks).
    struct Case {
        const char* typed;
        const char* outcomes;
    };
    const Case cases[] = {
        {"50", "SSRS"},          // the withdrawal takes 100 at least
        {"0050", "SSRS"},
        {"150", "SSSS"},
        {"150.5", "SSSS"},       // the tip: "150"
        {"12.50", "SSRS"},       // the tip: "12"
        {"1.999", "RRRS"},       // fractions of a cent; the tip: "1"
        {"0.001", "RRRR"},       // the tip: "0"
        {"33.339", "RRRS"},      // the tip: "33"
        {"150.555", "RRRS"},     // the tip: "150"
        {"-5", "RRRN"},
        {"99999999999", "RRRR"}, // the tip: four digits, "9999", above its largest
        {"0", "RRRR"},
        {"0.00", "RRRR"},        // the tip: "0"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const Outcome outcomes[] = {recharge(c.typed, false), recharge(c.typed, true), withdraw(c.typed), tip(c.typed)};
        for (size_t screen = 0; screen < 4; ++screen) {
            SCOPED_TRACE(screen);
            const auto& outcome = outcomes[screen];
            if (c.outcomes[screen] == 'S') {
                ASSERT_TRUE(outcome.sent.has_value());
                ASSERT_TRUE(outcome.named.has_value());
                EXPECT_EQ(Money::fromText(*outcome.sent), *outcome.named) << *outcome.sent;
            } else if (c.outcomes[screen] == 'R') {
                EXPECT_FALSE(outcome.sent.has_value()) << outcome.sent.value_or("");
                ASSERT_EQ(outcome.words.size(), 1u);
                EXPECT_FALSE(outcome.words[0].empty());
            } else {
                EXPECT_FALSE(outcome.sent.has_value()) << outcome.sent.value_or("");
            }
            advance(2);
        }
    }
}

} // namespace
} // namespace kvr::test
