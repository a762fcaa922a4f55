/*
 * Drives the view animation code on a test clock and checks three things: what a view's own
 * properties say, what is drawn, and when completions run. The tests step time with advance, since
 * nothing here waits for real time. Two tables hold the drawn cases: one for block animations,
 * where the model jumps to its end at once, and one for keyed animations, where the model stays as
 * it was. Both render a 100 by 20 white canvas at three times and measure the dark part, so a case
 * is wrong if either its timing or its drawing is.
 */
#include "ui/Animations.h"
#include "ui/CircularProgressView.h"
#include "ui/DisplayLink.h"
#include "ui/LayerAnimation.h"
#include "ui/Outline.h"
#include "ui/Renderer.h"
#include "ui/View.h"

#include "support/DrawnPixels.h"
#include "support/UiTest.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class AnimationTest : public kvr::test::UiTest {};

TEST_F(AnimationTest, BlockAnimationsCompleteOnTheClockOnceTheirDelayAndDurationHavePassed)
{
    auto sheet = std::make_shared<ui::View>(ui::Rect{0, 667, 375, 200});
    bool finished = false;
    // The first two numbers are the duration and the delay, so the end lies at 0.1 + 0.3 = 0.4 s.
    // The two steps of 0.39 and 0.01 below put the completion exactly there, neither earlier nor
    // later.
    ui::Animations::animateWithSpring(0.3, 0.1, 0.8, 0, ui::AnimationOption::AllowUserInteraction,
                                      [&] { sheet->setFrame({0, 467, 375, 200}); }, [&](bool done) { finished = done; });
    EXPECT_EQ(sheet->frame().y(), 467) << "the model is at its end at once";
    advance(0.39);
    EXPECT_FALSE(finished);
    advance(0.01);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(sheet->animationKeys().empty()) << "the move is over";

    bool repeated = false;
    // A repeating animation has no end of its own, so after ten rounds of 1 s the completion has
    // still not run. The change block may be null.
    ui::Animations::animate(1, 0, ui::AnimationOption::Repeat, nullptr, [&](bool) { repeated = true; });
    advance(10);
    EXPECT_FALSE(repeated);
}

// A block animation of a black 100 x 20 bar over a white canvas of the same size, and what the
// drawing shows of it at three times while the bar's model is at its end from the start.
struct DrawnBlockAnimation {
    // Printed with a failed check, together with the sample time, to tell which row of the table
    // failed.
    const char* name;
    double duration;
    double delay;
    // Flags of ui::AnimationOption joined with |, handed to animate unchanged.
    unsigned options;
    // Runs twice per case: inside the animation on the bar, and plainly on a second view that
    // supplies the expected model. It must therefore depend on nothing but the view it is given.
    std::function<void(ui::View&)> change;
    std::function<int(const ui::Image&)> measure;
    // Seconds since the animate call, the delay included, in rising order because the clock is
    // only stepped forward.
    std::array<double, 3> times;
    std::array<int, 3> expected;
    // Largest difference allowed between measured and expected, in the unit of measure: darkness
    // levels or points of width.
    int tolerance;
};

// Darkness runs from 0 for white to 255 for black. The point is the middle of the canvas, so this
// suits cases where the bar stays in place and only its colour or opacity changes.
int centreDarkness(const ui::Image& drawn) { return kvr::test::drawnDarknessAt(drawn, 50, 10); }
// Counts the dark points along y = 10, which gives the width of the part of the bar still on the
// canvas. It suits cases that move or resize the bar.
int middleRowWidth(const ui::Image& drawn) { return kvr::test::darkPointsInRow(drawn, 10); }

