/*
 * Drives text fields, text views and the on-screen keyboard through the calls a user's typing
 * would cause, and checks text, caret, notices and geometry after each. An edit goes to the
 * delegate first; once accepted it changes the text, moves the caret and is reported to actions,
 * observers or the delegate. Becoming first responder brings up a keyboard window of its own,
 * built from the input's own views or the system panel. Positions count UTF-16 units, and
 * scrolling to the caret is deferred, so those tests run the main queue until idle before they
 * read an offset.
 */
#include "ui/Button.h"
#include "ui/Driver.h"
#include "ui/Keyboard.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

#include "foundation/NotificationCenter.h"

#include "support/UiTest.h"

namespace {

// Keeps at most `limit` UTF-16 units, as the app's length-limited fields do.
class LimitDelegate : public ui::TextFieldDelegate, public ui::TextViewDelegate {
public:
    // The limit is in UTF-16 units, not bytes: "大神" takes six bytes in UTF-8 but counts as two
    // here.
    explicit LimitDelegate(size_t limit) : limit_(limit) {}

    // Fields and text views ask through separate interfaces. Both answers come from fits(), so one
    // object can serve either kind of input under the same limit.
    bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range, const std::string& replacement) override
    {
        return fits(field.text(), range, replacement);
    }
    bool shouldChangeTextInRange(ui::TextView& view, ui::TextRange range, const std::string& replacement) override
    {
        return fits(view.text(), range, replacement);
    }
    // Counts accepted changes of a text view; a field reports its changes through EditingChanged
    // and a notification instead.
    void textViewDidChange(ui::TextView&) override { ++changes; }
    // The comma operator raises the count and then yields true, so the test can tell both that the
    // delegate was asked and that it agreed.
    bool textFieldShouldReturn(ui::TextField&) override { return ++returns, true; }

    int changes = 0;
    int returns = 0;

private:
    // Works out the length the text would have after the edit, before anything is changed. With a
    // limit of 4, "a" typed after four units gives 4 - 0 + 1 = 5 and is refused. The range has to
    // lie within the text, since its length is subtracted unchecked.
    bool fits(const std::string& text, ui::TextRange range, const std::string& replacement) const
    {
        return ui::utf16::length(text) - range.length + ui::utf16::length(replacement) <= limit_;
    }
    size_t limit_;
};

class TextInputTest : public kvr::test::UiTest {};

TEST_F(TextInputTest, TypingGoesThroughTheDelegateCountingUtf16Units)
{
    auto field = std::make_shared<ui::TextField>(ui::Rect{0, 0, 200, 30});
    auto limit = std::make_shared<LimitDelegate>(4);
    field->delegate = limit;
    int changed = 0;
    field->addAction(ui::ControlEvent::EditingChanged, [&](ui::Control&) { ++changed; });
    int posted = 0;
    auto token = ns::NotificationCenter::defaultCenter().addObserver(ui::TextField::TextDidChangeNotification,
                                                                     [&](const ns::Notification&) { ++posted; });

    EXPECT_TRUE(field->insertText("大神"));
    EXPECT_TRUE(field->insertText("😀"));  // a surrogate pair: two units, four in all
    // The text already holds four units, so a fifth is over the limit and the text must stay as it
    // was.
    EXPECT_FALSE(field->insertText("a"));
    EXPECT_EQ(field->text(), "大神😀");
    // One step back removes the whole surrogate pair, both units at once, and leaves two units.
    EXPECT_TRUE(field->deleteBackward());
    EXPECT_EQ(field->text(), "大神");
    // The limit would allow this edit, as 2 - 0 + 1 is 3; the refusal comes from the range, which
    // starts at 5 in a text of two units.
    EXPECT_FALSE(field->replaceText({5, 0}, "x"));  // outside the text
    // Two insertions and one deletion went through. The refused insertion and the refused
    // replacement raise neither this count nor the notification's.
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(posted, 3);
    EXPECT_TRUE(field->pressReturn());
    EXPECT_EQ(limit->returns, 1);

    auto view = std::make_shared<ui::TextView>(ui::Rect{0, 0, 200, 100});
    // The delegate object has two delegate bases. The cast picks the text view's one and still
    // shares ownership with the pointer the field was given.
    view->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(limit));
    view->setPlaceholder("说点什么吧");
    // The placeholder stands in for the text while that is empty; text() itself does not take it
    // over.
    EXPECT_EQ(view->visibleText(), "说点什么吧");
    EXPECT_TRUE(view->insertText("abc"));
    EXPECT_FALSE(view->insertText("de"));
    // Return in a text view is an insertion of "\n", so it has to fit as well: three units plus
    // one just reach the limit of 4.
    EXPECT_TRUE(view->pressReturn());
    EXPECT_EQ(view->text(), "abc\n");
    // "abc" and the line break count; the refused "de" does not.
    EXPECT_EQ(limit->changes, 2);
}

