// The event order form's keypad: what each key runs, an unset action, and the keys' sizes.
#include "Views/InviteStarNumberKeyboardView/InviteStarNumberKeyboardView.h"

#include "app/ViewControllers/OrderKvrEventViewController/OrderKvrEventFormTest.h"

#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class InviteStarNumberKeyboardViewTest : public AppTest {
protected:
    static std::shared_ptr<NumberButton> key(InviteStarNumberKeyboardView& keypad, long tag) { return eventFormKey(keypad, tag); }
};

TEST_F(InviteStarNumberKeyboardViewTest, EachKeyRunsItsActionAndTheBlankKeyNone)
{
    InviteStarNumberKeyboardView keypad({0, 0, 320, 216});
    std::vector<std::string> heard;
    keypad.setInput([&](long digit) { heard.push_back(std::to_string(digit)); });
    keypad.setBackSpace([&] { heard.push_back("back"); });
    // The finish action receives the button, so the test can tell the two finish keys, 11 and
    // 7002, apart.
    keypad.setFinish([&](const ui::Button& tapped) { heard.push_back("finish " + std::to_string(tapped.tag())); });
    // Seven keys are pressed but six entries are expected, because the blank key 10 adds none.
    for (long tag : {1L, 9L, 0L, 10L, 11L, 7001L, 7002L}) {
        auto tapped = key(keypad, tag);
        ASSERT_TRUE(tapped) << tag;
        // The handler is called directly, which reaches key 10 even though it is disabled, so the
        // handler itself has to ignore that tag.
        keypad.numbleButtonClicked(*tapped);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "9", "0", "finish 11", "back", "finish 7002"}));
    EXPECT_FALSE(key(keypad, 10)->isEnabled());
    EXPECT_EQ(keypad.deleteButton(), key(keypad, 7001));
}

TEST_F(InviteStarNumberKeyboardViewTest, KeysWithoutTheirActionDoNothing)
{
    InviteStarNumberKeyboardView keypad({0, 0, 320, 216});
    // One key of each kind is pressed with no action set. Nothing is compared; an exception or a
    // crash is what would fail this test.
    for (long tag : {5L, 11L, 7001L, 7002L})
        keypad.numbleButtonClicked(*key(keypad, tag));
    SUCCEED();
}

TEST_F(InviteStarNumberKeyboardViewTest, KeysAreAQuarterOfTheScreenWideAndOfTheKeypadHigh)
{
    const double width = ui::Screen::main().bounds().width();
    InviteStarNumberKeyboardView keypad({0, 0, width, 216});
    // The keypad is 216 high, so a row is 54. Key 5 sits in the second row and column, key 0 three
    // rows down at 162, and the two tall keys share the fourth column at 108 each.
    EXPECT_EQ(key(keypad, 5)->frame(), (ui::Rect{width / 4, 54, width / 4, 54}));
    EXPECT_EQ(key(keypad, 0)->frame(), (ui::Rect{width / 4, 162, width / 4, 54}));
    EXPECT_EQ(key(keypad, 7001)->frame(), (ui::Rect{width * 3 / 4, 0, width / 4, 108}));
    EXPECT_EQ(key(keypad, 7002)->frame(), (ui::Rect{width * 3 / 4, 108, width / 4, 108}));
}

} // namespace
} // namespace kvr::test
