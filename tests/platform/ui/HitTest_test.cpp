/*
 * Checks that the driver refuses what a finger could not do, gives the reason in refusal(), and
 * succeeds once the obstacle is gone. The fixture pushes a PayScreen over the first screen of the
 * second tab, and its buttons count their taps. Tests put keyboards, alerts, HUDs or guides in the
 * way, let the layout settle, act, and compare the exact wording of the refusal. The same screen
 * serves to check typing, going back, finding views by name and answering stacked questions.
 */
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Driver.h"
#include "ui/ImageView.h"
#include "ui/Keyboard.h"
#include "ui/KeyboardLayout.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/ScrollView.h"
#include "ui/SystemQuestion.h"
#include "ui/TabBarController.h"
#include "ui/TextField.h"

#include "support/UiTest.h"

#include <functional>

namespace {

// A pay screen as the wallet's is: an amount field whose keyboard is a keypad of the app's own, a
// pay button near the foot of the screen (under the keypad while it shows), and a caption under an
// icon button, pushed over a tab's first screen.
class PayScreen : public ui::ViewController {
public:
    std::shared_ptr<ui::TextField> amount = std::make_shared<ui::TextField>(ui::Rect{15, 80, 345, 40});
    std::shared_ptr<ui::Button> pay = std::make_shared<ui::Button>(ui::Rect{15, 560, 345, 44});
    std::shared_ptr<ui::Button> icon = std::make_shared<ui::Button>(ui::Rect{40, 200, 60, 60});
    std::shared_ptr<ui::Label> caption = std::make_shared<ui::Label>(ui::Rect{35, 262, 70, 20});
    // It is 238 points high, so at the foot of a 667 point screen it begins at 429 and covers the
    // pay button, which spans 560 to 604.
    std::shared_ptr<ui::View> keypad = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 238});
    std::string typed;
    int pays = 0;
    int iconTaps = 0;

    void viewDidLoad() override
    {
        view()->setBackgroundColor(ui::Color::whiteColor());
        // Makes the keypad appear in place of a system keyboard while the field is being edited.
        // Its keys write to typed and not to the field's text.
        amount->inputView = keypad;
        keypad->setBackgroundColor(ui::Color::rgb(240, 240, 240));
        for (int digit = 0; digit < 10; ++digit) {
            // Two rows of five keys, each 75 wide, fill the 375 points. Digit 7 falls in column 2
            // of row 1, at x 150 and y 60.
            auto key = std::make_shared<ui::Button>(ui::Rect{(digit % 5) * 75.0, (digit / 5) * 60.0, 75, 60});
            key->setTitle(std::to_string(digit));
            key->addAction(ui::ControlEvent::TouchUpInside, [this, digit](ui::Control&) { typed += std::to_string(digit); });
            keypad->addSubview(key);
        }
        pay->setTitle("支付 100.00元");
        pay->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { ++pays; });
        icon->setImage(ui::Image::filled(ui::Color::rgb(255, 120, 0), {60, 60}));
        icon->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { ++iconTaps; });
        caption->setText("群设置");
        // The keypad is left out of this list because it is shown as the field's input view and
        // not as part of the screen.
        for (const auto& shown : std::vector<std::shared_ptr<ui::View>>{amount, pay, icon, caption})
            view()->addSubview(shown);
    }
};

class HitTestTest : public kvr::test::UiTest {
protected:
    // The tab is selected before the push, so the pay screen goes onto the stack that is on show.
    // The final runUntilIdle() gives each test a screen that is already laid out.
    void SetUp() override
    {
        UiTest::SetUp();
        first = std::make_shared<ui::ViewController>();
        first->setTitle("钱包");
        navigation = std::make_shared<ui::NavigationController>(first);
        navigation->tabBarItem().setTitle("我");
        other = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        other->tabBarItem().setTitle("首页");
        tabs = std::make_shared<ui::TabBarController>();
        tabs->setViewControllers({other, navigation});
        window = show(tabs);
        driver.selectTab(1);
        screen = std::make_shared<PayScreen>();
        screen->hidesBottomBarWhenPushed = true;
        navigation->pushViewController(screen, false);
        runUntilIdle();
    }

    ui::Driver driver;
    std::shared_ptr<ui::ViewController> first;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::NavigationController> other;
    std::shared_ptr<ui::TabBarController> tabs;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<PayScreen> screen;
};

