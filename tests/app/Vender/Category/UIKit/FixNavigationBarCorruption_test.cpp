/*
 * Checks that animations on parts of the navigation bar are put back after an interactive pop is
 * cancelled. The fixture loads the fix once a second screen has been pushed; a test then adds an
 * animated part to the bar, starts and cancels the pop, and strips the animations itself. An
 * animation found when the transition ends must therefore be a copy that the fix has put back.
 */
#include "Vender/Category/UIKit/UINavigationController/UINavigationController+FixNavigationBarCorruption.h"

#include "support/UiTest.h"

#include "ui/LayerAnimation.h"
#include "ui/NavigationController.h"

namespace kvr::test {
namespace {

class FixNavigationBarCorruptionTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(top, false);
        navigationfix::load();
    }
    void TearDown() override
    {
        // The observer is static and would otherwise stay in place for later tests in the same
        // process.
        ui::NavigationController::setInteractivePopObserver(nullptr);
        UiTest::TearDown();
    }

    std::shared_ptr<ui::View> barPart()
    {
        auto part = std::make_shared<ui::View>(ui::Rect{10, 10, 40, 20});
        // The alpha differs from both ends of the fade below, so the values in the copy show where
        // they came from.
        part->setAlpha(0.5);
        navigation->navigationBar().addSubview(part);
        auto fade = ui::LayerAnimation::basic("opacity", 1.0, 0.0, 5);
        fade->timingFunction = "easeOut";
        fade->speed = 2;
        part->addAnimation(fade, "opacity");
        return part;
    }

    std::shared_ptr<ui::ViewController> top = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(FixNavigationBarCorruptionTest, ACancelledPopKeepsTheTopScreenAndPutsStillCopiesBack)
{
    const auto part = barPart();
    ASSERT_TRUE(navigation->beginInteractivePop());
    navigation->cancelInteractivePop();
    part->removeAllAnimations();  // what the interrupted pop did to the bar
    EXPECT_EQ(navigation->topViewController(), top);
    std::shared_ptr<ui::LayerAnimation> copy;
    // The copy is picked up in the completion, when the transition has ended and the copies are
    // back.
    navigation->transitionCoordinator()->animateAlongsideTransition(
        nullptr, [&](ui::NavigationTransition&) { copy = part->animationForKey("opacity"); });
    advance(ui::NavigationController::kPopCompletionDuration);
    ASSERT_TRUE(copy);
    // Start and end are both the part's own alpha and the duration is 0, so the copy holds still.
    // Timing function and speed are carried over from the fade.
    EXPECT_EQ(copy->values, (std::vector<ui::AnimationValue>{0.5, 0.5}));
    EXPECT_EQ(copy->duration, 0);
    EXPECT_EQ(copy->timingFunction, "easeOut");
    EXPECT_EQ(copy->speed, 2);
}

TEST_F(FixNavigationBarCorruptionTest, ATransitionThatIsNotInteractiveIsLeftAlone)
{
    const auto part = barPart();
    navigationfix::fixNavigationBarCorruption(*navigation);  // no transition runs
    navigation->popViewController(false);
    part->removeAllAnimations();
    advance(1);
    // Neither the direct call nor the pop without animation brings the removed fade back.
    EXPECT_TRUE(part->animationKeys().empty());
}

} // namespace
} // namespace kvr::test
