// The group description editor on the virtual clock: its box, the blank refusal, the untrimmed
// hand-back after the pop, and each way back with and without a change.
#include "ViewControllers/EditGroupDescriptionViewController/EditGroupDescriptionViewController.h"

#include "app/AppTest.h"

#include "Resources/LocalizedString.h"

#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Drives the description editor through a real navigation stack and checks what the user sees and
// what the `done` callback receives. `open` builds a new opener, stack, window and editor and
// settles the push; a test then types through `retype`, leaves through `submit` or `back`, and
// reads the results from the shared members. Since `handedBack` outlives an `open`, the tests that
// loop over cases clear it first. Text goes straight into the text view, while the two ways out
// are taps found by localized text or label.
class EditGroupDescriptionViewControllerTest : public AppTest {
protected:
    void TearDown() override
    {
        // Without this the window would stay until the fixture is destroyed, which is after the
        // base teardown has run.
        window.reset();
        AppTest::TearDown();
    }

    /// The editor opened with `description` over a plain screen; `done` records what it receives.
    EditGroupDescriptionViewController& open(std::optional<std::string> description)
    {
        opener = std::make_shared<ui::ViewController>();
        navigation = std::make_shared<ui::NavigationController>(opener);
        window = show(navigation);
        editor = std::make_shared<EditGroupDescriptionViewController>(std::move(description));
        // Besides the text, this notes which screen is on top at the moment of the call. That is
        // the only point where popping first and handing back afterwards can be told from the
        // reverse order.
        editor->done = [this](const std::string& text) {
            handedBack.push_back(text);
            openerOnTopWhenDone = navigation->topViewController() == opener;
        };
        navigation->pushViewController(editor, true);
        driver.settle();
        return *editor;
    }

    void retype(const std::string& text) { editor->textView()->setText(text); }

    void submit() { driver.tapText(localizedString("Submit")); }
    void back() { driver.tapAccessibilityLabel(localizedString("Back")); }
    bool editorShown() const { return navigation->topViewController() == editor; }

    std::shared_ptr<ui::ViewController> opener;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<EditGroupDescriptionViewController> editor;
    std::vector<std::string> handedBack;
    bool openerOnTopWhenDone = false;
    ui::Driver driver;
};

TEST_F(EditGroupDescriptionViewControllerTest, ShowsTheDescriptionInAFocusedBoxUnderTheBar)
{
    auto& screen = open("周末台球");
    EXPECT_EQ(screen.title(), localizedString("Group Description"));
    EXPECT_EQ(screen.contentView()->frame(), (ui::Rect{0, screen.topLayoutGuideLength() + 10, 375, 140}));
    EXPECT_EQ(screen.textView()->frame(), (ui::Rect{0, 0, 375, 140}));
    EXPECT_EQ(screen.textView()->textContainerInset, (ui::EdgeInsets{12, 14, 12, 12}));
    EXPECT_EQ(screen.textView()->font().pointSize, 14);
    EXPECT_EQ(screen.textView()->text(), "周末台球");
    EXPECT_TRUE(screen.textView()->isFirstResponder());
}

TEST_F(EditGroupDescriptionViewControllerTest, SubmitRefusesABlankTextAndHandsBackTheTextAsTyped)
{
    struct Case {
        std::string typed;
        bool accepted;
    };
    // Spaces, tabs and newlines alone count as blank, but around real text they are kept: the
    // third case must come back with both leading spaces and its newline. The last one shows that
    // 5000 characters are neither cut nor refused.
    const Case cases[] = {{"", false}, {" \n\t \n", false}, {"  周末\n", true}, {std::string(5000, 'x'), true}};
    for (const auto& c : cases) {
        // Eight characters at most, so that a failure in the long case doesn't print all 5000.
        SCOPED_TRACE(c.typed.substr(0, 8));
        handedBack.clear();
        open("旧的介绍");
        retype(c.typed);
        submit();
        if (c.accepted) {
            EXPECT_EQ(handedBack, std::vector<std::string>{c.typed});
            EXPECT_TRUE(openerOnTopWhenDone) << "the editor pops before it hands the text back";
        } else {
            EXPECT_TRUE(handedBack.empty());
            EXPECT_TRUE(editorShown());
            EXPECT_EQ(hudTexts(*editor->view()), std::vector<std::string>{localizedString("Please Input Group Description")});
            // Half a second on the virtual clock is enough for the refusal's HUD to go by itself,
            // with the editor still open.
            advance(0.5);
            EXPECT_TRUE(hudTexts(*editor->view()).empty());
        }
    }
}

TEST_F(EditGroupDescriptionViewControllerTest, BackAsksToSaveOnlyAfterAChange)
{
    struct Case {
        const char* name;
        std::optional<std::string> opened;
        std::optional<std::string> typed; // nothing: left as opened
        long alertButton;                 // -1: no alert expected
        bool popped;
        std::vector<std::string> handedBack;
        bool refused;
    };
    // Button 0 leaves without handing anything back, button 1 saves. Saving goes through the same
    // blank check as Submit, so " " over "abc" raises the alert, is then refused and keeps the
    // editor on screen.
    const Case cases[] = {
        {"unchanged", "abc", std::nullopt, -1, true, {}, false},
        {"changed, cancel", "abc", "abcd", 0, true, {}, false},
        {"changed, save", "abc", "abcd", 1, true, {"abcd"}, false},
        {"changed to blank, save", "abc", " ", 1, false, {}, true},
        // A group without a description is no change while the box stays empty.
        {"missing, untouched", std::nullopt, std::nullopt, -1, true, {}, false},
        {"missing, typed", std::nullopt, "新", 1, true, {"新"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        handedBack.clear();
        open(c.opened);
        if (c.typed)
            retype(*c.typed);
        back();
        if (c.alertButton < 0) {
            EXPECT_TRUE(alerts().empty());
        } else {
            EXPECT_EQ(alerts(), std::vector<std::string>{"提示|是否保存设置"});
            driver.pressAlertButton(c.alertButton);
        }
        driver.settle();
        EXPECT_EQ(!editorShown(), c.popped);
        EXPECT_EQ(handedBack, c.handedBack);
        // Settling finishes the pop but leaves a HUD up, so a refusal can still be seen here; the
        // advance that follows clears it before the next case.
        EXPECT_EQ(hudTexts(*editor->view()).empty(), !c.refused);
        advance(0.5);
    }
}

} // namespace
} // namespace kvr::test
