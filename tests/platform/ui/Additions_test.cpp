/*
 * Checks interface behaviour that screens rely on: the status HUD, the interactive pop of a
 * navigation stack, back button titles and tint changes. The tests put a controller in a window
 * with show() and move time forward with advance(), so delays are checked without waiting. The
 * HUD's mask type, the pop observer and the title adjustment are set through static calls, not on
 * one object.
 */
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/StatusHUD.h"

#include "support/UiTest.h"

namespace {

class AdditionsTest : public kvr::test::UiTest {};

TEST_F(AdditionsTest, StatusHudFormsCoverTheWindowAndErrorsHideThemselves)
{
    auto window = show(std::make_shared<ui::ViewController>());
    ui::StatusHUD::setDefaultMaskType(ui::StatusHUD::MaskType::Clear);
    ui::StatusHUD::showWithStatus("Posting");
    auto hud = ui::StatusHUD::current();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->superview(), window.get());
    EXPECT_EQ(hud->frame(), window->bounds());
    EXPECT_TRUE(hud->isUserInteractionEnabled());
    // With the Clear mask the HUD covers the window and takes the touch itself, so the screen
    // below gets none.
    EXPECT_EQ(window->hitTest({100, 100}), hud.get());
    EXPECT_EQ(hud->labelText(), "Posting");
    // A plain status has no time limit and stays until it is dismissed or replaced.
    advance(60);
    EXPECT_TRUE(ui::StatusHUD::isVisible());

    ui::StatusHUD::showProgress(0.4, "Uploading");
    hud = ui::StatusHUD::current();
    EXPECT_EQ(hud->mode(), ui::ProgressHUD::Mode::AnnularDeterminate);
    EXPECT_DOUBLE_EQ(hud->progress(), 0.4);

    ui::StatusHUD::showErrorWithStatus("无法上传,请重试");
    EXPECT_EQ(ui::StatusHUD::current()->mode(), ui::ProgressHUD::Mode::Text);
    // An error stays for 1.5 seconds: at 1.49 it is still visible, and the next 0.01 hides it.
    advance(1.49);
    EXPECT_TRUE(ui::StatusHUD::isVisible());
    advance(0.01);
    EXPECT_FALSE(ui::StatusHUD::isVisible());

    ui::StatusHUD::showErrorWithStatus("一");
    ui::StatusHUD::showWithStatus("Posting");  // an earlier error's time does not hide it
    advance(5);
    EXPECT_TRUE(ui::StatusHUD::isVisible());
    ui::StatusHUD::dismiss();
    EXPECT_FALSE(ui::StatusHUD::isVisible());
}

// The first call comes before a window exists and has no effect. The second shows a HUD that lets
// touches through, which holds only while the mask type is not Clear, as the test above sets it.
TEST_F(AdditionsTest, WithoutMaskTouchesPassAndWithoutWindowNothingShows)
{
    ui::StatusHUD::showWithStatus("x");
    EXPECT_FALSE(ui::StatusHUD::isVisible());
    auto window = show(std::make_shared<ui::ViewController>());
    ui::StatusHUD::showWithStatus("x");
    EXPECT_FALSE(ui::StatusHUD::current()->isUserInteractionEnabled());
}

class LoggingScreen : public ui::ViewController {
public:
    void viewWillAppear(bool) override { events.push_back(className() + " appears"); }
    void viewWillDisappear(bool) override { events.push_back(className() + " disappears"); }
    std::vector<std::string>& events;
    // The log is kept by reference, so the vector has to outlive the screens.
    explicit LoggingScreen(std::vector<std::string>& log) : events(log) {}
};