// The middle samples follow from half the change. A frame half way to x = -100 covers -50 to 50,
// leaving 50 points; a scale half way from 1 to 0.5 is 0.75, leaving 75; bounds half way from 100
// to 20 leave 60. With a delay of 0.5 s the fade is untouched at 0.25 s, half done at 1 s and over
// at 1.5 s. The endless fade takes 0.5 s each way, so 10 s starts a new round: black there, half
// at 10.25 s, gone at 10.5 s.
const DrawnBlockAnimation kDrawnBlockAnimations[] = {
    {"a frame sliding out to the left", 1, 0, ui::AnimationOption::CurveLinear, [](ui::View& bar) { bar.setFrame({-100, 0, 100, 20}); },
     middleRowWidth, {0, 0.5, 1}, {100, 50, 0}, 1},
    {"a centre moved half the way on a symmetric curve at half time", 2, 0, ui::AnimationOption::CurveEaseInOut,
     [](ui::View& bar) { bar.setCenter({150, 10}); }, middleRowWidth, {0, 1, 2},
     {100, 50, 0}, 1},
    {"a fade out that waits for its delay", 1, 0.5, ui::AnimationOption::CurveLinear, [](ui::View& bar) { bar.setAlpha(0); },
     centreDarkness, {0.25, 1, 1.5}, {255, 128, 0}, 3},
    {"a background turning from black to white", 1, 0, ui::AnimationOption::CurveLinear,
     [](ui::View& bar) { bar.setBackgroundColor(ui::Color::whiteColor()); }, centreDarkness,
     {0, 0.5, 1}, {255, 128, 0}, 3},
    {"a transform shrinking the bar to half its width", 1, 0, ui::AnimationOption::CurveLinear,
     [](ui::View& bar) { bar.setTransform(ui::Transform::scale(0.5, 1)); }, middleRowWidth,
     {0, 0.5, 1}, {100, 75, 50}, 1},
    {"bounds narrowing about the centre", 1, 0, ui::AnimationOption::CurveLinear,
     [](ui::View& bar) { bar.setBounds({0, 0, 20, 20}); }, middleRowWidth, {0, 0.5, 1},
     {100, 60, 20}, 1},
    {"a fade that repeats back and forth for ever", 0.5, 0, ui::AnimationOption::CurveLinear | ui::AnimationOption::Repeat |
                                                           ui::AnimationOption::Autoreverse,
     [](ui::View& bar) { bar.setAlpha(0); }, centreDarkness, {10, 10.25, 10.5}, {255, 128, 0},
     3},
};

TEST_F(AnimationTest, BlockAnimationsMoveWhatIsDrawnAlongTheirCurveWhileTheModelIsAtItsEnd)
{
    for (const auto& c : kDrawnBlockAnimations) {
        auto canvas = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 20});
        canvas->setBackgroundColor(ui::Color::whiteColor());
        auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 20});
        bar->setBackgroundColor(ui::Color::blackColor());
        canvas->addSubview(bar);
        // A twin of the bar that takes the same change outside any animation. Comparing with it
        // spares each row from spelling out the model's end values.
        auto expectedModel = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 20});
        expectedModel->setBackgroundColor(ui::Color::blackColor());
        c.change(*expectedModel);
        ui::Animations::animate(c.duration, c.delay, c.options, [&] { c.change(*bar); });
        // Compared before the clock moves, so the values come from the change itself and not from
        // a finished animation.
        EXPECT_EQ(std::make_tuple(bar->center(), bar->bounds(), bar->alpha(), bar->transform(), bar->backgroundColor()),
                  std::make_tuple(expectedModel->center(), expectedModel->bounds(), expectedModel->alpha(), expectedModel->transform(),
                                  expectedModel->backgroundColor()))
            << c.name << ": the model is at its end at once";
        // The time already reached. advance takes a step, not a moment, so each sample moves on by
        // the difference from the one before.
        double at = 0;
        for (size_t sample = 0; sample < c.times.size(); ++sample) {
            advance(c.times[sample] - at);
            at = c.times[sample];
            EXPECT_NEAR(c.measure(*ui::renderImage(*canvas)), c.expected[sample], c.tolerance) << c.name << " at " << at << " s";
        }
    }
}

TEST_F(AnimationTest, ChangesWithoutAnimationOrOfAViewReleasedOnTheWayDoNotMove)
{
    auto canvas = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 20});
    auto still = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 20});
    auto gone = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 20});
    canvas->addSubview(still);
    canvas->addSubview(gone);
    bool finished = false;
    // The inner block shields only the change made within it. The frame change after it in the
    // same outer block is animated as usual, which the two key checks below tell apart.
    ui::Animations::animate(1, [&] {
        ui::Animations::performWithoutAnimation([&] { still->setAlpha(0.5); });
        gone->setFrame({50, 0, 100, 20});
    }, [&](bool done) { finished = done; });
    EXPECT_TRUE(still->animationKeys().empty()) << "a change made without animation does not move";
    EXPECT_FALSE(gone->animationKeys().empty());
    // The moving view goes while it moves: its move goes with it, and the completion still runs.
    gone->removeFromSuperview();
    // With the superview's hold on it given up just before, this drops the last reference the test
    // has to the moving view. The completion belongs to the block and not to the view, so it still
    // runs when the second is over.
    gone.reset();
    advance(1);
    EXPECT_TRUE(finished);

    // The switch is reached through static calls and not through a view, so it is turned on again
    // right after the one change it is meant to hold back.
    ui::Animations::setAnimationsEnabled(false);
    ui::Animations::animate(1, [&] { still->setAlpha(1); });
    ui::Animations::setAnimationsEnabled(true);
    EXPECT_TRUE(still->animationKeys().empty()) << "nothing moves while animations are off";
}