TEST_F(TextInputTest, FirstResponderShowsAndHidesTheKeyboardWithNotices)
{
    auto screen = std::make_shared<ui::ViewController>();
    auto window = show(screen);
    auto field = std::make_shared<ui::TextField>(ui::Rect{0, 0, 200, 30});
    auto other = std::make_shared<ui::TextField>(ui::Rect{0, 40, 200, 30});
    auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 44});
    // The accessory bar adds its 44 points to the 216 of the keys, which is where the height of
    // 260 below comes from.
    other->inputAccessoryView = bar;
    screen->view()->addSubview(field);
    screen->view()->addSubview(other);

    std::vector<std::pair<std::string, double>> notices;
    auto& center = ns::NotificationCenter::defaultCenter();
    // Each notice is recorded with its height, so the final comparison checks the order of the
    // notices as well as their sizes.
    auto shown = center.addObserver(ui::Keyboard::WillShowNotification, [&](const ns::Notification& n) {
        notices.emplace_back("show", n.userInfo["height"].get<double>());
        EXPECT_EQ(n.userInfo["duration"].get<double>(), ui::Keyboard::AnimationDuration);
    });
    auto hidden = center.addObserver(ui::Keyboard::WillHideNotification,
                                     [&](const ns::Notification& n) { notices.emplace_back("hide", n.userInfo["height"].get<double>()); });

    auto detached = std::make_shared<ui::TextField>();
    EXPECT_FALSE(detached->becomeFirstResponder());  // not in a window
    EXPECT_TRUE(field->becomeFirstResponder());
    // Moving from one field to the other posts a second show with the new height and no hide in
    // between, as the keyboard stays up.
    EXPECT_TRUE(other->becomeFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    // The keyboard sits at the bottom of a screen 667 points high, so its top is at 667 - 260 =
    // 407.
    EXPECT_EQ(ui::Keyboard::frame(), (ui::Rect{0, 667 - 260, 375, 260}));
    // Called on the container, not on the field being edited: the view finds the first responder
    // among its subviews and makes it resign.
    screen->view()->endEditing(true);
    EXPECT_FALSE(ui::Keyboard::isVisible());
    // The hide carries 260, the height of the keyboard that goes away, not that of the first one
    // shown.
    EXPECT_EQ(notices, (std::vector<std::pair<std::string, double>>{{"show", 216}, {"show", 260}, {"hide", 260}}));

    EXPECT_TRUE(field->becomeFirstResponder());
    field->removeFromSuperview();  // leaving the window ends editing
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(notices.back().first, "hide");
}

// Regroups as the sign-in screens do: a blank is added before the insertion once three are typed.
class GroupingDelegate : public ui::TextFieldDelegate {
public:
    // Calls setText() while the field is still waiting for the answer, so the range it was asked
    // about no longer describes the text. The field has to place the insertion by its state after
    // the call.
    bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange, const std::string& replacement) override
    {
        // An empty replacement is a deletion and must not add a blank. size() counts bytes, which
        // equals the number of characters only because digits are one byte each.
        if (!replacement.empty() && field.text().size() == 3)
            field.setText(field.text() + " ");
        return true;
    }
};

