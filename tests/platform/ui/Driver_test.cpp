/*
 * Plays a user on a small order-list app through ui::Driver, then checks both the bool the driver
 * returns and what the app's own handlers recorded. The fixture shows two tabs with the second
 * selected, where an OrdersScreen is the root of a navigation stack. A test that needs other views
 * adds them to that screen, its window or its tab bar, usually calls runUntilIdle() so they are
 * laid out, and then acts. Handlers report through counters on the screen or through locals
 * captured by reference, so a driver call that claims success without reaching the app shows up as
 * a wrong count.
 */
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Driver.h"
#include "ui/GestureRecognizer.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"
#include "ui/Renderer.h"
#include "ui/TabBarController.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

#include "foundation/Files.h"

#include "support/LogCapture.h"
#include "support/UiTest.h"

namespace {

// A small list screen: a search field, a table of orders with pull-to-refresh, a filter button
// that asks in an alert, and rows that open a detail screen.
class OrdersScreen : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // The row count and the cell texts are both read from here, so row n shows element n. The
    // tests look the rows up by these exact strings.
    std::vector<std::string> orders{"订单 1001", "订单 1002"};
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::TextField> search;
    int refreshes = 0;
    // Index of the alert button last pressed. Button indexes start at 0 with the cancel button, so
    // -1 means that no answer has come yet.
    long filter = -1;
    int shakes = 0;

    // The table needs shared_from_this(), which works only once a shared_ptr owns the screen, so
    // this wiring could not move to the constructor.
    void viewDidLoad() override
    {
        setTitle("我的订单");
        view()->setBackgroundColor(ui::Color::whiteColor());
        search = std::make_shared<ui::TextField>(ui::Rect{15, 70, 345, 30});
        search->setPlaceholder("搜索");
        view()->addSubview(search);
        table = std::make_shared<ui::TableView>(ui::Rect{0, 110, 375, 400});
        // shared_from_this() yields a pointer to the base controller. It is cast back to
        // OrdersScreen so that it can convert to the data source and delegate interfaces.
        table->setDataSource(std::static_pointer_cast<OrdersScreen>(shared_from_this()));
        table->setDelegate(std::static_pointer_cast<OrdersScreen>(shared_from_this()));
        table->registerCellClass<ui::TableViewCell>("order");
        // The screen owns the table, whose header keeps the closure below. A strong capture would
        // close that circle and the screen would never be freed.
        std::weak_ptr<ViewController> weak = weak_from_this();
        table->setRefreshHeader(ui::RefreshControl::header([weak] {
            if (auto self = std::static_pointer_cast<OrdersScreen>(weak.lock())) {
                ++self->refreshes;
                // Ends the refresh inside the handler, so one pull counts one refresh and leaves
                // the header ready for another.
                self->table->refreshHeader()->endRefreshing();
            }
        }));
        view()->addSubview(table);
        navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle("筛选", [weak](ui::BarButtonItem&) {
            auto self = std::static_pointer_cast<OrdersScreen>(weak.lock());
            // The delegate is an empty weak_ptr because the answer comes through the block
            // instead. Cancel is button 0 and the listed titles follow, so "未完成" arrives as index
            // 2.
            auto alert = std::make_shared<ui::AlertView>("筛选", "", std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                         std::vector<std::string>{"全部", "未完成"});
            alert->showWithBlock([weak](long index) {
                if (auto screen = std::static_pointer_cast<OrdersScreen>(weak.lock()))
                    screen->filter = index;
            });
        }));
    }
    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(orders.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView, ui::IndexPath path) override
    {
        // The identifier has to match the one registered in viewDidLoad(). A dequeued cell may
        // have shown another row before, so its text is set every time.
        auto cell = tableView.dequeueReusableCell("order", path);
        cell->textLabel()->setText(orders[static_cast<size_t>(path.row)]);
        return cell;
    }
    void motionBegan(ui::MotionType) override { ++shakes; }
    void didSelectRow(ui::TableView& tableView, ui::IndexPath path) override
    {
        // Clears the selection before leaving, so the row is not still selected when the detail
        // screen is popped.
        tableView.deselectRow(path, true);
        auto detail = std::make_shared<ui::ViewController>();
        detail->setTitle(orders[static_cast<size_t>(path.row)]);
        // DrivesTheScreenLikeAPerson depends on this: it expects the tab bar to be gone once a row
        // has opened its detail screen.
        detail->hidesBottomBarWhenPushed = true;
        navigationController()->pushViewController(detail, true);
    }
};