TEST_F(HitTestTest, ACoveredHiddenDisabledOrFarControlIsRefusedWithItsReasonAndReachedOnceUncovered)
{
    auto& pay = *screen->pay;
    // Declared outside the table because the lambdas capture by reference: what one row's cover
    // step creates, its uncover step or the driver takes away again.
    std::shared_ptr<ui::AlertView> alert;
    std::shared_ptr<ui::ProgressHUD> hud;
    // A guide laid over the whole window, dimming all but a hole, as a first visit's guide is.
    auto guide = std::make_shared<ui::ImageView>(window->bounds());
    guide->setUserInteractionEnabled(true);
    guide->setAccessibilityLabel("guide");
    guide->addSubview(std::make_shared<ui::ImageView>(ui::Image::filled(ui::Color::white(0, 0.3), window->bounds().size)));
    // A list that holds the button below its visible part.
    auto list = std::make_shared<ui::ScrollView>(ui::Rect{0, 64, 375, 400});
    list->setContentSize({375, 1200});
    // Each row puts one obstacle in place, names the expected refusal and removes the obstacle.
    // The rows run in order on one screen, so each must leave the button tappable for the next.
    // The off-screen row moves the button into the list for good, and the hidden and disabled rows
    // then run with it there.
    const struct {
        const char* what;
        std::function<void()> cover;
        std::function<void()> uncover;
        std::string refusal;
    } cases[] = {
        {"the keypad", [&] { screen->amount->becomeFirstResponder(); }, [&] { screen->amount->resignFirstResponder(); },
         "the keyboard covers the Button \"支付 100.00元\""},
        {"an alert",
         [&] {
             alert = std::make_shared<ui::AlertView>("提示", "", std::weak_ptr<ui::AlertViewDelegate>(), "知道了", std::vector<std::string>{});
             alert->show();
         },
         [&] { driver.pressAlertButton(0); }, "an alert covers the Button \"支付 100.00元\""},
        {"a HUD", [&] { hud = ui::ProgressHUD::showAddedTo(*screen->view(), false); }, [&] { hud->hide(false); },
         "a HUD covers the Button \"支付 100.00元\""},
        {"an overlay", [&] { window->addSubview(guide); }, [&] { guide->removeFromSuperview(); },
         "the ImageView {guide} covers the Button \"支付 100.00元\""},
        {"off the screen",
         [&] {
             screen->view()->addSubview(list);
             list->addSubview(screen->pay);
             // The list shows 400 points, so a button at 1100 is out of sight until the offset of
             // 800 brings it to 300 inside the list.
             pay.setFrame({15, 1100, 345, 44});
         },
         [&] { list->setContentOffset({0, 800}); }, "the Button \"支付 100.00元\" lies outside the screen; scroll to reach it"},
        {"hidden", [&] { pay.setHidden(true); }, [&] { pay.setHidden(false); }, "the Button \"支付 100.00元\" is hidden"},
        {"disabled", [&] { pay.setEnabled(false); }, [&] { pay.setEnabled(true); }, "the Button \"支付 100.00元\" is disabled"},
    };
    for (const auto& test : cases) {
        // Started afresh for every row, so the counts of 0 and then 1 belong to this obstacle
        // alone.
        screen->pays = 0;
        test.cover();
        runUntilIdle();
        EXPECT_FALSE(driver.tap(pay)) << test.what;
        EXPECT_EQ(driver.refusal(), test.refusal) << test.what;
        EXPECT_FALSE(driver.pressDown(pay)) << test.what;
        EXPECT_EQ(screen->pays, 0) << test.what;
        test.uncover();
        runUntilIdle();
        EXPECT_TRUE(driver.tap(pay)) << test.what << ": " << driver.refusal();
        EXPECT_EQ(screen->pays, 1) << test.what;
    }
}

