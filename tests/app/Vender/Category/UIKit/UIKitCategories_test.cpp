/*
 * Checks helpers for colours, view frames, button countdowns, text length limits, shaking and
 * scroll direction by calling free functions on a view and reading back what they left there.
 * Tests build their own views, so the order in which they run does not matter to them. The
 * countdown tests share a fixture whose clock moves only through `advance`, given in seconds,
 * after `runUntilIdle` has let queued work run. The keyboard's input language is global, so the
 * test that changes it also resets it.
 */
#include "Vender/Category/UIKit/UIButton/UIButton+CountDown.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"
#include "Vender/Category/UIKit/UIScrollView/UIScrollView+ZIZEDirection.h"
#include "Vender/Category/UIKit/UITextField/UITextField+Shake.h"
#include "Vender/Category/UIKit/UIView/UIView+Frame.h"

#include "support/PlatformTest.h"
#include "ui/Button.h"
#include "ui/Keyboard.h"
#include "ui/LayerAnimation.h"
#include "ui/TextField.h"

#include <limits>
#include <vector>

namespace kvr::test {
namespace {

TEST(HexColor, ParsesEveryAcceptedFormAndRefusesTheRest)
{
    struct Case {
        std::string text;
        std::optional<ui::Color> color;
    };
    // Three or four digits are doubled, so 8 becomes 0x88, and with four or eight digits the alpha
    // comes first: "8F00" is alpha 8, red F. Leading hashes are dropped, even two of them. The
    // refused texts cover both rules: five and nine digits are wrong lengths, while "12 456" and
    // "0x1234" have six characters but not six hex digits.
    const Case cases[] = {
        {"#FFF", ui::Color{1, 1, 1, 1}},
        {"f00", ui::Color{1, 0, 0, 1}},
        {"8F00", ui::Color{1, 0, 0, 0x88 / 255.0}},
        {"#00B9EF", ui::Color{0, 0xB9 / 255.0, 0xEF / 255.0, 1}},
        {"##00b9ef", ui::Color{0, 0xB9 / 255.0, 0xEF / 255.0, 1}},
        {"80FF0000", ui::Color{1, 0, 0, 128 / 255.0}},
        {"FFFFF", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"GGGGGG", std::nullopt},
        {"12 456", std::nullopt},
        {"0x1234", std::nullopt},
        {"FFFFFFFFF", std::nullopt},
    };
    for (const auto& [text, color] : cases)
        EXPECT_EQ(hexcolor::colorWithHexString(text), color) << '"' << text << '"';
    // An alpha argument gives the colour its opacity, but it does not rescue a text that fails to
    // parse.
    EXPECT_EQ(hexcolor::colorWithHexString("#FFF", 0.5), (ui::Color{1, 1, 1, 0.5}));
    EXPECT_EQ(hexcolor::colorWithHexString("xyz", 0.5), std::nullopt);
}

TEST(HexColor, HexTextRoundTripsAndNumbersMatchTexts)
{
    // The comparison is on exact text, so these samples are written as `HEXString` prints them:
    // one hash and six upper-case digits.
    for (const std::string text : {"#00B9EF", "#FFFFFF", "#000000", "#7F8081", "#010203"})
        EXPECT_EQ(hexcolor::HEXString(*hexcolor::colorWithHexString(text)), text);
    EXPECT_EQ(hexcolor::colorWithHex(0x00B9EF), *hexcolor::colorWithHexString("00B9EF"));
    EXPECT_EQ(hexcolor::colorWithHex(0x00B9EF, 0.3), *hexcolor::colorWithHexString("00B9EF", 0.3));
    // Whole components run from 0 to 255: 235 is 14 * 16 + 11, or EB.
    EXPECT_EQ(hexcolor::colorWithWholeRed(235, 235, 235), *hexcolor::colorWithHexString("EBEBEB"));
}

TEST(FrameAccessors, SettersChangeOnlyTheNamedQuantity)
{
    const auto view = std::make_shared<ui::View>(ui::Rect{10, 20, 40, 30});
    // Moving an edge keeps the size: right 100 less width 40 puts x at 60, and bottom 100 less
    // height 30 puts y at 70.
    frame::setRight(*view, 100);
    EXPECT_EQ(view->frame(), (ui::Rect{60, 20, 40, 30}));
    frame::setBottom(*view, 100);
    EXPECT_EQ(view->frame(), (ui::Rect{60, 70, 40, 30}));
    // A new width leaves x at 60, so the centre moves to 60 + 10 / 2 = 65. Centring the height of
    // 30 on 0 gives y = -15.
    frame::setWidth(*view, 10);
    frame::setCenterY(*view, 0);
    EXPECT_EQ(view->frame(), (ui::Rect{60, -15, 10, 30}));
    EXPECT_DOUBLE_EQ(frame::centerX(*view), 65);
    frame::setSize(*view, {1, 2});
    frame::setOrigin(*view, {3, 4});
    EXPECT_EQ(view->frame(), (ui::Rect{3, 4, 1, 2}));
    EXPECT_DOUBLE_EQ(frame::right(*view), 4);
    EXPECT_DOUBLE_EQ(frame::bottom(*view), 6);
}

/// A view that fits in 40 x 20 points, whatever it is offered.
class FortyByTwentyView : public ui::View {
public:
    // Ignoring the offered size means that any narrower width in the test below comes from the
    // placement helper, not from the view.
    ui::Size sizeThatFits(ui::Size) const override { return {40, 20}; }
};

TEST(FrameAccessors, FittingPlacementCutsTheWidthAndCentresTheHeight)
{
    struct Case {
        double maxWidth;
        ui::Rect frame;
    };
    // The arguments are the left edge 5 and the vertical centre 30, so y is 30 - 20 / 2 = 20. A
    // maximum of 25 cuts the width of 40, and a negative one gives zero, not a negative width. The
    // return value is the width used.
    for (const auto& [maxWidth, frame] : std::vector<Case>{{std::numeric_limits<double>::infinity(), {5, 20, 40, 20}},
                                                           {25, {5, 20, 25, 20}},
                                                           {-3, {5, 20, 0, 20}}}) {
        FortyByTwentyView view;
        EXPECT_DOUBLE_EQ(frame::placeFittingFrom(view, 5, 30, maxWidth), frame.width()) << maxWidth;
        EXPECT_EQ(view.frame(), frame) << maxWidth;
    }
    FortyByTwentyView endingView;
    // Here 100 is the right edge, and the result is the left edge: 100 - 40 = 60.
    EXPECT_DOUBLE_EQ(frame::placeFittingUpTo(endingView, 100, 30), 60);
    EXPECT_EQ(endingView.frame(), (ui::Rect{60, 20, 40, 20}));
}

class CountDownTest : public PlatformTest {
protected:
    // The tests hand the countdown a reference, so this pointer decides how long the button lives;
    // one test resets it midway.
    std::shared_ptr<ui::Button> button = std::make_shared<ui::Button>();
    std::string title() const { return button->title(ui::ControlState::Normal).value_or(""); }
};

TEST_F(CountDownTest, CountsDownOnTheClockAndRestoresTheButton)
{
    struct Case {
        int seconds;
        std::string first;
    };
    // The title shows the seconds modulo 60, so 61 starts as 1. That count reads 1 again after 60
    // more seconds, which is why the same check after `seconds - 1` holds for all three cases.
    for (const auto& [seconds, first] : {Case{59, "(59秒)后重发"}, Case{61, "(1秒)后重发"}, Case{1, "(1秒)后重发"}}) {
        SCOPED_TRACE(seconds);
        countdown::startTime(*button, seconds, "获取验证码", "后重发");
        runUntilIdle();
        EXPECT_EQ(title(), first);
        EXPECT_FALSE(button->isUserInteractionEnabled());
        advance(seconds - 1);
        EXPECT_EQ(title(), "(1秒)后重发");
        advance(1);
        EXPECT_EQ(title(), "获取验证码");
        EXPECT_TRUE(button->isUserInteractionEnabled());
        EXPECT_FALSE(countdown::isCounting(*button));
    }
}

TEST_F(CountDownTest, RestartingReplacesTheRunningCountdown)
{
    countdown::startTime(*button, 59, "获取验证码", "后重发");
    runUntilIdle();
    advance(10);
    EXPECT_EQ(title(), "(49秒)后重发");
    // The first countdown still has 49 seconds to run here. If it kept ticking, its titles would
    // break into the 5 to 1 sequence below.
    countdown::startTime(*button, 5, "获取验证码", "后重发");
    runUntilIdle();
    for (int second = 5; second >= 1; --second) {
        EXPECT_EQ(title(), "(" + std::to_string(second) + "秒)后重发");
        advance(1);
    }
    EXPECT_EQ(title(), "获取验证码");
    // Sixty seconds outlast what was left of the first countdown, so a late tick from it would
    // show up in the title or in the disabled state.
    advance(60);
    EXPECT_EQ(title(), "获取验证码");
    EXPECT_TRUE(button->isUserInteractionEnabled());
}

TEST_F(CountDownTest, AButtonGoneMidwayEndsItsCountdown)
{
    countdown::startTime(*button, 59, "获取验证码", "后重发");
    runUntilIdle();
    // Drops the fixture's reference with 59 seconds to go. Nothing is asserted afterwards: the
    // test passes if the clock can run past the end without the countdown needing the button.
    button.reset();
    advance(60);
}

TEST(TextLengthLimit, KeepsTheFirstUnitsOnceTheLimitIsReached)
{
    struct Case {
        std::string typed;
        size_t limit;
        std::string kept;
    };
    // Lengths count UTF-16 units, not bytes: each Chinese character is one unit and the emoji is
    // two. With limit 3 the cut would fall inside the emoji, so it goes entirely and "ab" stays;
    // with limit 4 it just fits. The literal is split before "cd" because those letters would
    // otherwise be read as part of the hex escape.
    const Case cases[] = {
        {std::string(25, 'a'), 20, std::string(20, 'a')},
        {std::string(9, 'a') + "?" + std::string(9, 'b'), 20, std::string(9, 'a') + "?" + std::string(9, 'b')},
        {std::string(20, 'a') + "?", 20, std::string(20, 'a')},
        {"一二三四五六", 4, "一二三四"},
        {"ab\xF0\x9F\x98\x80" "cd", 3, "ab"},
        {"ab\xF0\x9F\x98\x80" "cd", 4, "ab\xF0\x9F\x98\x80"},
    };
    for (const auto& [typed, limit, kept] : cases) {
        const auto field = std::make_shared<ui::TextField>();
        textfield::limitTextLength(*field, limit);
        // Typing alone must trigger the cut; the limiting function is not called here.
        field->insertText(typed);
        EXPECT_EQ(field->text(), kept) << typed << " / " << limit;
    }
}

TEST(TextLengthLimit, WaitsForComposingOnlyInOtherLanguagesThanUsEnglish)
{
    struct Case {
        const char* language;
        const char* kept;
    };
    for (const auto& [language, kept] : {Case{"zh-Hans", "一二三"}, Case{"ja-JP", "一二三"}, Case{"en-US", "一二"}}) {
        ui::Keyboard::setInputModePrimaryLanguage(language);
        const auto field = std::make_shared<ui::TextField>();
        textfield::limitTextLength(*field, 2);
        field->setText("一二三");
        // Marked text is input still being composed. While it is present, the Chinese and Japanese
        // cases keep three characters despite the limit of 2, whereas en-US is cut at once.
        field->setMarkedText("si");
        textfield::textFieldTextLengthLimit(*field);
        EXPECT_EQ(field->text(), kept) << language;
        // Ending the composition lifts the exception, so the next call cuts the text in every
        // language.
        field->setMarkedText(std::nullopt);
        textfield::textFieldTextLengthLimit(*field);
        EXPECT_EQ(field->text(), "一二") << language;
    }
    // The input language outlives the fields, so leaving "en-US" set would affect later tests.
    ui::Keyboard::reset();
}

TEST(TextLengthLimit, TheLimitLivesOnTheFieldUnderItsKey)
{
    const auto field = std::make_shared<ui::TextField>();
    field->setText("abcdef");
    textfield::textFieldTextLengthLimit(*field);
    EXPECT_EQ(field->text(), "abcdef") << "no limit set";

    textfield::limitTextLength(*field, 5);
    // The second limit replaces the first, so 3 is stored, not 5.
    textfield::limitTextLength(*field, 3);
    const auto* stored = field->associatedObject("kLimitTextLengthKey");
    ASSERT_TRUE(stored);
    // The cast needs the exact stored type; a limit kept as an `int` would throw here.
    EXPECT_EQ(std::any_cast<size_t>(*stored), 3u);
    field->insertText("g");
    EXPECT_EQ(field->text(), "abc");
}

TEST(Shake, AddsTheKeyFrameAnimation)
{
    const auto field = std::make_shared<ui::TextField>(ui::Rect{0, 0, 100, 40});
    textfield::shake(*field);
    const auto animation = field->animationForKey("TextAnim");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->keyPath, "position");
    // Stops the test on a wrong count, so `back()` is not reached on an empty list.
    ASSERT_EQ(animation->keyTimes.size(), 10U);
    EXPECT_DOUBLE_EQ(animation->keyTimes.back(), 1.0);
}

} // namespace
} // namespace kvr::test

