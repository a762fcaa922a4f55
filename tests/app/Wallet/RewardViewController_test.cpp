// The amount sheet for tips and red envelopes: presets, the typed box and its rules, the checks on
// confirm, and where the card sits on each phone size.
#include "ViewControllers/RewardViewController/RewardViewController.h"

#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "app/AppTest.h"
#include "ui/Driver.h"
#include "ui/ProgressHUD.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace kvr::test {
namespace {

// Presents the amount sheet as a popup over an empty host and plays short scripts of taps and
// typing on it, then checks the amount handed over, the refusal message or the layout. open()
// makes a new sheet and records what its confirm block receives; run() works on the sheet opened
// last. The recorded id and amount stay empty until the block is called, which is how a refusal is
// told from a confirmation. open() does not clear them, so a test that compares several sheets has
// to do so itself.
class RewardSheetTest : public AppTest {
protected:
    std::shared_ptr<RewardViewController> open(const std::string& feedId = "feed-7")
    {
        host = std::make_shared<ui::ViewController>();
        window = show(host);
        sheet = RewardViewController::initWithFeedId(feedId);
        sheet->setConfirmButtonActionBlock([this](const std::string& id, const std::string& amount) {
            handedId = id;
            handedMoney = amount;
        });
        popup::presentPopupViewController(*host, sheet, true, nullptr);
        // Lets the presentation run before any step taps the sheet.
        advance(0.3);
        return sheet;
    }

    /// Runs a sequence of steps: "p<index>" taps a preset, "t<text>" types, "d" deletes one
    /// character, "a" selects the whole text, "c" confirms.
    void run(const std::string& steps)
    {
        std::istringstream words(steps);
        std::string step;
        ui::Driver driver;
        auto& field = *sheet->moneyText_200();
        while (words >> step) {
            switch (step[0]) {
            case 'p':
                // The number is the preset's position and not its amount: p2 is 10, p4 is 50 and
                // p5 is 99.
                driver.tap(*sheet->presetBox(static_cast<size_t>(std::stoi(step.substr(1)))));
                break;
            case 't':
                // Taps only when the box lacks focus, so that typing goes on from the cursor or
                // selection an earlier step left.
                if (!field.isFirstResponder())
                    driver.tap(field);
                driver.type(field, step.substr(1));
                break;
            case 'd':
                field.deleteBackward();
                break;
            case 'a':
                // The range counts UTF-16 units, so the length has to be measured in the same
                // units.
                field.setSelectedRange({0, ui::utf16::length(field.text())});
                break;
            case 'c':
                driver.tap(*sheet->confirmButton());
                break;
            }
            // Each step's queued work finishes before the next step, as a user would see it.
            runUntilIdle();
        }
    }

    // A disabled button is both untouchable and dimmed, so both properties are needed to call it
    // enabled.
    bool confirmEnabled() { return sheet->confirmButton()->isUserInteractionEnabled() && sheet->confirmButton()->alpha() == 1; }

    std::string hudText()
    {
        const auto hud = ui::ProgressHUD::forView(*sheet->view());
        return hud ? hud->labelText() : "";
    }

