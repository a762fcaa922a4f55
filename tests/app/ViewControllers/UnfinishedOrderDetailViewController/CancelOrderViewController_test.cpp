// The reason screens: choosing, typing, Return, submitting and confirming, and the keyboard.
#include "ViewControllers/CancelOrderViewController/CancelOrderViewController.h"

#include "app/AppTest.h"

#include "foundation/NotificationCenter.h"
#include "ui/AlertView.h"
#include "ui/Driver.h"
#include "ui/Keyboard.h"
#include "ui/MessageView.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Fixture that puts a reason screen on a navigation stack and drives it with short text steps, so
// a test can read as a table of user actions and outcomes. Tests call `open` first, since `run`
// and the assertions work on the screen held in `reasons`.
class CancelOrderViewControllerTest : public AppTest {
protected:
    // Can be called repeatedly within one test: each call replaces the screen, the stack and the
    // window. The plain controller at the root gives the reason screen something to return to,
    // which is how a test sees that it has left.
    void open(std::shared_ptr<CancelOrderViewController> screen)
    {
        reasons = std::move(screen);
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(reasons, false);
        runUntilIdle();
    }

    /// Runs the steps: "row N", "type T", "return", "submit", "yes" (confirm), "no" (decline).
    void run(const std::vector<std::string>& steps)
    {
        // `substr` drops only the keyword and one space, so "type  " with two spaces types a
        // single space. Rows are zero-based in section 0.
        ui::Driver driver;
        for (const auto& step : steps) {
            if (step.starts_with("row "))
                driver.selectRow(*reasons->tableView(), {0, std::stol(step.substr(4))});
            else if (step.starts_with("type "))
                driver.type(*reasons->textField(), step.substr(5));
            else if (step == "return")
                driver.pressReturn(*reasons->textField());
            else if (step == "submit") {
                reasons->view()->endEditing(true);  // the keyboard goes down first: it covers the button
                driver.tap(*reasons->submitButton());
            }
            else if (step == "yes" || step == "no")
                EXPECT_TRUE(driver.pressAlertButton(step == "yes" ? "确定" : "取消")) << step;
            // Lets the alert or the pop caused by this step happen before the next step looks for
            // it.
            runUntilIdle();
        }
    }

    // Gives an empty string both when no message is visible and when the front one is not an
    // `AlertView`.
    static std::string frontAlertMessage()
    {
        const auto alerts = ui::visibleMessages();
        const auto alert = alerts.empty() ? nullptr : std::dynamic_pointer_cast<ui::AlertView>(alerts.front());
        return alert ? alert->message() : "";
    }

