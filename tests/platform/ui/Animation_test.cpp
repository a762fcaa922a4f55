#include "ui/Animations.h"
#include "ui/DisplayLink.h"
#include "ui/LayerAnimation.h"
#include "ui/View.h"

#include "support/UiTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class AnimationTest : public kvr::test::UiTest {};

TEST_F(AnimationTest, BlockAnimationsSetValuesAtOnceAndCompleteOnTheClock)
{
    auto sheet = std::make_shared<ui::View>(ui::Rect{0, 667, 375, 200});
    bool finished = false;
    ui::Animations::animateWithSpring(0.3, 0.1, 0.8, 0, ui::AnimationOption::AllowUserInteraction,
                                      [&] { sheet->setFrame({0, 467, 375, 200}); }, [&](bool done) { finished = done; });
    EXPECT_EQ(sheet->frame().y(), 467);
    advance(0.39);
    EXPECT_FALSE(finished);
    advance(0.01);
    EXPECT_TRUE(finished);

    bool repeated = false;
    ui::Animations::animate(1, 0, ui::AnimationOption::Repeat, nullptr, [&](bool) { repeated = true; });
    advance(10);
    EXPECT_FALSE(repeated);
}

TEST_F(AnimationTest, KeyedAnimationsStayUnderTheirKeyWhileTheyRun)
{
    auto button = std::make_shared<ui::View>(ui::Rect{0, 0, 60, 60});
    auto pulse = ui::LayerAnimation::keyFrames("transform.scale", {1.0, 1.1, 1.0}, {0, 0.5, 1}, 1);
    pulse->repeatCount = INFINITY;
    std::vector<bool> ends;
    pulse->completion = [&](bool finished) { ends.push_back(finished); };
    button->addAnimation(pulse, "CenterButtonAnimation");
    advance(60);
    EXPECT_EQ(button->animationForKey("CenterButtonAnimation"), pulse);
    button->removeAllAnimations();
    EXPECT_EQ(button->animationForKey("CenterButtonAnimation"), nullptr);

    auto shake = ui::LayerAnimation::keyFrames("position", {ui::Point{30, 30}, ui::Point{25, 30}, ui::Point{30, 30}}, {0, 0.5, 1}, 0.5);
    shake->completion = [&](bool finished) { ends.push_back(finished); };
    button->addAnimation(shake, "TextAnim");
    advance(0.5);
    EXPECT_TRUE(button->animationKeys().empty());
    EXPECT_EQ(ends, (std::vector<bool>{false, true}));
}

TEST_F(AnimationTest, SpringsAndGroupsKeepWhatTheyWereMadeWithUnderTheirKey)
{
    auto coin = std::make_shared<ui::View>(ui::Rect{88, 146, 83, 85.5});
    auto lively = ui::LayerAnimation::spring("center", ui::Point{129.5, 188.75}, ui::Point{129.5, 178.75}, 16, 6);
    auto calm = ui::LayerAnimation::spring("center", ui::Point{0, 0}, ui::Point{0, 10}, 0, 12);
    EXPECT_EQ(lively->kind, ui::LayerAnimation::Kind::Spring);
    EXPECT_EQ(lively->springBounciness, 16);
    EXPECT_EQ(lively->springSpeed, 6);
    EXPECT_GT(lively->duration, calm->duration) << "more bounce and less speed settle later";
    bool finished = false;
    lively->completion = [&](bool done) { finished = done; };
    coin->addAnimation(lively, "center");
    EXPECT_EQ(coin->animationForKey("center"), lively);
    advance(lively->duration);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(coin->animationForKey("center"));

    auto fade = ui::LayerAnimation::basic("opacity", 0.0, 1.0, 0.3);
    auto grow = ui::LayerAnimation::basic("transform.scale", 1.1, 1.0, 0.5);
    auto both = ui::LayerAnimation::group({fade, grow});
    EXPECT_EQ(both->kind, ui::LayerAnimation::Kind::Group);
    EXPECT_EQ(both->animations.size(), 2u);
    EXPECT_DOUBLE_EQ(both->duration, 0.5) << "as long as its longest member";
    coin->addAnimation(both, "open");
    advance(0.49);
    EXPECT_EQ(coin->animationForKey("open"), both);
    advance(0.01);
    EXPECT_FALSE(coin->animationForKey("open"));
}

TEST_F(AnimationTest, ACopyOfARunningAnimationRunsOnItsOwn)
{
    auto view = std::make_shared<ui::View>(ui::Rect{0, 0, 60, 60});
    auto fade = ui::LayerAnimation::basic("opacity", 1.0, 0.0, 1);
    fade->autoreverses = true;
    std::vector<std::string> ends;
    fade->completion = [&](bool finished) { ends.push_back(finished ? "finished" : "removed"); };
    view->addAnimation(fade, "fade");
    advance(0.5);

    const auto copy = fade->copy();
    EXPECT_FALSE(copy->isRunning());
    EXPECT_TRUE(copy->autoreverses);
    EXPECT_EQ(copy->totalDuration(), fade->totalDuration());

    view->removeAnimation("fade");
    view->addAnimation(copy, "fade again");
    EXPECT_EQ(ends, std::vector<std::string>{"removed"});
    advance(1.99);
    EXPECT_EQ(view->animationForKey("fade again"), copy);
    advance(0.01);
    EXPECT_EQ(view->animationForKey("fade again"), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"removed", "finished"}));
}

TEST_F(AnimationTest, DisplayLinkTicksSixtyTimesASecondUntilInvalidated)
{
    int ticks = 0;
    auto link = ui::DisplayLink::create([&](ui::DisplayLink&) { ++ticks; });
    link->addToRunLoop();
    advance(1.005);  // half a frame past the sixtieth tick, clear of rounding
    EXPECT_EQ(ticks, 60);
    link->setPaused(true);
    advance(1);
    EXPECT_EQ(ticks, 60);
    link->setPaused(false);
    link->invalidate();
    advance(1);
    EXPECT_EQ(ticks, 60);
}

} // namespace