TEST_F(AnimationTest, KeyedAnimationsStayUnderTheirKeyWhileTheyRun)
{
    auto button = std::make_shared<ui::View>(ui::Rect{0, 0, 60, 60});
    auto pulse = ui::LayerAnimation::keyFrames("transform.scale", {1.0, 1.1, 1.0}, {0, 0.5, 1}, 1);
    // Endless repetition keeps the animation in place: a minute later, 60 rounds of 1 s, the key
    // still gives the same object back.
    pulse->repeatCount = INFINITY;
    std::vector<bool> ends;
    pulse->completion = [&](bool finished) { ends.push_back(finished); };
    button->addAnimation(pulse, "CenterButtonAnimation");
    advance(60);
    EXPECT_EQ(button->animationForKey("CenterButtonAnimation"), pulse);
    // Taking a running animation off ends it early, and its completion gets false. This is the
    // first entry in ends; the shake that runs its full 0.5 s adds the true.
    button->removeAllAnimations();
    EXPECT_EQ(button->animationForKey("CenterButtonAnimation"), nullptr);

    auto shake = ui::LayerAnimation::keyFrames("position", {ui::Point{30, 30}, ui::Point{25, 30}, ui::Point{30, 30}}, {0, 0.5, 1}, 0.5);
    shake->completion = [&](bool finished) { ends.push_back(finished); };
    button->addAnimation(shake, "TextAnim");
    advance(0.5);
    // An animation that runs to its end takes itself off the view, since removedOnCompletion was
    // left as it was made.
    EXPECT_TRUE(button->animationKeys().empty());
    EXPECT_EQ(ends, (std::vector<bool>{false, true}));
}

TEST_F(AnimationTest, SpringsAndGroupsKeepWhatTheyWereMadeWithUnderTheirKey)
{
    // The centre of this frame is (88 + 41.5, 146 + 42.75) = (129.5, 188.75), the very point the
    // lively spring starts from. It then settles 10 points higher.
    auto coin = std::make_shared<ui::View>(ui::Rect{88, 146, 83, 85.5});
    // The last two arguments are the bounciness and the speed. The calm spring has the opposite
    // mix, 0 and 12, and serves only for comparing durations; it is not added to a view.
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
    // A spring is not given a duration but works one out from its bounciness and speed, so the
    // test steps by the value the object reports instead of a fixed number.
    advance(lively->duration);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(coin->animationForKey("center"));

    auto fade = ui::LayerAnimation::basic("opacity", 0.0, 1.0, 0.3);
    auto grow = ui::LayerAnimation::basic("transform.scale", 1.1, 1.0, 0.5);
    // The members last 0.3 s and 0.5 s. The group takes the larger, so it is still under its key
    // at 0.49 s although the fade was over at 0.3 s.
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
    // The way back doubles the run: 1 s out and 1 s back make a total of 2 s. The steps of 1.99
    // and 0.01 below rest on that.
    fade->autoreverses = true;
    std::vector<std::string> ends;
    fade->completion = [&](bool finished) { ends.push_back(finished ? "finished" : "removed"); };
    view->addAnimation(fade, "fade");
    advance(0.5);

    // Taken half a second into the run, to show that the copy brings the settings along but
    // neither the running state nor the time already spent.
    const auto copy = fade->copy();
    EXPECT_FALSE(copy->isRunning());
    EXPECT_TRUE(copy->autoreverses);
    EXPECT_EQ(copy->totalDuration(), fade->totalDuration());

    view->removeAnimation("fade");
    // The copy starts from its beginning and needs the full 2 s, not the 1.5 s the first one had
    // left. It also carries the completion, which is why the same list receives "finished" from it
    // after "removed" from the original.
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
    // The sixtieth tick is due at 1 s and the next at about 1.017 s, so exactly 60 fall within
    // 1.005 s.
    EXPECT_EQ(ticks, 60);
    link->setPaused(true);
    advance(1);
    EXPECT_EQ(ticks, 60);
    // The pause is lifted before the link is invalidated, so the silence in the last second can
    // only come from the invalidation.
    link->setPaused(false);
    link->invalidate();
    advance(1);
    EXPECT_EQ(ticks, 60);
}