class DriverTest : public kvr::test::UiTest {
protected:
    // The order given to setViewControllers() fixes the indexes the tests use: 0 is the home stack
    // and 1 the orders stack. The orders tab is selected last, after the window is shown, so each
    // test body starts on the list.
    void SetUp() override
    {
        UiTest::SetUp();
        screen = std::make_shared<OrdersScreen>();
        home = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        home->tabBarItem().setTitle("首页");
        navigation = std::make_shared<ui::NavigationController>(screen);
        navigation->tabBarItem().setTitle("我");
        navigation->tabBarItem().setBadgeValue("3");
        tabs = std::make_shared<ui::TabBarController>();
        tabs->setViewControllers({home, navigation});
        window = show(tabs);
        EXPECT_TRUE(driver.selectTab(1));
    }

    ui::Driver driver;
    std::shared_ptr<OrdersScreen> screen;
    std::shared_ptr<ui::NavigationController> home;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::TabBarController> tabs;
    std::shared_ptr<ui::Window> window;
};

TEST_F(DriverTest, OutlineShowsTheScreenItsBarsRowsAndMessages)
{
    // The comparison is exact, so a change to the outline's format or to the fixture's views
    // breaks it. Asterisks mark the selected tab, the number in brackets is its badge, and rows
    // are written as section.row with their content indented below.
    EXPECT_EQ(driver.outline(), "screen: OrdersScreen \"我的订单\"\n"
                                "navigation: \"我的订单\"  right: [筛选]\n"
                                "tab bar: 首页 | *我* (3)\n"
                                "- TextField placeholder \"搜索\"\n"
                                "- TableView\n"
                                "  - row 0.0\n"
                                "    - Label \"订单 1001\"\n"
                                "  - row 0.1\n"
                                "    - Label \"订单 1002\"\n");

    // The HUD is added to the screen's view and not to the window, so the navigation bar stays in
    // reach and its button can still be tapped on the next line.
    ui::ProgressHUD::showAddedTo(*screen->view(), false)->setLabelText("加载中");
    // A bar button item is not a view. The navigation bar is asked for the view that stands for
    // it, which is what tap() takes.
    driver.tap(*navigation->navigationBar().viewForItem(screen->navigationItem().rightBarButtonItem().get()));
    const auto outline = driver.outline();
    EXPECT_NE(outline.find("- HUD spinner \"加载中\"\n"), std::string::npos) << outline;
    // Comparing with position 0 and not just with npos checks the order as well: the alert has to
    // open the outline, ahead of the screen line.
    EXPECT_EQ(outline.find("alert: \"筛选\" [0 取消] [1 全部] [2 未完成]  (in front)\n"), 0u) << "the alert in front comes first\n" << outline;
}