TEST_F(HitTestTest, TheAppsKeypadIsTypedOnByItsKeysAndASystemPadTypesOnlyWhatItsKeysShow)
{
    EXPECT_TRUE(driver.type(*screen->amount, "50"));
    EXPECT_EQ(screen->typed, "50") << "each digit is a tap of its key";
    EXPECT_FALSE(driver.type(*screen->amount, "5元"));
    EXPECT_EQ(driver.refusal(), "the View has no key \"元\"");
    // Typing leaves the keypad up, which is why the pay button is now covered without any further
    // step.
    EXPECT_FALSE(driver.tapText("支付 100.00元"));
    EXPECT_EQ(driver.refusal(), "the keyboard covers the Button \"支付 100.00元\"");
    EXPECT_NE(driver.outline().find("keyboard: keypad  (in front)\n- Button \"0\"\n"), std::string::npos) << driver.outline();

    // A phone field's number pad: digits, no letters; the letter keyboard takes any text.
    screen->amount->inputView = nullptr;
    // Ends editing with the app's keypad, so the next type() starts over and brings up the system
    // pad chosen on the next line.
    screen->amount->resignFirstResponder();
    screen->amount->keyboardType = ui::KeyboardType::NumberPad;
    EXPECT_FALSE(driver.type(*screen->amount, "138abc"));
    EXPECT_EQ(driver.refusal(), "the number pad has no key \"a\"");
    EXPECT_EQ(screen->amount->text(), "138") << "typing stops at the first character without a key";
    EXPECT_EQ(ui::Keyboard::systemKeyboardType(), ui::KeyboardType::NumberPad);
    EXPECT_NE(driver.outline().find("keyboard: number pad  (in front)\n"), std::string::npos) << driver.outline();
    // Typing goes on after the "138" that was kept: 138 followed by 00138000 gives the full
    // number.
    EXPECT_TRUE(driver.type(*screen->amount, "00138000"));
    EXPECT_EQ(screen->amount->text(), "13800138000");

    // Every character in typed must have a key and refused must not. A null refused marks the
    // keyboard that takes any text, which is checked with a Chinese character instead.
    const struct {
        ui::KeyboardType type;
        const char* typed;
        const char* refused;
    } keyboards[] = {
        {ui::KeyboardType::DecimalPad, "12.50", "-"},
        {ui::KeyboardType::PhonePad, "+86*#", "."},
        {ui::KeyboardType::ASCIICapable, "Pass word!", "码"},
        {ui::KeyboardType::Default, "大神 ok", nullptr},
    };
    for (const auto& keyboard : keyboards) {
        for (const char* at = keyboard.typed; *at; ++at) {
            // Walks bytes, so only ASCII is tested one at a time. A single byte of a longer UTF-8
            // character is no character, and for "大神 ok" just the blank and the two letters are
            // checked.
            if (static_cast<unsigned char>(*at) < 0x80)
                EXPECT_TRUE(ui::KeyboardLayout::typesCharacter(keyboard.type, std::string(1, *at))) << *at;
        }
        if (keyboard.refused)
            EXPECT_FALSE(ui::KeyboardLayout::typesCharacter(keyboard.type, keyboard.refused)) << keyboard.refused;
        else
            EXPECT_TRUE(ui::KeyboardLayout::typesCharacter(keyboard.type, "大"));
    }
    // The keys drawn carry their characters: the pad's digits, the letter keyboard's letters.
    std::string faces;
    for (const auto& row : ui::KeyboardLayout::rows(ui::KeyboardType::NumberPad)) {
        for (const auto& key : row)
            faces += key.face;
    }
    EXPECT_EQ(faces, "1234567890⌫");
    EXPECT_EQ(ui::KeyboardLayout::rows(ui::KeyboardType::Default).front().front().face, "q");
}

TEST_F(HitTestTest, BackPressesTheVisibleBackItemOrSwipesFromTheEdgeAndNeverLeavesATabsFirstScreen)
{
    // Under a guide over the whole window the back button is out of reach, and so is the edge.
    auto guide = std::make_shared<ui::ImageView>(window->bounds());
    guide->setUserInteractionEnabled(true);
    guide->setAccessibilityLabel("message settings guide");
    guide->addSubview(std::make_shared<ui::ImageView>(ui::Image::filled(ui::Color::white(0, 0.3), window->bounds().size)));
    window->addSubview(guide);
    runUntilIdle();
    EXPECT_FALSE(driver.goBack());
    // The back button carries the title of the screen below, which is why the refusal names "钱包".
    EXPECT_EQ(driver.refusal(), "the ImageView {message settings guide} covers the Button \"钱包\"");
    EXPECT_EQ(ui::currentViewController(), screen.get());
    guide->removeFromSuperview();

    // With the bar hidden (a list scrolled up hides it) the finger drags from the left edge.
    navigation->setNavigationBarHidden(true, false);
    runUntilIdle();
    EXPECT_TRUE(driver.goBack()) << driver.refusal();
    // The swipe's pop is finished only after its animation, so the clock is moved past it before
    // the current screen is read.
    advance(ui::NavigationController::kPopCompletionDuration);
    runUntilIdle();
    EXPECT_EQ(ui::currentViewController(), first.get());
    navigation->setNavigationBarHidden(false, false);

    // A tab's first screen has nothing to go back to: the tab bar stays with both stacks.
    const auto presentingTabs = std::make_shared<ui::ViewController>();
    window->setRootViewController(presentingTabs);
    // The tabs are now presented over another controller. Going back must not fall through to
    // closing them, which the check of presentedViewController() below confirms.
    presentingTabs->presentViewController(tabs, false);
    // Pushing and popping once leaves a stack that has been deeper but is at its first screen
    // again.
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    navigation->popViewController(false);
    runUntilIdle();
    EXPECT_FALSE(driver.goBack());
    EXPECT_EQ(driver.refusal(), "nothing to go back from on the ViewController");
    EXPECT_EQ(presentingTabs->presentedViewController(), tabs.get());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(ui::currentViewController(), first.get());
}