// A keyed animation on a black view over a white 100 x 20 canvas, and what the drawing shows of it.
struct DrawnAnimation {
    const char* name;
    // A factory and not a ready view, so nothing is built before the test runs and each case gets
    // a view of its own.
    std::function<std::shared_ptr<ui::View>()> makeView;
    std::function<std::shared_ptr<ui::LayerAnimation>()> makeAnimation;
    /// What is measured on the drawing: the darkness at a point, the dark width of the middle row,
    /// or (for a ring) how many of the points an eighth, three, five and seven eighths round it the arc
    /// has reached.
    std::function<int(const ui::Image&)> measure;
    // Seconds since the animation was added to the view, in rising order.
    std::array<double, 3> times;
    std::array<int, 3> expected;
    int tolerance;
};

std::shared_ptr<ui::View> blackBar()
{
    auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 20});
    bar->setBackgroundColor(ui::Color::blackColor());
    return bar;
}


// Makes the last value go on being drawn after the end. Without it a sample at the end would show
// the model again: the countdown bar would be back at its full 100 points at 300 s instead of
// gone. It changes the object it is given and returns it, so it can be nested with linear.
std::shared_ptr<ui::LayerAnimation> staying(std::shared_ptr<ui::LayerAnimation> animation)
{
    animation->removedOnCompletion = false;
    animation->fillMode = "forwards";
    return animation;
}

// Gives an even pace, so that half the time means half the change and the expected numbers can be
// worked out by hand.
std::shared_ptr<ui::LayerAnimation> linear(std::shared_ptr<ui::LayerAnimation> animation)
{
    animation->timingFunction = "linear";
    return animation;
}

// Rows without staying show the model at their last sample, which works because the model equals
// the animation's end value there. The countdown's centre is at x = 0 after 150 of 300 s, so the
// bar covers -50 to 50 and 50 points remain. The key frames reach full size at 0.25 s and then
// shrink to half by 1 s.
const DrawnAnimation kDrawnAnimations[] = {
    {"a linear fade in, then the model's opacity", blackBar,
     [] { return linear(ui::LayerAnimation::basic("opacity", 0.0, 1.0, 1)); }, centreDarkness, {0, 0.5, 1}, {0, 128, 255}, 3},
    {"the countdown bar sliding out, held at its end", blackBar,
     [] { return staying(linear(ui::LayerAnimation::basic("position", ui::Point{50, 10}, ui::Point{-50, 10}, 300))); },
     middleRowWidth, {0, 150, 300}, {100, 50, 0}, 1},
    {"a width growing on a symmetric curve", blackBar,
     [] {
         auto grow = ui::LayerAnimation::basic("bounds.size", ui::Size{0, 20}, ui::Size{100, 20}, 2);
         grow->timingFunction = "easeInEaseOut";
         return grow;
     },
     middleRowWidth, {0, 1, 2}, {0, 50, 100}, 1},
    {"an eased-out slide is past its half way at half time", blackBar,
     [] {
         // Easing out covers about 68 of the 100 points in the first half of the time, so some 32
         // points of the bar are left on the canvas; an even pace would leave 50.
         auto slide = staying(ui::LayerAnimation::basic("position.x", 50.0, -50.0, 1));
         slide->timingFunction = "easeOut";
         return slide;
     },
     middleRowWidth, {0, 0.5, 1}, {100, 32, 0}, 2},
    {"a scale pulse through its key frames", blackBar,
     [] { return staying(linear(ui::LayerAnimation::keyFrames("transform.scale", {0.0, 1.0, 0.5}, {0, 0.25, 1}, 1))); },
     middleRowWidth, {0, 0.25, 1}, {0, 100, 50}, 1},
    {"a pulse that reverses and repeats for ever", blackBar,
     [] {
         // Each way takes 0.5 s, so a round takes 1 s. At 10 s a round begins with opacity 0, at
         // 10.5 s it is full, and at 10.75 s it is half way back.
         auto pulse = linear(ui::LayerAnimation::basic("opacity", 0.0, 1.0, 0.5));
         pulse->autoreverses = true;
         pulse->repeatCount = INFINITY;
         return pulse;
     },
     centreDarkness, {10, 10.5, 10.75}, {0, 255, 128}, 3},
    {"a group fading and growing a ring together", blackBar,
     [] {
         // Half way through, the scale is 0.75, so the bar reaches from 12.5 to 87.5, and the
         // opacity is 0.6, which gives 0.6 × 255 = 153. Only both members running together produce
         // that number at the measured point.
         return ui::LayerAnimation::group({linear(ui::LayerAnimation::basic("transform.scale", ui::Transform::scale(0.5, 0.5),
                                                                             ui::Transform::identity(), 1)),
                                           linear(ui::LayerAnimation::basic("opacity", 0.2, 1.0, 1))});
     },
     // (80, 10) lies outside the half-size bar, inside the three-quarter one.
     [](const ui::Image& drawn) { return kvr::test::drawnDarknessAt(drawn, 80, 10); }, {0, 0.5, 1}, {0, 153, 255}, 3},
    {"a ring's stroke filling to its value",
     [] {
         auto ring = std::make_shared<ui::CircularProgressView>(ui::Rect{0, 0, 100, 20});
         ring->progressTintColor = ui::Color::blackColor();
         // A clear track keeps the part not yet reached white, so that only the stroke counts as
         // dark.
         ring->trackTintColor = ui::Color::clearColor();
         ring->thicknessRatio = 1;
         ring->setValue(1);
         return ring;
     },
     [] { return linear(ui::LayerAnimation::basic("value", 0.0, 1.0, 1)); },
     [](const ui::Image& drawn) {
         int reached = 0;
         // The points go clockwise round the centre (50, 10) from the upper right, at 1/8, 3/8,
         // 5/8 and 7/8 of the circle. A value of 0.6 has passed 0.375 but not 0.625, hence two.
         for (const ui::Point point : {ui::Point{55, 5}, ui::Point{55, 15}, ui::Point{45, 15}, ui::Point{45, 5}})
             reached += kvr::test::drawnDarknessAt(drawn, point.x, point.y) > 128 ? 1 : 0;
         return reached;
     },
     {0, 0.6, 1}, {0, 2, 4}, 0},
};

