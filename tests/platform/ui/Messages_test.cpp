/*
 * Shows alerts, action sheets, progress HUDs and toasts over a window and checks how their buttons
 * are numbered, who hears a press and when they leave the screen. The fixture puts an empty screen
 * in a window before each test, and the messages are shown on that screen's view or, for alerts,
 * on their own. Presses are made by index and collected by a recorder that serves as delegate for
 * alerts and sheets alike. Timed messages go by the test clock, so they stay until advance() moves
 * it far enough.
 */
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/GestureRecognizer.h"
#include "ui/ProgressHUD.h"
#include "ui/Toast.h"

#include "support/UiTest.h"

namespace {

// Keeps presses as pairs of source and index: an alert is noted under its tag, an action sheet as
// -1, so one list tells them apart.
class Recorder : public ui::AlertViewDelegate, public ui::ActionSheetDelegate {
public:
    void clickedButtonAtIndex(ui::AlertView& alert, long index) override { pressed.emplace_back(alert.tag(), index); }
    void clickedButtonAtIndex(ui::ActionSheet&, long index) override { pressed.emplace_back(-1, index); }
    std::vector<std::pair<long, long>> pressed;
};

class MessagesTest : public kvr::test::UiTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first because show() relies on it.
        UiTest::SetUp();
        screen = std::make_shared<ui::ViewController>();
        window = show(screen);
    }
    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ui::Window> window;
};

TEST_F(MessagesTest, AlertsNumberTheCancelButtonFirstAndReportThePress)
{
    auto recorder = std::make_shared<Recorder>();
    auto confirm = std::make_shared<ui::AlertView>("提示", "确定删除此订单么?", recorder, "取消", std::vector<std::string>{"确定"});
    confirm->setTag(1001);
    long fromBlock = -1;
    confirm->showWithBlock([&](long index) { fromBlock = index; });
    ASSERT_EQ(ui::visibleMessages().size(), 1U);
    EXPECT_EQ(confirm->buttonTitle(0), "取消");
    EXPECT_EQ(confirm->buttonIndex("确定"), 1);
    // A visible alert leaves the app's own window the key window.
    EXPECT_EQ(ui::Application::shared().keyWindow(), window);
    // Two buttons have the indexes 0 and 1. The refused press must leave the alert open, or the
    // next one would fail.
    EXPECT_FALSE(confirm->pressButton(2));
    EXPECT_TRUE(confirm->pressButton(1));
    // One press reaches both the delegate and the block, with the same index.
    EXPECT_EQ(recorder->pressed, (std::vector<std::pair<long, long>>{{1001, 1}}));
    EXPECT_EQ(fromBlock, 1);
    EXPECT_TRUE(ui::visibleMessages().empty());
    EXPECT_FALSE(confirm->pressButton(0));  // closed

    // The one-button alert: no title, no delegate, "确定".
    auto simple = std::make_shared<ui::AlertView>("", "网络不给力", std::weak_ptr<ui::AlertViewDelegate>(), "确定");
    simple->show();
    // The only button is the cancel button, so it takes index 0.
    EXPECT_EQ(simple->numberOfButtons(), 1);
    EXPECT_EQ(simple->cancelButtonIndex(), 0);
    EXPECT_TRUE(simple->pressButton(0));
}

TEST_F(MessagesTest, ActionSheetsNumberFromTheCancelButton)
{
    auto recorder = std::make_shared<Recorder>();
    auto sheet = std::make_shared<ui::ActionSheet>(std::nullopt, recorder, "取消", std::nullopt, std::vector<std::string>{"全部", "只看 女", "只看 男"});
    long fromBlock = -1;
    sheet->showInView(*screen->view(), [&](long index) { fromBlock = index; });
    // Cancel is 0 and the others follow in the order given, so three of them end at 3 and index 2
    // is "只看 女".
    EXPECT_EQ(sheet->buttonTitle(3), "只看 男");
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_TRUE(sheet->pressButton(2));
    EXPECT_EQ(fromBlock, 2);
    EXPECT_EQ(recorder->pressed, (std::vector<std::pair<long, long>>{{-1, 2}}));
}

TEST_F(MessagesTest, TextHudHidesAfterItsDurationOnTheClock)
{
    const auto& view = screen->view();
    auto hud = ui::ProgressHUD::showAddedTo(*view, true);
    hud->setMode(ui::ProgressHUD::Mode::Text);
    hud->setLabelText("手机号格式不正确");
    bool completed = false;
    hud->completionBlock = [&] { completed = true; };
    hud->hide(true, 1.5);
    // Stops just short of the 1.5 seconds; the next 0.1 reaches them exactly, and that has to be
    // enough to hide the HUD.
    advance(1.4);
    EXPECT_TRUE(hud->isShown());
    EXPECT_EQ(ui::ProgressHUD::forView(*view), hud);
    advance(0.1);
    EXPECT_FALSE(hud->isShown());
    EXPECT_TRUE(completed);
    EXPECT_EQ(hud->superview(), nullptr);

    auto first = ui::ProgressHUD::showAddedTo(*view, true);
    auto second = ui::ProgressHUD::showAddedTo(*view, true);
    // With two HUDs on one view the one added first goes and the second stays. Hiding all then
    // counts 1, and after that there is nothing left to hide.
    EXPECT_TRUE(ui::ProgressHUD::hideForView(*view, true));
    EXPECT_EQ(ui::ProgressHUD::allForView(*view), (std::vector<ui::ProgressHUDPtr>{second}));
    EXPECT_EQ(ui::ProgressHUD::hideAllForView(*view, true), 1U);
    EXPECT_FALSE(ui::ProgressHUD::hideForView(*view, true));

    auto instant = ui::ProgressHUD::showAddedTo(*view, false);
    // Without animation or delay the HUD is gone on return, with no step of the clock.
    instant->hide(true, 0);
    EXPECT_EQ(instant->superview(), nullptr);
}

TEST_F(MessagesTest, ToastsLeaveAfterTheirTimeOrOnATap)
{
    const auto& view = screen->view();
    auto toast = ui::Toast::show(*view, "录音时间太短", 2, ui::Toast::positionNamed("center"));
    EXPECT_EQ(toast->superview(), view.get());
    advance(2);
    EXPECT_EQ(toast->superview(), nullptr);
    auto tapped = ui::Toast::show(*view, "发送失败", 2);
    // The clock is not moved here, so the tap alone removes the toast.
    tapped->gestureRecognizers().front()->recognize();
    EXPECT_EQ(tapped->superview(), nullptr);
}

} // namespace