TEST_F(HitTestTest, NamesAreReadAsAPersonReadsThemAndTheOneInReachIsTaken)
{
    // The caption under an icon passes its tap to the icon.
    EXPECT_TRUE(driver.tapText("群设置"));
    // The caption begins at 262 and the icon ends at 260, so the finger's position alone would not
    // hit the icon. The driver has to pass the tap on.
    EXPECT_EQ(screen->iconTaps, 1);

    // A text with blanks around it reads without them.
    screen->pay->setTitle(" 支付 100.00元 ");
    EXPECT_TRUE(driver.tapText("支付 100.00元"));
    EXPECT_EQ(screen->pays, 1);

    // Of two keys of one name on the pages of a pager, the one on the page on show is taken.
    auto pager = std::make_shared<ui::ScrollView>(ui::Rect{0, 300, 375, 200});
    pager->setContentSize({750, 200});
    int shownPage = -1;
    for (int page = 0; page < 2; ++page) {
        // The two keys sit at x 300 and 675 in the content. With the offset at 375 the second
        // appears at 300, and the first lies at -75, out of sight.
        auto backspace = std::make_shared<ui::Button>(ui::Rect{page * 375.0 + 300, 150, 40, 40});
        backspace->setAccessibilityLabel("EmojiBackspace");
        backspace->addAction(ui::ControlEvent::TouchUpInside, [&shownPage, page](ui::Control&) { shownPage = page; });
        pager->addSubview(backspace);
    }
    screen->view()->addSubview(pager);
    pager->setContentOffset({375, 0});
    runUntilIdle();
    EXPECT_TRUE(driver.tapAccessibilityLabel("EmojiBackspace"));
    EXPECT_EQ(shownPage, 1);
}

TEST_F(HitTestTest, TheOutlineListsTheFrontQuestionFirstAndAlertAnswersIt)
{
    // Optionals keep three cases apart: no answer yet, refused and allowed.
    std::optional<bool> photos;
    std::optional<bool> location;
    ui::askSystemQuestion(ui::PrivacyService::Photos, [&photos](bool allowed) { photos = allowed; });
    // Asked second, so it goes in front of the photos question, which waits behind until this one
    // is answered.
    ui::askSystemQuestion(ui::PrivacyService::Location, [&location](bool allowed) { location = allowed; });
    const auto outline = driver.outline();
    const auto front = outline.find("alert: \"允许“Kestrova”在您使用该应用时访问您的位置吗？\" [0 不允许] [1 允许]  (in front)\n");
    const auto behind = outline.find("alert: \"“Kestrova”想访问您的照片\" [0 不允许] [1 好]\n");
    const auto screenLine = outline.find("screen: PayScreen");
    // Position 0 means the front question opens the outline; the two checks after it put the
    // waiting question next and the screen last.
    EXPECT_EQ(front, 0u) << outline;
    EXPECT_LT(front, behind) << outline;
    EXPECT_LT(behind, screenLine) << outline;

    EXPECT_FALSE(driver.pressAlertButton("好")) << "the photos question is behind";
    EXPECT_TRUE(driver.pressAlertButton("允许"));
    EXPECT_EQ(location, true);
    // Tests that no answer has arrived, not that the answer was no.
    EXPECT_FALSE(photos);
    // With the front question gone this one is in reach. The leading blank in the name is ignored
    // when titles are matched.
    EXPECT_TRUE(driver.pressAlertButton(" 好"));
    EXPECT_EQ(photos, true);
}

} // namespace