TEST(EditableTextTest, EditsKeepTheLengthInUnitsAndMoveTheRevisionOn)
{
    // One edit and its outcome. Ranges are a start and a length in UTF-16 units; `done` is the
    // answer expected of both fits() and replace(), while `text` and `length` describe the state
    // afterwards, unchanged where the edit is refused.
    struct Case {
        const char* start;
        ui::TextRange range;
        const char* replacement;
        bool done;
        const char* text;
        size_t length;
    };
    // The literal after \xff is split because a hex escape takes in every hex digit that follows,
    // and "a" is one. In "a😀" the pair fills units 1 and 2, so position 2 lies between its halves.
    const Case cases[] = {
        {"大神", {2, 0}, "😀", true, "大神😀", 4},           // typed at the end
        {"大神", {2, 0}, "\xff" "a", true, "大神\uFFFDa", 4}, // an ill-formed byte is stored as U+FFFD
        {"大神", {0, 1}, "ab", true, "ab神", 3},              // replaced inside
        {"a😀", {2, 0}, "b", false, "a😀", 3},               // would split the pair
        {"abc", {4, 0}, "x", false, "abc", 3},               // outside the text
        {"abc", {1, 2}, "", true, "a", 1},                   // deleted to the end
    };
    for (const auto& c : cases) {
        ui::EditableText edited;
        edited.set(c.start);
        // Taken after set(), so that a difference at the end can come only from the edit under
        // test.
        const auto before = edited.revision();
        EXPECT_EQ(edited.fits(c.range), c.done) << c.start << " " << c.replacement;
        EXPECT_EQ(edited.replace(c.range, c.replacement), c.done) << c.start << " " << c.replacement;
        EXPECT_EQ(edited.text(), c.text);
        EXPECT_EQ(edited.length(), c.length);
        // Compares the reported length with a fresh count of the stored text, which would show a
        // length that had drifted from the text over an edit.
        EXPECT_EQ(edited.length(), ui::utf16::length(edited.text()));
        // The revision moves on exactly when the edit is done; a refused edit, or the question
        // fits(), must leave it alone.
        EXPECT_EQ(edited.revision() != before, c.done);
    }
}

TEST_F(TextInputTest, TypingAndDeletingFollowTheCaret)
{
    auto field = std::make_shared<ui::TextField>(ui::Rect{0, 0, 200, 30});
    EXPECT_TRUE(field->insertText("1234"));
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{4, 0}));
    field->setSelectedRange({2, 0});
    EXPECT_TRUE(field->insertText("大"));  // typed at the caret, which follows it
    EXPECT_EQ(field->text(), "12大34");
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{3, 0}));
    EXPECT_TRUE(field->deleteBackward());  // the character before the caret
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{2, 0}));
    // The selection covers units 1 and 2, "23", so one deletion leaves "14" rather than taking a
    // single character.
    field->setSelectedRange({1, 2});
    EXPECT_TRUE(field->deleteBackward());  // a selection goes whole
    EXPECT_EQ(field->text(), "14");
    // Both parts are clamped to a text of two units: the start becomes 2 and no length is left.
    field->setSelectedRange({9, 9});  // kept within the text
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{2, 0}));
    field->setText("abc");
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{3, 0}));

    // A delegate that sets the text while asked gets the insertion after its own text.
    auto grouped = std::make_shared<ui::TextField>(ui::Rect{0, 0, 200, 30});
    auto grouping = std::make_shared<GroupingDelegate>();
    grouped->delegate = grouping;
    // The first three digits go in plainly. On "0" the delegate sets "138 ", which moves the caret
    // to 4, and the digit lands there. Inserting at the earlier position 3 would give "1380 "
    // instead.
    for (const char* digit : {"1", "3", "8", "0"})
        EXPECT_TRUE(grouped->insertText(digit));
    EXPECT_EQ(grouped->text(), "138 0");
    EXPECT_EQ(grouped->selectedRange(), (ui::TextRange{5, 0}));
}