TEST_F(DriverTest, DrivesTheScreenLikeAPerson)
{
    EXPECT_TRUE(driver.type(*screen->search, "大神"));
    EXPECT_EQ(screen->search->text(), "大神");
    EXPECT_TRUE(driver.pullToRefresh(*screen->table));
    EXPECT_EQ(screen->refreshes, 1);

    EXPECT_TRUE(driver.tapText("筛选"));
    EXPECT_FALSE(driver.tapText("订单 1001"));  // the alert takes every touch
    EXPECT_TRUE(driver.pressAlertButton("未完成"));
    EXPECT_EQ(screen->filter, 2);
    // The press above closed the alert, so even index 0, which every such alert has, finds nothing
    // to press.
    EXPECT_FALSE(driver.pressAlertButton(0));

    auto hud = ui::ProgressHUD::showAddedTo(*screen->view(), false);
    EXPECT_FALSE(driver.tapText("订单 1002"));  // the HUD covers the list
    // Hidden without animation, so the list takes the very next tap with no need to let time pass.
    hud->hide(false);
    EXPECT_TRUE(driver.tapText("订单 1002"));
    EXPECT_EQ(ui::currentViewController()->title(), "订单 1002");
    EXPECT_FALSE(tabs->isTabBarVisible());
    EXPECT_TRUE(driver.goBack());
    EXPECT_EQ(ui::currentViewController(), screen.get());
    // The list has only rows 0 and 1. A missing row, like the unknown text on the next line, has
    // to come back as false.
    EXPECT_FALSE(driver.selectRow(*screen->table, {0, 5}));
    EXPECT_FALSE(driver.tapText("没有这一行"));

    EXPECT_TRUE(driver.shake());
    EXPECT_EQ(screen->shakes, 1);
}

TEST_F(DriverTest, ASingleTapLeavesADoubleTapRecognizerAlone)
{
    int doubleTaps = 0;
    auto doubleTap = std::make_shared<ui::TapGestureRecognizer>([&doubleTaps](ui::GestureRecognizer&) { ++doubleTaps; });
    doubleTap->numberOfTapsRequired = 2;
    auto banner = std::make_shared<ui::Label>();
    // The table ends at 110 + 400 = 510, so a banner starting at 520 is not covered by it.
    banner->setFrame({15, 520, 200, 30});
    banner->setText("双击回到顶部");
    // Interaction is switched on so that the label can take a touch. Otherwise the refusal below
    // might come from the label and would say nothing about the number of taps.
    banner->setUserInteractionEnabled(true);
    banner->addGestureRecognizer(doubleTap);
    screen->view()->addSubview(banner);
    runUntilIdle();
    // One tap is half of the two the recognizer needs and nothing else here handles it, so the
    // driver has to report false and not success.
    EXPECT_FALSE(driver.tapText("双击回到顶部"));
    EXPECT_EQ(doubleTaps, 0);
}