    std::shared_ptr<CancelOrderViewController> reasons;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(CancelOrderViewControllerTest, TheReasonComesFromTheTextOrTheTickedRowAndIsHandedOverOnce)
{
    struct Case {
        std::vector<std::string> steps;
        std::vector<std::string> handed;
        std::string alert; // the alert in front at the end
        // True when the reason screen is no longer on top of the stack.
        bool left;
    };
    // The later choice wins: text then row 0 hands over the row's title, row 1 then text hands
    // over the text. A lone space counts as a reason. Return with row 2 ticked but no text brings
    // the prompt, not the confirmation. Declining keeps the tick, so a second submit can still be
    // confirmed.
    const std::vector<Case> cases{
        {{"submit"}, {}, "请选择/输入原因", false},
        {{"row 0", "submit"}, {}, "确定取消此订单么?", false},
        {{"row 0", "submit", "yes"}, {"大神未响应"}, "", true},
        {{"type 晚点到", "row 0", "submit", "yes"}, {"大神未响应"}, "", true},
        {{"row 1", "type 改时间", "submit", "yes"}, {"改时间"}, "", true},
        {{"type  ", "submit", "yes"}, {" "}, "", true},
        {{"type 😀 很长的理由", "return", "yes"}, {"😀 很长的理由"}, "", true},
        {{"row 2", "return"}, {}, "请选择/输入原因", false},
        {{"row 3", "submit", "no"}, {}, "", false},
        {{"row 3", "submit", "no", "submit", "yes"}, {"我临时有事"}, "", true},
    };
    for (const auto& c : cases) {
        // Fresh for each case; the block holds it by reference.
        std::vector<std::string> handed;
        auto screen = std::make_shared<CancelOrderViewController>();
        screen->setCancelOrderActionBlock([&handed](const std::string& reason) { handed.push_back(reason); });
        open(screen);
        run(c.steps);
        const auto context = ::testing::PrintToString(c.steps);
        EXPECT_EQ(handed, c.handed) << context;
        EXPECT_EQ(frontAlertMessage(), c.alert) << context;
        EXPECT_EQ(navigation->topViewController() != reasons, c.left) << context;
        // Return must act as submit and leave no line break in the text.
        EXPECT_EQ(reasons->textField()->text().find('\n'), std::string::npos) << context;
        // Some cases end with an alert still up, which could otherwise be taken for the next
        // case's front alert.
        for (const auto& alert : ui::visibleMessages())
            alert->dismissWithClickedButtonIndex(0, false);
    }
}

TEST_F(CancelOrderViewControllerTest, ChoosingClearsTheTextAndTypingRemovesTheTick)
{
    open(std::make_shared<CancelOrderViewController>());
    run({"type 晚点"});
    EXPECT_TRUE(reasons->placeholderLabel()->isHidden());
    run({"row 1"});
    EXPECT_EQ(reasons->textField()->text(), "");
    EXPECT_FALSE(reasons->placeholderLabel()->isHidden());
    EXPECT_TRUE(reasons->tableView()->cellForRow({0, 1})->accessoryView());
    run({"row 4"});
    // Only one row is ticked at a time: choosing row 4 clears row 1.
    EXPECT_FALSE(reasons->tableView()->cellForRow({0, 1})->accessoryView());
    EXPECT_TRUE(reasons->tableView()->cellForRow({0, 4})->accessoryView());
    run({"type x"});
    EXPECT_FALSE(reasons->tableView()->cellForRow({0, 4})->accessoryView());
}

TEST_F(CancelOrderViewControllerTest, TheTwoScreensListTheirReasonsAndGoingBackHandsNothing)
{
    auto god = std::make_shared<GodCancelOrderViewController>(nullptr);
    std::vector<std::string> handed;
    god->setCancelOrderReasonActionBlock([&handed](const std::string& reason) { handed.push_back(reason); });
    open(god);
    EXPECT_EQ(god->titleArr.size(), 4u);
    // Four reasons at 56 each; the 280 expected below is five rows of the same height.
    EXPECT_DOUBLE_EQ(god->tableView()->frame().height(), 224);
    EXPECT_EQ(god->titleLabel()->text(), "    取消原因");
    EXPECT_EQ(god->placeholderLabel()->text(), "其他原因");
    run({"row 3", "submit"});
    // The reason is already stored after submit, before the user confirms.
    EXPECT_EQ(god->cancelReasonText, "订单信息有误已和用户协商重新下单");
    run({"yes"});
    EXPECT_EQ(handed, std::vector<std::string>{"订单信息有误已和用户协商重新下单"});

    open(std::make_shared<CancelOrderViewController>());
    EXPECT_DOUBLE_EQ(reasons->tableView()->frame().height(), 280);
    EXPECT_EQ(reasons->titleArr.front(), "大神未响应");
    ui::Driver().goBack();
    runUntilIdle();
    EXPECT_NE(navigation->topViewController(), reasons);
}

TEST_F(CancelOrderViewControllerTest, TheKeyboardLiftsTheTextFieldToItsTopAndTheSubmitBarStays)
{
    open(std::make_shared<CancelOrderViewController>());
    // Both positions are read before the keyboard shows, as the baseline for the checks below.
    const double barTop = reasons->submitButton()->frame().minY();
    const double textBottom = reasons->textField()->frame().maxY();
    ns::NotificationCenter::defaultCenter().post(ui::Keyboard::WillShowNotification, {},
                                                 {{"height", 300.0}, {"duration", 0.25}});
    // Longer than the 0.25 animation, so the offset has reached its final value.
    advance(1);
    // The offset is negative when the field moves up: a field ending at 400 would give 667 - 64 -
    // 400 - 300 = -97.
    EXPECT_DOUBLE_EQ(reasons->keyboardOffset(), 667 - 64 - textBottom - 300);
    EXPECT_DOUBLE_EQ(reasons->submitButton()->frame().minY(), barTop);
    ns::NotificationCenter::defaultCenter().post(ui::Keyboard::WillHideNotification, {}, {{"height", 0.0}, {"duration", 0.25}});
    advance(1);
    EXPECT_DOUBLE_EQ(reasons->keyboardOffset(), 0);
}

} // namespace
} // namespace kvr::test