    std::shared_ptr<ui::ViewController> host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<RewardViewController> sheet;
    std::optional<std::string> handedId;
    std::optional<std::string> handedMoney;
};

TEST_F(RewardSheetTest, InputSequencesEndInTheAmountOrTheRightRefusal)
{
    struct Case {
        const char* steps;
        bool confirmEnabled;
        const char* handed;  // nullptr: the block was not called
        const char* hud;
        const char* field;
    };
    // With no input the preselected 1 is handed over. The limit of 2500 is inclusive, leading
    // zeros are passed on as typed, and a fifth digit is dropped, so 12345 gives 1234. Deleting
    // the last character disables the button, but deleting a whole selection leaves it enabled,
    // and confirming then is refused as zero.
    const Case cases[] = {
        {"c", true, "1", "", ""},
        {"p4 c", true, "50", "", ""},
        {"t2500 c", true, "2500", "", "2500"},
        {"t2501 c", true, nullptr, "打赏金额不得大于2500元", "2501"},
        {"t0 c", true, nullptr, "打赏金额需大于0元", "0"},
        {"t0050 c", true, "0050", "", "0050"},
        {"t12345 c", true, "1234", "", "1234"},
        {"t5 d", false, nullptr, "", ""},
        {"t123 a d", true, nullptr, "", ""},
        {"t123 a d c", true, nullptr, "打赏金额需大于0元", ""},
        {"t12a c", true, "12", "", "12"},  // a non-digit is refused
        {"t12 p2", true, nullptr, "", ""},
        {"t12 p2 c", true, "10", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        // The fixture lives through all cases, so an amount from the previous one would make a
        // refusal look like a confirmation.
        handedId.reset();
        handedMoney.reset();
        open();
        run(c.steps);
        EXPECT_EQ(confirmEnabled(), c.confirmEnabled);
        EXPECT_EQ(handedMoney.has_value(), c.handed != nullptr);
        if (c.handed) {
            EXPECT_EQ(*handedMoney, c.handed);
            EXPECT_EQ(*handedId, "feed-7");
        }
        EXPECT_EQ(hudText(), c.hud);
        EXPECT_EQ(sheet->moneyText_200()->text(), c.field);
        // The presets lie within the limits, so a refusal can only come from the typed box, and
        // money must still hold its marker.
        if (*c.hud)
            EXPECT_EQ(sheet->money, RewardViewController::kOtherMoney);
        EXPECT_TRUE(sheet->view()->superview()) << "the card never closes itself";
        // Gives a refusal message time to disappear before the next sheet opens.
        advance(2);
    }
}

TEST_F(RewardSheetTest, EditingClearsPresetsAndShowsTheUnitUntilAPresetIsTapped)
{
    open();
    EXPECT_EQ(sheet->money, "1");
    EXPECT_EQ(sheet->moneyView_1()->backgroundColor(), themeColor());
    // Once the user types, money holds a marker instead of an amount; the amount itself stays in
    // the box until confirm reads it.
    run("t37");
    EXPECT_EQ(sheet->money, RewardViewController::kOtherMoney);
    EXPECT_EQ(sheet->moneyView_1()->backgroundColor(), ui::Color::whiteColor());
    EXPECT_FALSE(sheet->unitLab()->isHidden());
    EXPECT_EQ(sheet->moneyView_200()->borderColor(), themeColor());
    // Tapping a preset undoes all of the typing state: text, focus, unit and border.
    run("p5");
    EXPECT_TRUE(sheet->unitLab()->isHidden());
    EXPECT_EQ(sheet->moneyText_200()->text(), "");
    EXPECT_FALSE(sheet->moneyText_200()->isFirstResponder());
    EXPECT_EQ(sheet->moneyView_99()->backgroundColor(), themeColor());
    EXPECT_EQ(sheet->moneyLabel_99()->textColor(), ui::Color::whiteColor());
    EXPECT_EQ(sheet->moneyView_200()->borderColor(), ui::Color::clearColor());
    EXPECT_EQ(sheet->money, "99");
}

TEST_F(RewardSheetTest, TheChatMarkerSpeaksOfARedEnvelope)
{
    // The marker takes the place of the feed id. It changes the wording and is still handed to the
    // confirm block unchanged, so the receiver can tell the two uses apart.
    open(RewardViewController::kChatMarker);
    EXPECT_EQ(sheet->titleLabel()->text(), localizedString("Envelope Money"));
    EXPECT_EQ(sheet->moneyText_200()->placeholder(), "手动输入红包金额");
    run("c");
    EXPECT_EQ(handedId, RewardViewController::kChatMarker);
    open("f1");
    EXPECT_EQ(sheet->titleLabel()->text(), localizedString("Reward Money"));
    EXPECT_EQ(sheet->moneyText_200()->placeholder(), "手动输入打赏金额");
}

TEST_F(RewardSheetTest, PresetWidthAndCardTopFollowTheScreenSize)
{
    struct Case {
        ui::Size size;
        double scale;
        double presetWidth;
        double top;
    };
    // The preset width depends on both size and scale: at 375 points wide it is 375 / 320 * 65 =
    // 76.171875 at scale 2 but 89.3 at scale 3. The unlisted 400 by 700 screen falls back to 58.
    // The top is a fifth of the height plus 4 on the two 320-wide screens and plus 44 on the
    // others, for example 667 / 5 + 44 = 177.4.
    const Case cases[] = {
        {{320, 480}, 2, 58, 480.0 / 5 - 60 + 64},
        {{320, 568}, 2, 58, 568.0 / 5 - 60 + 64},
        {{375, 667}, 2, 375.0 / 320 * 65, 667.0 / 5 - 20 + 64},
        {{375, 667}, 3, 89.3, 667.0 / 5 - 20 + 64},
        {{414, 736}, 3, 89.3, 736.0 / 5 - 20 + 64},
        {{400, 700}, 2, 58, 700.0 / 5 - 20 + 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.height << "@" << c.scale);
        ui::Screen::main().set(c.size, c.scale);
        open();
        // The frames are compared at rest, after any movement of the presentation.
        advance(1);
        EXPECT_DOUBLE_EQ(sheet->moneyView_99()->frame().width(), c.presetWidth);
        EXPECT_DOUBLE_EQ(sheet->view()->frame().y(), c.top);
        EXPECT_DOUBLE_EQ(sheet->view()->frame().x(), RewardViewController::kCardSideInset);
        EXPECT_DOUBLE_EQ(sheet->view()->frame().height(), RewardViewController::kCardHeight);
        // The second preset follows an 8-point margin, the first preset and an 8-point gap, so at
        // a width of 58 it starts at 74.
        EXPECT_DOUBLE_EQ(sheet->moneyView_5()->frame().x(), 8 + c.presetWidth + 8);
    }
}

TEST_F(RewardSheetTest, TheUpperLimitMessageShowsForOneSecondOnASmallScreen)
{
    ui::Screen::main().set({320, 568}, 2);
    open();
    run("t3000 c");
    const auto hud = ui::ProgressHUD::forView(*sheet->view());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "打赏金额不得大于2500元");
    // Half a second beyond the message's own second, so the check does not fall on the very moment
    // it goes.
    advance(1.5);
    EXPECT_FALSE(ui::ProgressHUD::forView(*sheet->view()));
}

} // namespace
} // namespace kvr::test