TEST_F(AnimationTest, DrawingShowsEachKeyedAnimationAtItsValueForTheClocksTime)
{
    for (const auto& c : kDrawnAnimations) {
        auto canvas = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 20});
        canvas->setBackgroundColor(ui::Color::whiteColor());
        auto view = c.makeView();
        canvas->addSubview(view);
        const auto animation = c.makeAnimation();
        view->addAnimation(animation, "sampled");
        // A keyed animation leaves the view's properties alone. This snapshot is compared again
        // after the last sample, when the drawing has gone through all its values.
        const auto model = std::make_tuple(view->center(), view->bounds(), view->alpha(), view->transform());
        double at = 0;
        for (size_t sample = 0; sample < c.times.size(); ++sample) {
            advance(c.times[sample] - at);
            at = c.times[sample];
            EXPECT_NEAR(c.measure(*ui::renderImage(*canvas)), c.expected[sample], c.tolerance) << c.name << " at " << at << " s";
        }
        EXPECT_EQ(std::make_tuple(view->center(), view->bounds(), view->alpha(), view->transform()), model)
            << c.name << ": what the logic reads stays the model's";
    }
}

TEST_F(AnimationTest, TheOutlineShowsARunningAnimationsValueAndHidesWhatItFadesOut)
{
    auto canvas = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 20});
    auto bar = blackBar();
    canvas->addSubview(bar);
    // A quarter of the way from x = 50 to x = -50 is x = 25, the value the outline prints after 1
    // of 4 s.
    bar->addAnimation(linear(ui::LayerAnimation::basic("position", ui::Point{50, 10}, ui::Point{-50, 10}, 4)), "countdown");
    advance(1);
    EXPECT_EQ(ui::Outline::ofView(*canvas), "- View ~position 25.0,10.0\n");
    // Clears the slide first, so that the next lines can only come from the fade.
    bar->removeAllAnimations();
    bar->addAnimation(linear(ui::LayerAnimation::basic("opacity", 0.0, 1.0, 1)), "fade in");
    EXPECT_EQ(ui::Outline::ofView(*canvas), "") << "not yet visible";
    advance(0.5);
    EXPECT_EQ(ui::Outline::ofView(*canvas), "- View ~opacity 0.50\n");
    advance(0.5);
    // Empty for another reason than at the start of the fade: the bar is now fully visible, but
    // its animation has ended and a plain view without one gets no line.
    EXPECT_EQ(ui::Outline::ofView(*canvas), "");
}

} // namespace