TEST_F(DriverTest, AHeldFingerDragsOnlyWhereThePanRunsWithTheLongPress)
{
    using State = ui::GestureRecognizer::State;
    std::vector<std::string> events;
    // The card lies over the table but is added later, so it is in front. The long press sits on
    // the handle and the pan on the card around it, so one finger on the handle concerns both
    // recognizers.
    auto card = std::make_shared<ui::View>(ui::Rect{20, 300, 100, 40});
    auto handle = std::make_shared<ui::Label>();
    handle->setFrame({0, 0, 100, 40});
    handle->setText("拖动");
    handle->setUserInteractionEnabled(true);
    handle->addGestureRecognizer(std::make_shared<ui::LongPressGestureRecognizer>([&events](ui::GestureRecognizer& press) {
        // Any state other than Began is logged as "press ended". An extra callback in between
        // would therefore add an entry and fail the exact comparison.
        events.push_back(press.state() == State::Began ? "press began" : "press ended");
    }));
    auto pan = std::make_shared<ui::PanGestureRecognizer>([&events](ui::GestureRecognizer& recognizer) {
        auto& moved = static_cast<ui::PanGestureRecognizer&>(recognizer);
        const auto step = moved.translationInView(nullptr);
        // Indexed by the numeric value of the state, so the names must stay in the order of the
        // enum's values.
        const char* names[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
        events.push_back(std::string("pan ") + names[static_cast<int>(moved.state())] + " " + std::to_string(static_cast<int>(step.x)));
        // Without this reset the translation would add up, and moves of 10 and then 5 would be
        // logged as 10 and 15.
        moved.setTranslation({0, 0});
    });
    card->addGestureRecognizer(pan);
    card->addSubview(handle);
    screen->view()->addSubview(card);
    runUntilIdle();

    // Nothing yet allows the two recognizers to run together. The long press holds the finger, the
    // pan logs nothing, and the drag is reported as not done.
    EXPECT_FALSE(driver.pressAndDrag(*handle, {{10, 0}})) << "the pan does not run with the long press";
    EXPECT_EQ(events, (std::vector<std::string>{"press began", "press ended"}));

    events.clear();
    pan->shouldRecognizeSimultaneously = [](ui::GestureRecognizer&, ui::GestureRecognizer&) { return true; };
    // The points are successive moves and not positions, as the logged 10 and 5 show. The last
    // argument is the state the pan is driven to at the end, in place of a normal finish.
    EXPECT_TRUE(driver.pressAndDrag(*handle, {{10, 0}, {5, 0}}, State::Failed));
    EXPECT_EQ(events, (std::vector<std::string>{"press began", "pan began 0", "pan changed 10", "pan changed 5", "pan failed 0",
                                                "press ended"}))
        << "each step is the move since the last reset; failing while running ends the pan";
    events.clear();
    pan->moveTo(State::Failed);
    EXPECT_TRUE(events.empty()) << "a pan that never began fails silently";
}

TEST_F(DriverTest, ATapRecognizerAboveAListTakesTapsOnItsRows)
{
    int backgroundTaps = 0;
    auto background = std::make_shared<ui::TapGestureRecognizer>([&backgroundTaps](ui::GestureRecognizer&) { ++backgroundTaps; });
    // The recognizer sits on the screen's root view, which contains the table. As it starts out it
    // keeps the touch from the views below, so the first tap succeeds through the recognizer while
    // the row stays unselected.
    screen->view()->addGestureRecognizer(background);
    EXPECT_TRUE(driver.tapText("订单 1001"));
    EXPECT_EQ(backgroundTaps, 1);
    EXPECT_EQ(ui::currentViewController(), screen.get());  // the row was not selected
    // One that lets the touches through leaves the row to the table.
    background->setCancelsTouchesInView(false);
    EXPECT_TRUE(driver.tapText("订单 1001"));
    EXPECT_EQ(ui::currentViewController()->title(), "订单 1001");
}

TEST_F(DriverTest, AButtonThatClosesWhatHoldsItTakesTheTapOnce)
{
    // A small card whose button takes the card away, and with it the last owner of the button.
    int closed = 0;
    auto card = std::make_shared<ui::View>(ui::Rect{{40, 200}, {200, 100}});
    auto button = std::make_shared<ui::Button>(ui::Rect{{10, 10}, {120, 40}});
    button->setTitle("确认取消");
    card->addSubview(button);
    // Adds 10 where the button adds 1, so the total tells who acted: 1 is the button once, 2 the
    // button twice, 10 the card alone and 11 both.
    card->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([&closed](ui::GestureRecognizer&) { closed += 10; }));
    // The action holds the card weakly. A strong capture would make card, button and action own
    // each other, and the last check could never pass.
    std::weak_ptr<ui::View> weakCard = card;
    button->addAction(ui::ControlEvent::TouchUpInside, [weakCard, &closed](ui::Control&) {
        ++closed;
        if (auto held = weakCard.lock())
            held->removeFromSuperview();
    });
    window->addSubview(card);
    // With the local pointers dropped, the window alone keeps the card and the card alone keeps
    // the button. The action then removes its own button while the tap is still being delivered.
    card.reset();
    button.reset();
    runUntilIdle();
    EXPECT_TRUE(driver.tapText("确认取消"));
    EXPECT_EQ(closed, 1);
    // Also shows that nothing, the driver included, still holds the card after the tap.
    EXPECT_TRUE(weakCard.expired());
}

