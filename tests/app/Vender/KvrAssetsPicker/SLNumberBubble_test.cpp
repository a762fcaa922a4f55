/*
 * Plays touches on the number badge by hand and checks its text, size, place and animations, then
 * reads the shared screen measurements. A drag begins with a touch down, follows the finger in
 * window coordinates, and ends by a spring back, a clearing or a cancel. How far the bubble was
 * last moved decides between the first two: 150 points still returns, 151 clears the number and
 * calls the callback. Time is advanced explicitly, so animation ends are checked at set moments.
 */
#include "Vender/KvrAssetsPicker/SLGloble.h"
#include "Vender/KvrAssetsPicker/SLNumberBubble.h"

#include "app/AppTest.h"

#include "ui/LayerAnimation.h"

namespace kvr::test {
namespace {

class SLNumberBubbleTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A measurer with fixed glyph widths makes the expected badge widths exact, whatever fonts
        // are installed. It has to be in place before the bubble first measures its text.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        screen = std::make_shared<ui::ViewController>();
        window = show(screen);
        bubble = std::make_shared<SLNumberBubble>(ui::Rect{20, 120, 20, 20}, ui::Color::redColor(), 20);
        bubble->invalidCallback = [this] { ++cleared; };
        screen->view()->addSubview(bubble);
        bubble->setNumber(8);
        // Taken in window coordinates because touches are given in them, and used again as the
        // expected centre after each drag.
        rest = window->convertPointFrom(bubble->center(), screen->view().get());
    }

    /// A finger down on the bubble's centre.
    void touchDown(ui::Point local = {10, 10}) { bubble->touchesBegan({{bubble->convertPoint(local, nullptr)}}); }
    /// The finger at `offset` from the resting centre (window coordinates).
    void moveTo(ui::Point offset) { bubble->touchesMoved({{{rest.x + offset.x, rest.y + offset.y}}}); }
    // The finger is reported at the resting centre, yet a bubble dragged 151 points still clears:
    // the last move decides, not the point of release.
    void lift() { bubble->touchesEnded({{rest}}); }

    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<SLNumberBubble> bubble;
    ui::Point rest;
    int cleared = 0;
};

TEST_F(SLNumberBubbleTest, TheBadgeShowsItsNumberUpToTheLimitAndHidesAtZero)
{
    // Two digits need 2 x 7 + 10 = 24, and "999+" needs 4 x 7 + 10 = 38. Zero and negative numbers
    // still set text and width but hide the badge.
    struct Case {
        int64_t number;
        const char* text;
        double width;
        bool hidden;
    };
    // Digits are 7 pt wide at 14 pt: one digit stays a circle, longer texts widen by height / 2.
    for (const auto& [number, text, width, hidden] : {Case{8, "8", 20, false}, Case{42, "42", 24, false}, Case{999, "999", 31, false},
                                                      Case{1000, "999+", 38, false}, Case{0, "0", 20, true}, Case{-3, "-3", 24, true}}) {
        SCOPED_TRACE(number);
        bubble->setNumber(number);
        EXPECT_EQ(bubble->text(), text);
        EXPECT_EQ(bubble->frame(), (ui::Rect{20, 120, width, 20}));
        EXPECT_EQ(bubble->isHidden(), hidden);
    }
    EXPECT_EQ(bubble->cornerRadius(), 10);
    EXPECT_EQ(bubble->backgroundColor(), ui::Color::redColor());
}

TEST_F(SLNumberBubbleTest, ReleasedWithinOneHundredFiftyItSpringsBackFartherItClears)
{
    touchDown();
    // The finger's 30 points down cancel the 30 points the bubble rides above it, so the bubble is
    // exactly 150 from rest, the farthest that still returns.
    moveTo({150, 30});
    EXPECT_EQ(bubble->center(), (ui::Point{rest.x + 150, rest.y})) << "riding 30 pt above the finger";
    EXPECT_EQ(bubble->transform(), ui::Transform::scale(1.5, 1.5)) << "enlarged past 100 pt";
    lift();
    advance(0.2);
    EXPECT_EQ(bubble->center(), rest);
    EXPECT_TRUE(bubble->transform().isIdentity());
    EXPECT_EQ(cleared, 0);
    EXPECT_FALSE(bubble->isHidden());

    touchDown();
    // One point farther is enough to clear.
    moveTo({151, 30});
    lift();
    advance(0.3);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(bubble->number(), 0);
    EXPECT_TRUE(bubble->isHidden());
    // Place, size and colour are restored while the badge is hidden, so the next number appears on
    // an ordinary badge.
    EXPECT_EQ(bubble->center(), rest);
    EXPECT_TRUE(bubble->transform().isIdentity());
    EXPECT_EQ(bubble->backgroundColor(), ui::Color::redColor());
}