// A text taller than its view shows the caret's lines, wherever the caret is, once the edits of a
// turn are done; a text that fits rests at the top.
TEST_F(TextInputTest, ALongTextViewShowsTheLinesOfItsCaret)
{
    auto view = std::make_shared<ui::TextView>(ui::Rect{0, 0, 200, 60});
    std::string lines;
    for (int line = 1; line <= 12; ++line)
        lines += "第" + std::to_string(line) + "行\n";
    EXPECT_TRUE(view->insertText(lines + "末行"));
    // The scroll to the caret waits on the main queue, so the offset is read only after the queue
    // has run dry.
    runUntilIdle();
    const double height = view->bounds().height();
    // Without text taller than the view the offset checks below would prove nothing, so the test
    // stops here if that fails.
    ASSERT_GT(view->contentSize().height, height);
    EXPECT_NEAR(view->contentOffset().y, view->contentSize().height - height, 1) << "typed at the end: the last lines show";

    view->setSelectedRange({0, 0});
    EXPECT_TRUE(view->insertText("首"));
    runUntilIdle();
    EXPECT_DOUBLE_EQ(view->contentOffset().y, 0) << "typed at the start: the first lines show";

    // Selects the whole text, so the next insertion replaces all of it with one character that
    // fits the view.
    view->setSelectedRange({0, ui::utf16::length(view->text())});
    EXPECT_TRUE(view->insertText("短"));
    // An offset set by hand between two edits of the same turn must not survive; the text fits, so
    // the view goes back to 0.
    view->setContentOffset({0, 30});
    EXPECT_TRUE(view->insertText("句"));
    runUntilIdle();
    EXPECT_DOUBLE_EQ(view->contentOffset().y, 0) << "a text that fits rests at the top";

    // A main queue replaced (each test has its own) drops the follow it had waiting; on the new
    // queue the view follows its caret again.
    EXPECT_TRUE(view->insertText(lines));
    // The insertion just before has asked for a follow on the old queue. A view that still took
    // that one for pending would ask for no other, and the last lines would stay out of sight.
    gcd::MainQueue::resetShared(std::make_shared<gcd::VirtualClock>());
    EXPECT_TRUE(view->insertText("末行"));
    runUntilIdle();
    EXPECT_NEAR(view->contentOffset().y, view->contentSize().height - height, 1) << "the last lines show";
}

TEST_F(TextInputTest, AnInputViewAndItsBarShowInTheKeyboardsWindowAndTakeTaps)
{
    auto screen = std::make_shared<ui::ViewController>();
    auto window = show(screen);
    auto field = std::make_shared<ui::TextField>(ui::Rect{0, 0, 200, 30});
    auto text = std::make_shared<ui::TextView>(ui::Rect{0, 40, 200, 60});
    screen->view()->addSubview(field);
    screen->view()->addSubview(text);
    // Made only 10 points wide on purpose: the keyboard has to stretch it to the screen's 375 and
    // keep its height of 216.
    auto keypad = std::make_shared<ui::View>(ui::Rect{0, 0, 10, 216});
    auto seven = std::make_shared<ui::Button>(ui::Rect{10, 10, 60, 40});
    seven->setTitle("7");
    keypad->addSubview(seven);
    auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 40});
    ui::Driver driver;
    // Both inputs take turns with the same keypad and bar, so the second round also shows that the
    // first one gave the views back.
    for (ui::TextInput* input : std::initializer_list<ui::TextInput*>{field.get(), text.get()}) {
        // The input interface and the view are separate bases of the same object. First responder
        // calls are made on the view, hence the cast across.
        auto& editor = dynamic_cast<ui::View&>(*input);
        input->inputView = keypad;
        input->inputAccessoryView = bar;
        // The action holds a plain pointer to this round's input. It is removed at the end of the
        // round, or the next tap would type into the first input as well.
        seven->addAction(ui::ControlEvent::TouchUpInside, [input](ui::Control&) { input->insertText("7"); });
        ASSERT_TRUE(editor.becomeFirstResponder());
        const auto keyboard = ui::Keyboard::window();
        ASSERT_TRUE(keyboard);
        // 216 of keys and 40 of bar make 256, and 667 - 256 puts the top at 411.
        EXPECT_EQ(keyboard->frame(), (ui::Rect{0, 667 - 256, 375, 256})) << "the bar rides on the keys";
        EXPECT_NE(keyboard, ui::Application::shared().keyWindow());
        EXPECT_EQ(keypad->superview(), keyboard.get());
        // Converting to no view gives coordinates of the view's own window, so the bar takes 0 to
        // 40 and the keys begin at 40, wherever the window stands on the screen.
        EXPECT_EQ(keypad->convertRect(keypad->bounds(), nullptr), (ui::Rect{0, 40, 375, 216}));
        EXPECT_EQ(bar->convertRect(bar->bounds(), nullptr), (ui::Rect{0, 0, 375, 40}));
        EXPECT_TRUE(driver.tapText("7"));
        EXPECT_EQ(input->text(), "7");
        EXPECT_TRUE(editor.resignFirstResponder());
        EXPECT_FALSE(ui::Keyboard::window());
        EXPECT_FALSE(keypad->superview());
        EXPECT_FALSE(bar->superview());
        seven->removeActions(ui::ControlEvent::TouchUpInside);
    }

    // Without an input view the system keyboard's panel stands in the keyboard's frame.
    field->inputView = nullptr;
    field->inputAccessoryView = nullptr;
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(ui::Keyboard::window());
    ASSERT_EQ(ui::Keyboard::window()->subviews().size(), 1U);
    EXPECT_EQ(ui::Keyboard::window()->subviews().front()->convertRect(ui::Keyboard::window()->subviews().front()->bounds(), nullptr),
              (ui::Rect{0, 0, 375, ui::Keyboard::StandardHeight}));
    // This frame is in screen coordinates, while the panel above was measured within the
    // keyboard's window; hence a different y for the same area.
    EXPECT_EQ(ui::Keyboard::frame(), (ui::Rect{0, 667 - ui::Keyboard::StandardHeight, 375, ui::Keyboard::StandardHeight}));
}