TEST_F(DriverTest, ATapLandsOnTheViewInFrontAtTheCentreOfItsTarget)
{
    // A round button over the middle of the first tab, labelled as that tab, as a centre button is.
    int pressed = 0;
    auto cover = std::make_shared<ui::Button>(ui::Button::Type::Custom);
    auto& bar = tabs->tabBar();
    const auto homeTab = bar.buttons()[0];
    cover->setFrame({0, 0, 60, 40});
    // The frame above gives the size, and the centre then moves the button over the tab. In the
    // other order setFrame() would undo the placing.
    cover->setCenter(homeTab->center());
    cover->setAccessibilityLabel("首页");
    cover->addAction(ui::ControlEvent::TouchUpInside, [&pressed](ui::Control&) { ++pressed; });
    bar.addSubview(cover);
    runUntilIdle();

    // The driver is handed the tab button, but the finger lands at its centre, where the cover is
    // in front. The tap counts as done, the cover takes it, and the selected tab stays 1.
    EXPECT_TRUE(driver.tap(*homeTab));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(driver.findTextOrAccessibilityLabel("首页"), cover);  // the front-most of the two
    EXPECT_TRUE(driver.tap(*driver.findTextOrAccessibilityLabel("首页")));
    EXPECT_EQ(pressed, 2);

    // A tab that shows only a picture is labelled by the picture's name.
    home->tabBarItem().setTitle("");
    home->tabBarItem().setImage(ui::Image::named("HomePage.png"));
    // The item was changed after the bar had been shown, so the bar is refreshed before the
    // search. The comparison with homeTab below also needs the refresh to keep the same button
    // object.
    tabs->tabBar().refresh();
    cover->removeFromSuperview();
    runUntilIdle();
    const auto byPicture = driver.findTextOrAccessibilityLabel(*home->tabBarItem().image()->name());
    // An ASSERT, because the next line dereferences the result and a failed search would crash the
    // test.
    ASSERT_EQ(byPicture, homeTab);
    EXPECT_TRUE(driver.tap(*byPicture));
    EXPECT_EQ(tabs->selectedIndex(), 0);
}

TEST_F(DriverTest, AControlBelowTheScreenTakesNoTapUntilItIsScrolledIntoSight)
{
    // A list taller than the screen with a button at its foot, as a feed's comment field is.
    int pressed = 0;
    auto list = std::make_shared<ui::ScrollView>(ui::Rect{0, 64, 375, 554});
    list->setContentSize({375, 1200});
    // Its place is in content coordinates. The list shows 554 points, so at offset 0 a button at
    // 1100 is far below the visible part.
    auto foot = std::make_shared<ui::Button>(ui::Rect{20, 1100, 200, 40});
    foot->addAction(ui::ControlEvent::TouchUpInside, [&pressed](ui::Control&) { ++pressed; });
    list->addSubview(foot);
    screen->view()->addSubview(list);
    runUntilIdle();
    {
        // The inner block limits the capture to the one refused tap.
        const kvr::test::LogCapture log;
        EXPECT_FALSE(driver.tap(*foot));
        EXPECT_TRUE(log.contains("the Button lies outside the screen; scroll to reach it")) << log.text();
    }
    // The button ends at 1140, so any offset from 1140 - 554 = 586 up to 1100 shows it whole.
    list->setContentOffset({0, 700});
    EXPECT_TRUE(driver.tap(*foot));
    EXPECT_EQ(pressed, 1);
}

TEST_F(DriverTest, AScreenPushedAMomentAgoIsLaidOutBeforeTheFingerLands)
{
    // The button gets its frame at layout, as most screens place their views; the finger comes
    // before the run loop has turned since the push.
    class AvatarScreen : public ui::ViewController {
    public:
        std::shared_ptr<ui::Button> avatar = std::make_shared<ui::Button>();
        int taps = 0;
        void viewDidLoad() override
        {
            avatar->setAccessibilityLabel("avatar");
            avatar->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { ++taps; });
            view()->addSubview(avatar);
        }
        // Until this has run the button has no useful frame, and a finger aimed at its centre
        // would miss.
        void viewDidLayoutSubviews() override { avatar->setFrame({145, 106, 85, 85}); }
    };
    auto pushed = std::make_shared<AvatarScreen>();
    // No runUntilIdle() follows. Adding one would lay the screen out beforehand, and the test
    // would no longer cover a tap that comes first.
    navigation->pushViewController(pushed, false);

    EXPECT_TRUE(driver.tap(*driver.findTextOrAccessibilityLabel("avatar")));
    EXPECT_EQ(pushed->taps, 1);
}