TEST_F(AdditionsTest, InteractivePopReportsItsEndAndCancelKeepsTheTopScreen)
{
    std::vector<std::string> events;
    auto root = std::make_shared<LoggingScreen>(events);
    auto top = std::make_shared<LoggingScreen>(events);
    auto navigation = std::make_shared<ui::NavigationController>(root);
    auto window = show(navigation);
    navigation->pushViewController(top, false);
    events.clear();

    std::vector<std::string> reported;
    // The observer is called when a pop begins and hooks into that pop's transition. It captures
    // locals by reference, so it is removed at the end of the test.
    ui::NavigationController::setInteractivePopObserver([&](ui::NavigationController& stack) {
        reported.emplace_back("began");
        const auto transition = stack.transitionCoordinator();
        EXPECT_TRUE(transition->initiallyInteractive());
        transition->notifyWhenInteractionEnds(
            [&](ui::NavigationTransition& ended) { reported.emplace_back(ended.isCancelled() ? "cancelled" : "finishing"); });
        // No animation is passed, just the completion, which runs for a cancelled pop as well as
        // for a finished one.
        transition->animateAlongsideTransition(nullptr, [&](ui::NavigationTransition&) { reported.emplace_back("complete"); });
    });
    ASSERT_TRUE(navigation->beginInteractivePop());
    // A second pop is refused while one is under way.
    EXPECT_FALSE(navigation->beginInteractivePop());
    // During the pop the root's view sits in the navigation view, and cancelling takes it out
    // again.
    EXPECT_EQ(root->view()->superview(), navigation->view().get());
    navigation->updateInteractivePop(0.3);
    navigation->cancelInteractivePop();
    EXPECT_EQ(navigation->topViewController(), top);
    EXPECT_EQ(root->view()->superview(), nullptr);
    EXPECT_TRUE(top->isVisible());
    // The stack is settled as soon as the pop is cancelled, but "complete" is reported only after
    // this time has passed.
    advance(ui::NavigationController::kPopCompletionDuration);
    EXPECT_EQ(reported, (std::vector<std::string>{"began", "cancelled", "complete"}));

    ASSERT_TRUE(navigation->beginInteractivePop());
    navigation->finishInteractivePop();
    // Finishing changes the stack at once too; the coordinator is gone only after the completion
    // time.
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(top->parentViewController(), nullptr);
    EXPECT_TRUE(root->isVisible());
    advance(ui::NavigationController::kPopCompletionDuration);
    EXPECT_EQ(reported.back(), "complete");
    EXPECT_FALSE(navigation->transitionCoordinator());
    EXPECT_FALSE(navigation->beginInteractivePop());  // at the root
    ui::NavigationController::setInteractivePopObserver(nullptr);
}

TEST_F(AdditionsTest, BackTitlesMoveByTheAdjustmentAndTheArrowStays)
{
    ui::BarButtonItem::setBackButtonTitlePositionAdjustment({0, -60});
    auto navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    auto window = show(navigation);
    auto next = std::make_shared<ui::ViewController>();
    navigation->pushViewController(next, false);
    const auto back = navigation->navigationBar().backButton();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->currentImage());
    // The top inset falls by 60 and the bottom one grows by 60, so the title moves up without its
    // area changing height, and the image is still there.
    EXPECT_EQ(back->titleEdgeInsets(), (ui::EdgeInsets{-60, 0, 60, 0}));
}

// A view without a tint of its own takes its parent's and is told when that changes; a view with
// its own tint is not.
TEST_F(AdditionsTest, TintChangesReachTheViewsThatFollowIt)
{
    struct Watcher : ui::View {
        void tintColorDidChange() override { ++changes; }
        int changes = 0;
    };
    auto parent = std::make_shared<ui::View>();
    auto follower = std::make_shared<Watcher>();
    auto ownTint = std::make_shared<Watcher>();
    ownTint->setTintColor(ui::Color::redColor());
    parent->addSubview(follower);
    parent->addSubview(ownTint);
    // Joining the parent may already have counted as a change, so both counters start again here.
    follower->changes = ownTint->changes = 0;
    parent->setTintColor(ui::Color::greenColor());
    EXPECT_EQ(follower->changes, 1);
    EXPECT_EQ(ownTint->changes, 0);
    // Setting the same colour again is no change, so the count stays at 1.
    parent->setTintColor(ui::Color::greenColor());
    EXPECT_EQ(follower->changes, 1);
    auto other = std::make_shared<ui::View>();
    // The move takes the follower from green to the default tint, which counts as its second
    // change.
    other->addSubview(follower);  // moved under the default tint
    EXPECT_EQ(follower->changes, 2);
}

} // namespace
