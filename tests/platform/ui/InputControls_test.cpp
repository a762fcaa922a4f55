/*
 * Drives buttons, the keyboard and text views as a user would and checks the events, notices,
 * selections and frames that result. Touch tests put a control on a shown screen through
 * `screenWith()` and then move one simulated finger with the driver. The keyboard is raised and
 * dismissed by a text view gaining and giving up first responder. The selection and title layout
 * tests need no window and work on the views directly.
 */
#include "ui/Button.h"
#include "ui/Driver.h"
#include "ui/Keyboard.h"
#include "ui/TextView.h"

#include "foundation/NotificationCenter.h"
#include "support/UiTest.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Keeps the window and the driver for the length of a test, so that a view stays on screen while
// it is being touched or edited.
class InputControlsTest : public kvr::test::UiTest {
protected:
    // Shows the screen first, then adds the view and lets the driver settle, so that the view is
    // in a window before a test touches it or makes it first responder.
    std::shared_ptr<ui::ViewController> screenWith(const std::shared_ptr<ui::View>& view)
    {
        auto screen = std::make_shared<ui::ViewController>();
        window = show(screen);
        screen->view()->addSubview(view);
        driver.settle();
        return screen;
    }

    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(InputControlsTest, AHeldFingerMovesOffAndBackBeforeItLifts)
{
    auto button = std::make_shared<ui::Button>(ui::Rect{20, 100, 120, 40});
    std::vector<std::string> events;
    const std::pair<uint32_t, const char*> names[] = {
        {ui::ControlEvent::TouchDown, "down"},         {ui::ControlEvent::TouchDragExit, "exit"},
        {ui::ControlEvent::TouchDragOutside, "outside"}, {ui::ControlEvent::TouchDragEnter, "enter"},
        {ui::ControlEvent::TouchDragInside, "inside"},   {ui::ControlEvent::TouchUpInside, "up inside"},
        {ui::ControlEvent::TouchUpOutside, "up outside"},
    };
    // The name is copied into each action as `label`, because a structured binding cannot be
    // captured directly in C++17.
    for (const auto& [event, name] : names)
        button->addAction(event, [&events, label = std::string(name)](ui::Control&) { events.push_back(label); });
    screenWith(button);

    EXPECT_FALSE(driver.release()) << "nothing is pressed";
    ASSERT_TRUE(driver.pressDown(*button));
    EXPECT_TRUE(button->isHighlighted());
    // The first move out gives "exit" and then "outside"; the second, already outside, gives
    // "outside" alone. Lifting there ends the touch as "up outside".
    ASSERT_TRUE(driver.dragOutside());
    EXPECT_FALSE(button->isHighlighted());
    ASSERT_TRUE(driver.dragOutside());
    ASSERT_TRUE(driver.release());
    EXPECT_THAT(events, ElementsAre("down", "exit", "outside", "outside", "up outside"));

    // Coming back in mirrors going out: "enter" and then "inside", after which the lift counts as
    // "up inside".
    events.clear();
    ASSERT_TRUE(driver.pressDown(*button));
    ASSERT_TRUE(driver.dragOutside());
    ASSERT_TRUE(driver.dragInside());
    ASSERT_TRUE(driver.release());
    EXPECT_THAT(events, ElementsAre("down", "exit", "outside", "enter", "inside", "up inside"));
    EXPECT_FALSE(button->isHighlighted());

    button->setEnabled(false);
    EXPECT_FALSE(driver.pressDown(*button));
}

TEST_F(InputControlsTest, TheKeyboardAnnouncesItsFrameChangeWithBothFrames)
{
    std::vector<nlohmann::json> notices;
    auto observation = ns::NotificationCenter::defaultCenter().addObserver(
        ui::Keyboard::WillChangeFrameNotification, [&notices](const ns::Notification& notice) { notices.push_back(notice.userInfo); });
    auto text = std::make_shared<ui::TextView>(ui::Rect{0, 0, 300, 40});
    screenWith(text);
    ASSERT_TRUE(text->becomeFirstResponder());
    text->resignFirstResponder();
    ASSERT_EQ(notices.size(), 2u);
    // The screen is 375 x 667 and the keyboard 216 high, so its raised top is at 667 - 216 = 451.
    // It begins with no height at the bottom edge, but when dismissed it keeps its 216 and slides
    // below the screen.
    EXPECT_EQ(notices[0]["frameBegin"], nlohmann::json({0, 667, 375, 0}));
    EXPECT_EQ(notices[0]["frameEnd"], nlohmann::json({0, 451, 375, 216}));
    EXPECT_EQ(notices[0]["curve"], 7);
    EXPECT_EQ(notices[0]["duration"], 0.25);
    EXPECT_EQ(notices[1]["frameBegin"], nlohmann::json({0, 451, 375, 216}));
    EXPECT_EQ(notices[1]["frameEnd"], nlohmann::json({0, 667, 375, 216}));
}

TEST_F(InputControlsTest, TextViewsTypeAtTheirSelection)
{
    auto text = std::make_shared<ui::TextView>(ui::Rect{0, 0, 300, 40});
    text->setText("héllo");
    // Setting the text puts the caret at its end. A range is a start and a length, and length 0 is
    // a caret.
    EXPECT_EQ(text->selectedRange(), (ui::TextRange{5, 0}));
    // Selects the "é", so the insertion replaces it and leaves the caret after the new letter, at
    // 2.
    text->setSelectedRange({1, 1});
    EXPECT_TRUE(text->insertText("e"));
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(text->selectedRange(), (ui::TextRange{2, 0}));
    text->setSelectedRange({0, 0});
    EXPECT_TRUE(text->insertText("😀"));
    EXPECT_EQ(text->text(), "😀hello");
    // Positions count UTF-16 units: the emoji is one character but takes two units, so the caret
    // lands at 2.
    EXPECT_EQ(text->selectedRange(), (ui::TextRange{2, 0}));
    // A range beyond the end is pulled back to it: two units for the emoji and five for "hello"
    // make 7, with nothing selected.
    text->setSelectedRange({40, 9});
    EXPECT_EQ(text->selectedRange(), (ui::TextRange{7, 0}));
}

TEST_F(InputControlsTest, ATitleWidenedByNegativeInsetsCentresUnderItsPicture)
{
    auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, 61, 81});
    button->setImage(ui::Image::filled(ui::Color::redColor(), {60, 60}));
    button->setTitle("相册");
    // Insets run top, left, bottom, right. The picture is 60 wide, so -65 on the left moves the
    // start of the title's room from 60 to -5; with its end at 61 the middle is (-5 + 61) / 2 =
    // 28. Without the inset one point would be left for the title.
    button->setTitleEdgeInsets({95, -65, 0, 0});
    button->layoutIfNeeded();
    const auto title = button->titleLabel()->frame();
    EXPECT_GT(title.width(), 20) << "the title has room beside a picture that fills the button";
    EXPECT_NEAR(title.midX(), 28, 1);
    EXPECT_GT(title.y(), button->imageView()->frame().y());

    auto plain = std::make_shared<ui::Button>(ui::Rect{0, 0, 120, 40});
    plain->setTitle("返回");
    // Equal and opposite side insets leave the width of the room unchanged and shift it right by
    // 10.
    plain->setTitleEdgeInsets({0, 10, 0, -10});
    plain->layoutIfNeeded();
    const auto moved = plain->titleLabel()->frame();
    // `moved` is a copy of the earlier frame, so the label can be laid out again without insets
    // and the two positions compared.
    plain->setTitleEdgeInsets({});
    plain->layoutIfNeeded();
    EXPECT_EQ(moved.x(), plain->titleLabel()->frame().x() + 10) << "insets without room to gain move the title as before";
}

} // namespace