TEST_F(DriverTest, AButtonWhoseActionRemovesItTakesTheTapSafely)
{
    auto panel = std::make_shared<ui::View>(ui::Rect{15, 520, 200, 40});
    auto once = std::make_shared<ui::Button>(ui::Rect{0, 0, 200, 40});
    once->setTitle("只点一次");
    std::weak_ptr<ui::View> weakPanel = panel;
    once->addAction(ui::ControlEvent::TouchUpInside, [weakPanel](ui::Control&) {
        if (auto shown = weakPanel.lock())
            shown->removeFromSuperview();
    });
    panel->addSubview(once);
    screen->view()->addSubview(panel);
    // From here the panel is the button's only owner and the screen's view the panel's, so the
    // action ends the life of the button that is running it. Unlike the card test above, this one
    // hangs below a controller's view.
    once.reset();
    panel.reset();
    runUntilIdle();
    EXPECT_TRUE(driver.tapText("只点一次"));
    EXPECT_FALSE(weakPanel.lock());
}

TEST_F(DriverTest, AFingerOnAnEditableTextViewBeginsEditingEvenOverABackgroundTap)
{
    int backgroundTaps = 0;
    // The same kind of recognizer took the tap from a table row in an earlier test. Here an
    // editable text view has to win against it.
    screen->view()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++backgroundTaps; }));
    auto note = std::make_shared<ui::TextView>(ui::Rect{15, 520, 345, 80});
    screen->view()->addSubview(note);
    runUntilIdle();
    EXPECT_TRUE(driver.tap(*note));
    EXPECT_TRUE(note->isFirstResponder());
    EXPECT_TRUE(driver.type(*note, "好评"));
    EXPECT_EQ(note->text(), "好评");
    EXPECT_EQ(backgroundTaps, 0);

    // Editing is ended first, so that the check after the next tap shows what that tap did and not
    // what was left from before.
    note->resignFirstResponder();
    note->editable = false;
    driver.tap(*note);
    EXPECT_FALSE(note->isFirstResponder());
    EXPECT_EQ(backgroundTaps, 1);
}

