/*
 * Checks which HUDs appear on a view, how long they stay and where an action sheet is attached.
 * Each test shows something through the utility, moves simulated time on and then asks ProgressHUD
 * what the view still holds. Text HUDs leave by themselves after their duration, while spinners
 * stay until they are hidden.
 */
#include "KvrNestUtility.h"
#include "support/UiTest.h"

#include "ui/AlertView.h"
#include "ui/ProgressHUD.h"
#include "ui/Window.h"

namespace kvr::test {
namespace {

class KvrNestUtilityHudTest : public UiTest {
protected:
    std::shared_ptr<ui::View> view = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 667});
};

TEST_F(KvrNestUtilityHudTest, TextHudsHideAfterTheirDurationAndLeaveTheView)
{
    struct Case {
        double duration;
        double justBefore;
    };
    // The wait is split in two that add up to the duration: for 1.5 s, 1 s with the HUD still up,
    // then 0.5 s. With a duration of 0 running the pending work is enough, and the HUD is already
    // gone.
    for (const auto& [duration, justBefore] : {Case{0.5, 0.25}, Case{1.5, 1}, Case{2, 1.5}, Case{0, 0}}) {
        SCOPED_TRACE(duration);
        int completions = 0;
        KvrNestUtility::showTextHudInView(view.get(), true, "已保存", duration, [&] { ++completions; });
        runUntilIdle();
        if (duration > 0) {
            ASSERT_NE(ui::ProgressHUD::forView(*view), nullptr);
            EXPECT_EQ(ui::ProgressHUD::forView(*view)->labelText(), "已保存");
            EXPECT_EQ(ui::ProgressHUD::forView(*view)->mode(), ui::ProgressHUD::Mode::Text);
            advance(justBefore);
            EXPECT_NE(ui::ProgressHUD::forView(*view), nullptr);
            advance(duration - justBefore);
        }
        EXPECT_EQ(ui::ProgressHUD::forView(*view), nullptr);
        // The completion runs exactly once, also for a duration of 0.
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(KvrNestUtilityHudTest, TextHudVariantsPlaceTheirTextAndFont)
{
    KvrNestUtility::showDetailTextHudInView(view.get(), false, "一段很长的提示", 1);
    KvrNestUtility::showTextHudInView(view.get(), false, "短", 13, 1);
    // The HUDs come in the order they were shown: the detail one first, with an empty main label,
    // then the short text.
    const auto huds = ui::ProgressHUD::allForView(*view);
    ASSERT_EQ(huds.size(), 2U);
    EXPECT_EQ(huds[0]->detailsLabelText(), "一段很长的提示");
    EXPECT_EQ(huds[0]->labelText(), "");
    EXPECT_EQ(huds[1]->labelText(), "短");
    EXPECT_EQ(huds[0]->margin, 10);
    advance(1);
    EXPECT_TRUE(ui::ProgressHUD::allForView(*view).empty());
}

TEST_F(KvrNestUtilityHudTest, HideHudInViewHidesTheFirstSpinnerOnly)
{
    KvrNestUtility::showHudWithTextInView(view.get(), true, "加载中");
    KvrNestUtility::showHudWithTextInView(view.get(), true, "加载中");
    // A minute passes without effect, as spinners have no duration of their own.
    advance(60);
    EXPECT_EQ(ui::ProgressHUD::allForView(*view).size(), 2U);
    // One call removes one HUD, so two overlapping loads need two calls. The last call below finds
    // no HUD left and does nothing.
    KvrNestUtility::hideHudInView(view.get());
    EXPECT_EQ(ui::ProgressHUD::allForView(*view).size(), 1U);
    EXPECT_EQ(ui::ProgressHUD::hideAllForView(*view, true), 1U);
    KvrNestUtility::hideHudInView(view.get());
}

TEST_F(KvrNestUtilityHudTest, WithoutAViewNothingIsShown)
{
    KvrNestUtility::showHudWithTextInView(nullptr, true, "加载中");
    KvrNestUtility::showTextHudInView(nullptr, true, "x", 0.5, [] { FAIL() << "no HUD, no completion"; });
    KvrNestUtility::hideHudInView(nullptr);
    // Runs past the 0.5 s so that a completion scheduled in spite of the missing view would fire
    // and fail the test.
    advance(1);
}

TEST_F(KvrNestUtilityHudTest, ActionSheetGoesToTheFrontmostNormalWindow)
{
    auto sheet = std::make_shared<ui::View>();
    KvrNestUtility::showKvrActionSheet(sheet);
    // No window has been shown yet, so the sheet stays unattached and can be used again below.
    EXPECT_EQ(sheet->superview(), nullptr);

    auto back = std::make_shared<ui::Window>();
    auto front = std::make_shared<ui::Window>();
    auto alerts = std::make_shared<ui::Window>();
    // The alert window is shown last but has a raised level, so it is passed over. Among the two
    // normal windows the one shown later gets the sheet.
    alerts->setWindowLevel(ui::Window::AlertLevel);
    for (const auto& window : {back, front, alerts})
        ui::Application::shared().showWindow(window);
    KvrNestUtility::showKvrActionSheet(sheet);
    EXPECT_EQ(sheet->superview(), front.get());
}

} // namespace
} // namespace kvr::test
