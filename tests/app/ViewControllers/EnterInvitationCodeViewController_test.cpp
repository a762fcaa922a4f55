/*
 * Runs the invitation code form on a real navigation stack and checks what Save does with the
 * typed text. Each test pushes a form over a plain root, sets the field's text and triggers the
 * bar button. The outcome is read from two places: `codes`, filled by the form's done block, and
 * the top of the stack, which is the root again once the form has closed. Layout is checked
 * separately, without saving.
 */
#include "ViewControllers/EnterInvitationCodeViewController/EnterInvitationCodeViewController.h"

#include "app/AppTest.h"

#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

namespace kvr::test {
namespace {

// Repeats `piece`, which may be several bytes long, so a code can be built from whole characters.
std::string invitationCodeOf(const std::string& piece, size_t times)
{
    std::string text;
    for (size_t index = 0; index < times; ++index)
        text += piece;
    return text;
}

class EnterInvitationCodeTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        root = std::make_shared<ui::ViewController>();
        navigation = std::make_shared<ui::NavigationController>(root);
        window = show(navigation);
    }

    // Without the block the form has nobody to pass its code to. The block is set before the push,
    // and every call is recorded in `codes`.
    std::shared_ptr<EnterInvitationCodeViewController> push(bool withBlock = true)
    {
        auto form = std::make_shared<EnterInvitationCodeViewController>();
        if (withBlock)
            form->setDone([this](const std::string& code) { codes.push_back(code); });
        navigation->pushViewController(form, false);
        runUntilIdle();
        return form;
    }

    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::vector<std::string> codes;
};

TEST_F(EnterInvitationCodeTest, TheFormIsABandWithAFieldUnderTheBar)
{
    const auto form = push();
    EXPECT_EQ(form->title(), "邀请码");
    EXPECT_EQ(form->navigationItem().rightBarButtonItem()->title(), "保存");
    // The band runs from -1 to 376, one point past each side of a 375-point screen, so its side
    // borders fall outside the view.
    EXPECT_EQ(form->topView()->frame(), (ui::Rect{-1, 74, 377, 40}));
    EXPECT_EQ(form->topView()->borderWidth(), 0.5);
    // Converted to the page's coordinates, so the numbers include the band's own offset: 15 points
    // are left on each side, and the field starts 10 points below the band's top.
    const ui::Rect field = form->textField()->convertRect(form->textField()->bounds(), form->view().get());
    EXPECT_EQ(field.x(), 15);
    EXPECT_EQ(field.maxX(), 360);
    EXPECT_EQ(field.y(), 84);
    EXPECT_EQ(form->textField()->placeholder(), "请输入大神邀请码");
    EXPECT_EQ(form->textField()->clearButtonMode, ui::TextFieldViewMode::Always);
}

// An emoji outside the basic plane takes two UTF-16 units, and so does \"e\" with a combining
// accent. Ten of either make 20 and pass; eleven make 22 and fail, though a reader sees only
// eleven characters. Three spaces pass because the code is not trimmed.
TEST_F(EnterInvitationCodeTest, SaveCountsUtf16UnitsAgainstTheLimitOfTwenty)
{
    struct Case {
        std::string code;
        bool accepted;
    };
    const Case cases[] = {
        {invitationCodeOf("A", 20), true},       {invitationCodeOf("A", 21), false},       {invitationCodeOf("😀", 10), true},
        {invitationCodeOf("😀", 11), false},     {invitationCodeOf("e\u0301", 10), true}, {invitationCodeOf("e\u0301", 11), false},
        {"   ", true},
    };
    for (const auto& [code, accepted] : cases) {
        SCOPED_TRACE(code);
        // Earlier turns may have left an accepted code here.
        codes.clear();
        const auto form = push();
        form->textField()->setText(code);
        form->navigationItem().rightBarButtonItem()->trigger();
        runUntilIdle();
        if (accepted) {
            EXPECT_EQ(codes, std::vector<std::string>{code}) << "passed on exactly as typed";
            EXPECT_EQ(navigation->topViewController(), root);
        } else {
            EXPECT_TRUE(codes.empty());
            EXPECT_EQ(navigation->topViewController(), form);
            EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"邀请码不合法"});
            EXPECT_EQ(form->textField()->text(), code);
            advance(1);
            EXPECT_TRUE(hudTexts(*form->view()).empty()) << "the HUD hides after half a second";
            // A refused form stays open, so it is removed by hand and the next turn starts from
            // the root.
            navigation->popViewController(false);
        }
    }
}

// An empty field closes the form without calling the block, and a form without a block closes even
// with text in it.
TEST_F(EnterInvitationCodeTest, AnEmptyFieldOrNoBlockJustClosesTheScreen)
{
    push()->navigationItem().rightBarButtonItem()->trigger();
    runUntilIdle();
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(navigation->topViewController(), root);

    const auto alone = push(false);
    alone->textField()->setText("KV2024");
    alone->navigationItem().rightBarButtonItem()->trigger();
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), root);
}

} // namespace
} // namespace kvr::test