TEST_F(DriverTest, TypedTextGoesInAtOnceAndALimitOrAReturnKeyKeepsWhatTypingWould)
{
    // A note that counts the measures of its text and hears its return key.
    struct CountingMeasurer final : ui::TextMeasurer {
        ui::FixedTextMeasurer fixed;
        int measures = 0;
        ui::Size measure(const ui::TextLayoutRequest& request) override
        {
            ++measures;
            return fixed.measure(request);
        }
        double lineHeight(const ui::Font& font) override { return fixed.lineHeight(font); }
    };
    struct ReturnKey final : ui::TextViewDelegate {
        int returns = 0;
        bool shouldChangeTextInRange(ui::TextView&, ui::TextRange, const std::string& replacement) override
        {
            // Compares the whole replacement, so a newline is counted and refused only when it
            // arrives alone. Inside a longer text it would be let through.
            returns += replacement == "\n";
            return replacement != "\n";
        }
    };
    const auto measurer = std::make_shared<CountingMeasurer>();
    // Installed before the notes are created, so their measuring goes through the counter from the
    // start.
    ui::TextMeasurer::setShared(measurer);
    auto note = std::make_shared<ui::TextView>(ui::Rect{15, 520, 345, 80});
    const auto keys = std::make_shared<ReturnKey>();
    note->setDelegate(keys);
    screen->view()->addSubview(note);
    runUntilIdle();
    std::string words;
    for (int i = 0; i < 1000; ++i)
        words += "好";
    // Zeroed after the first layout so that only typing is counted. One measure for each character
    // would bring this to about 1000.
    measurer->measures = 0;
    EXPECT_TRUE(driver.type(*note, words));
    EXPECT_EQ(note->text(), words);
    EXPECT_LE(measurer->measures, 2) << "the text is measured once, not once a character";

    // A note that refuses the text whole takes it a key at a time, and is still measured once.
    struct TenUnits final : ui::TextViewDelegate {
        bool shouldChangeTextInRange(ui::TextView& view, ui::TextRange range, const std::string& replacement) override
        {
            // Works out the length after the change: present length, less what is replaced, plus
            // what comes in. The whole text gives 0 - 0 + 1000 and is refused; single keys pass up
            // to 9 - 0 + 1 = 10, and the eleventh is refused.
            return ui::utf16::length(view.text()) - range.length + ui::utf16::length(replacement) <= 10;
        }
    };
    auto limited = std::make_shared<ui::TextView>(ui::Rect{15, 60, 345, 80});  // above the keyboard the note brought up
    const auto ten = std::make_shared<TenUnits>();
    limited->setDelegate(ten);
    screen->view()->addSubview(limited);
    runUntilIdle();
    measurer->measures = 0;
    EXPECT_FALSE(driver.type(*limited, words));
    // Each of these characters is one UTF-16 unit but three bytes of UTF-8, so the ten that fit
    // are the first 30 bytes.
    EXPECT_EQ(limited->text(), words.substr(0, 30));
    EXPECT_LE(measurer->measures, 2) << "a text typed a key at a time is measured once";

    limited->resignFirstResponder();  // the keyboard goes down, and the note under it is in reach again
    EXPECT_TRUE(driver.clearText(*note));
    EXPECT_EQ(note->text(), "");
    // The delegate refuses only a lone newline, so the count of 1 below shows that the driver sent
    // it as a key of its own and then went on with the rest.
    EXPECT_FALSE(driver.type(*note, "你好\n再见"));  // the return key is no text here
    EXPECT_EQ(note->text(), "你好再见");
    EXPECT_EQ(keys->returns, 1);

    // A field that takes eleven digits keeps the first eleven of a longer text.
    struct ElevenDigits final : ui::TextFieldDelegate {
        bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range, const std::string& replacement) override
        {
            // A replace that yields no result, as well as one that grows past eleven, refuses the
            // change. size() counts bytes, which for digits is the number of characters.
            const auto changed = ui::utf16::replace(field.text(), range, replacement);
            return changed && changed->size() <= 11;
        }
    };
    const auto eleven = std::make_shared<ElevenDigits>();
    const auto& search = screen->search;
    search->delegate = eleven;
    // Sixteen digits are offered and eleven stay. The result is false because not all of the text
    // went in.
    EXPECT_FALSE(driver.type(*search, "1380013800012345"));
    EXPECT_EQ(search->text(), "13800138000");
}

TEST_F(DriverTest, SnapshotDrawsTheScreenWithItsTexts)
{
    const auto file = dataRoot() / "shots" / "orders.png";
    ASSERT_TRUE(driver.snapshot(file));
    // Read at scale 2, so the 375 by 667 point screen is expected as 750 by 1334 pixels.
    const auto image = ui::Image::fromFile(file, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelSize(), (ui::Size{750, 1334}));

    // The first row's label is drawn: some of its pixels are dark.
    const auto label = screen->table->cellForRow({0, 0})->textLabel();
    // The label's own bounds are turned into coordinates of the whole picture. The loops below
    // multiply them by 2 to get from points to pixels.
    const ui::Rect area = label->convertRect(label->bounds(), nullptr);
    auto surface = image->surface();
    // Cairo asks for a flush before its pixel memory is read directly.
    cairo_surface_flush(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    int dark = 0;
    for (int y = static_cast<int>(area.minY() * 2); y < static_cast<int>(area.maxY() * 2); ++y) {
        for (int x = static_cast<int>(area.minX() * 2); x < static_cast<int>(area.maxX() * 2); ++x) {
            // Rows are found through the stride, since cairo may pad them beyond width * 4 bytes.
            // The shift by 8 picks the green byte, which is 255 on white and low on dark text.
            const auto pixel = *reinterpret_cast<const uint32_t*>(pixels + y * stride + x * 4);
            if (((pixel >> 8) & 0xFF) < 100)
                ++dark;
        }
    }
    EXPECT_GT(dark, 50);
    // A default-built view leaves nothing to draw, and render() has to say so by returning false.
    EXPECT_FALSE(ui::render(ui::View(), dataRoot() / "empty.png"));
}

} // namespace
