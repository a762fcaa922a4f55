/*
 * Checks a bar that shows a text and hides itself after a given time, and an alert card laid out
 * in a host view. The bar tests show the fixture's bar, move the clock with advance() and then
 * read the hidden flags. The alert test leaves the bar alone and builds its own host and screen
 * size.
 */
#include "ViewControllers/KvrAlertViewController/KvrAlertViewController.h"
#include "Views/PromptHudView/PromptHudView.h"

#include "support/UiTest.h"

#include "ui/GestureRecognizer.h"

namespace kvr::test {
namespace {

class PromptHudViewTest : public UiTest {
protected:
    std::shared_ptr<PromptHudView> bar = PromptHudView::initWithFrame({10, 5, 355, 30});
};

TEST_F(PromptHudViewTest, StartsHiddenAndShowsForItsDuration)
{
    EXPECT_TRUE(bar->isHidden());
    bar->showTopHudInViewWithTitleText(std::string("大神可能跟你不在同一城市"), 4);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_FALSE(bar->promptTitleLabel()->isHidden());
    EXPECT_EQ(bar->promptTitleLabel()->text(), "大神可能跟你不在同一城市");
    bar->layoutIfNeeded();
    // The close image is centred in the bar's 30 points, (30 - 25) / 2 = 2.5, and ends 10 points
    // before the right edge, 355 - 25 - 10 = 320.
    EXPECT_EQ(bar->hidePromptImageView()->frame(), (ui::Rect{320, 2.5, 25, 25}));
    EXPECT_DOUBLE_EQ(bar->promptTitleLabel()->frame().x(), 15);
    advance(4);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(bar->hidePromptImageView()->isHidden());
}

TEST_F(PromptHudViewTest, TheLatestShowDecidesWhenTheBarHides)
{
    bar->showTopHudInViewWithTitleText(std::string("一"), 4);
    advance(3);
    bar->showTopHudInViewWithTitleText(std::nullopt, 4);
    EXPECT_EQ(bar->promptTitleLabel()->text(), "");
    // The second show came at 3 and lasts 4, so the bar is due to hide at 7; this step reaches 4,
    // where the first show would have ended.
    advance(1);
    EXPECT_FALSE(bar->isHidden());  // the first call's time no longer hides it
    advance(3);
    EXPECT_TRUE(bar->isHidden());

    bar->showTopHudInViewWithTitleText(std::string("二"), 0);
    EXPECT_FALSE(bar->isHidden());
    // A duration of 0 does not hide the bar inside the call; the hide waits for the run loop.
    runUntilIdle();
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(PromptHudViewTest, CloseHidesAtOnceAndAGoneBarIsSkipped)
{
    bar->showTopHudInViewWithTitleText(std::string("一"), 4);
    bar->hidePromptImageView()->gestureRecognizers().front()->recognize();
    EXPECT_TRUE(bar->isHidden());
    bar->showTopHudInViewWithTitleText(std::string("一"), 4);
    // Drops the fixture's reference while a hide is still pending. Nothing is expected afterwards:
    // the test passes if running past the due time does no harm.
    bar.reset();
    advance(4);
}

TEST_F(PromptHudViewTest, AlertCardSitsByTheScreenClass)
{
    ui::Screen::main().set({320, 568}, 2);
    auto host = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 568});
    auto alert = std::make_shared<KvrAlertViewController>("提示", "确定要删除吗?");
    host->addSubview(alert->view());
    host->layoutIfNeeded();
    host->layoutIfNeeded();
    // The card is centred across, (320 - 212) / 2 = 54, and the buttons below halve its width and
    // end at its lower edge, 68 + 32 = 100.
    EXPECT_EQ(alert->view()->frame(), (ui::Rect{54, 157.6, 212, 100}));
    EXPECT_EQ(alert->cancelButton()->frame(), (ui::Rect{0, 68, 106, 32}));
    EXPECT_EQ(alert->confirmButton()->frame(), (ui::Rect{106, 68, 106, 32}));
    EXPECT_EQ(alert->cancelButton()->currentTitle(), "取消");

    int confirmed = 0;
    alert->confirmButton()->tap();  // no block yet
    alert->setConfirmButtonActionBlock([&] { ++confirmed; });
    alert->confirmButton()->tap();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(alert->view()->superview(), host.get());
}

} // namespace
} // namespace kvr::test