namespace kvr::test {
namespace {

TEST(ScrollDirection, EachChangeSetsBothAxesWhileObserved)
{
    using scrolldirection::ScrollDirection;
    auto list = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 100, 100});
    list->setContentSize({1000, 1000});
    list->setContentOffset({10, 10});
    scrolldirection::startObservingDirection(*list);
    // Starting twice must count as once: the single stop further down has to end the observation.
    scrolldirection::startObservingDirection(*list);
    EXPECT_EQ(scrolldirection::horizontalScrollingDirection(*list), ScrollDirection::None);
    EXPECT_EQ(scrolldirection::verticalScrollingDirection(*list), ScrollDirection::None);

    struct Step {
        ui::Point offset;
        ScrollDirection horizontal, vertical;
    };
    // Each offset is compared with the one before it, starting from {10, 10}. In the second step x
    // stays at 20, so the horizontal direction falls back from Right to None. The third goes from
    // {20, 40} to {5, 30}, which is Left and Up.
    const Step steps[] = {
        {{20, 10}, ScrollDirection::Right, ScrollDirection::None},
        {{20, 40}, ScrollDirection::None, ScrollDirection::Down},
        {{5, 30}, ScrollDirection::Left, ScrollDirection::Up},
    };
    for (const auto& step : steps) {
        list->setContentOffset(step.offset);
        EXPECT_EQ(scrolldirection::horizontalScrollingDirection(*list), step.horizontal) << step.offset.x;
        EXPECT_EQ(scrolldirection::verticalScrollingDirection(*list), step.vertical) << step.offset.y;
    }

    scrolldirection::stopObservingDirection(*list);
    // Observed, this move from x = 5 to 50 would read Right.
    list->setContentOffset({50, 50});
    EXPECT_EQ(scrolldirection::horizontalScrollingDirection(*list), ScrollDirection::None);
    // A repeated stop must be harmless, and a view that was never observed reads None.
    scrolldirection::stopObservingDirection(*list);
    EXPECT_EQ(scrolldirection::verticalScrollingDirection(ui::ScrollView()), ScrollDirection::None);
}

} // namespace
} // namespace kvr::test