TEST_F(TextInputTest, ATapAtAPointOfTheScreenLandsOnTheKeyboardWhereItShowsAndOnTheAppAboveIt)
{
    auto screen = std::make_shared<ui::ViewController>();
    auto window = show(screen);
    auto field = std::make_shared<ui::TextField>(ui::Rect{0, 0, 200, 30});
    // A button of the app at the height where the keys stand in the keyboard's own window.
    auto behind = std::make_shared<ui::Button>(ui::Rect{0, 40, 375, 60});
    screen->view()->addSubview(field);
    screen->view()->addSubview(behind);
    auto keypad = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 216});
    auto seven = std::make_shared<ui::Button>(ui::Rect{0, 0, 375, 216});
    keypad->addSubview(seven);
    field->inputView = keypad;
    int keyTaps = 0;
    int appTaps = 0;
    seven->addAction(ui::ControlEvent::TouchUpInside, [&keyTaps](ui::Control&) { ++keyTaps; });
    behind->addAction(ui::ControlEvent::TouchUpInside, [&appTaps](ui::Control&) { ++appTaps; });
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_EQ(ui::Keyboard::window()->frame(), (ui::Rect{0, 667 - 216, 375, 216}));

    ui::Driver driver;
    // The point is at y = 567 on the screen. The keyboard's window begins at 451, so it falls 116
    // points down the key.
    EXPECT_TRUE(driver.tapAt({187, 667 - 100})) << "on a key";
    EXPECT_EQ(keyTaps, 1);
    EXPECT_EQ(appTaps, 0);
    // At y = 70 the app's button, from 40 to 100, is hit. Read in the keyboard's own coordinates
    // the same number would be on the key, so the tap has to be placed by screen position.
    EXPECT_TRUE(driver.tapAt({187, 70})) << "on the app's button, above the keyboard";
    EXPECT_EQ(appTaps, 1);
    EXPECT_EQ(keyTaps, 1);
    // Read top to bottom on the screen, the app's button comes before the key below it.
    std::vector<const ui::View*> buttons;
    // Sorting must use screen positions as well: the key is at 0 in its own window but at 451 on
    // the screen, below the button at 40.
    for (const auto& button : driver.visibleInReadingOrder([](const ui::View& view) { return dynamic_cast<const ui::Button*>(&view); }))
        buttons.push_back(button.get());
    EXPECT_EQ(buttons, (std::vector<const ui::View*>{behind.get(), seven.get()}));
    field->resignFirstResponder();
}

} // namespace