TEST_F(SLNumberBubbleTest, TheScalePulseRunsOnlyWhileTheBubbleIsFarAway)
{
    touchDown();
    moveTo({300, 30});
    const auto pulse = bubble->animationForKey("scale");
    ASSERT_TRUE(pulse);
    EXPECT_EQ(pulse->keyPath, "transform.scale");
    EXPECT_TRUE(pulse->autoreverses);
    EXPECT_EQ(pulse->repeatCount, 2147483648.0);
    EXPECT_EQ(pulse->keyTimes, (std::vector<double>{0, 0.2, 0.5, 0.8, 1}));
    // With the same 30 point correction the bubble is back on its resting centre, which removes
    // the pulse.
    moveTo({0, 30});
    EXPECT_FALSE(bubble->animationForKey("scale")) << "back under 151 pt";
    moveTo({450, 0});
    const auto again = bubble->animationForKey("scale");
    EXPECT_TRUE(again);
    moveTo({500, 0});
    // Compares the animation object itself: adding the pulse again on each move would restart it
    // and give a different object.
    EXPECT_EQ(bubble->animationForKey("scale"), again) << "added once while far";
    // No time is advanced after this, so the checks below hold only if the cancel restores without
    // an animation.
    bubble->touchesCancelled({});
    EXPECT_FALSE(bubble->animationForKey("scale"));
    EXPECT_EQ(bubble->center(), rest) << "a cancelled touch restores at once";
    EXPECT_TRUE(bubble->transform().isIdentity());
    EXPECT_EQ(cleared, 0);
}

TEST_F(SLNumberBubbleTest, ANumberSetDuringADragFromTheLeftEdgeShowsAfterIt)
{
    // Touches the very edge, where the local x is 0. Code that took a zero start point to mean "no
    // touch" would fail here.
    touchDown({0, 10});
    // A number that arrives during a drag is kept aside, and is applied once the bubble has sprung
    // back.
    bubble->setNumber(5);
    EXPECT_EQ(bubble->text(), "8") << "a touch at x = 0 still counts as a drag";
    moveTo({20, 30});
    EXPECT_NE(bubble->center(), rest);
    lift();
    advance(0.2);
    EXPECT_EQ(bubble->text(), "5");
    EXPECT_EQ(bubble->center(), rest);
}

using SLGlobleTest = AppTest;

TEST_F(SLGlobleTest, HoldsTheScreenMeasurementsAndReadsTheStatusBarLive)
{
    auto& globle = SLGloble::shareInstance();
    EXPECT_EQ(&globle, &SLGloble::shareInstance());
    EXPECT_EQ(globle.navigatorBarHeight(), 44.0f);
    EXPECT_EQ(globle.nearbyBarHeight(), 37.0f);
    EXPECT_EQ(globle.nearbyBarItemWidth(), globle.globleWidth() / 5);
    EXPECT_EQ(globle.datePickerHeight(), 416.0f);
    EXPECT_EQ(globle.tabbarHeight(), 0.0f);
    // 20 points of status bar and 44 of navigation bar.
    EXPECT_EQ(globle.getStatusAndNavHeight(), 64.0f);
    EXPECT_EQ(globle.getHeightExeceptStatusAndNav(), globle.globleHeight() - 64);
    ui::Application::shared().setStatusBarHidden(true);
    // The instance is the same as above, so the height must be read at each call and not stored
    // when it was made.
    EXPECT_EQ(globle.statusBarHeight(), 0.0f);
    EXPECT_EQ(globle.getStatusAndNavHeight(), 44.0f);
}

} // namespace
} // namespace kvr::test
