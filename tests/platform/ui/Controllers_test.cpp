/*
 * Exercises the view controllers and bars: navigation, modal presentation, tabs, the picture
 * picker, screen sizes and bar items. Recording screens write their appearance callbacks into a
 * log owned by the fixture, and a test compares what has gathered since it last emptied it, so
 * both the order and the absence of calls are checked. Other tests lay out a window and compare
 * insets and offsets with the height of the bars. Callbacks arrive during the call that causes
 * them, while completions of animated presentations wait for the clock.
 */
#include "ui/BarContrast.h"
#include "ui/ImagePickerController.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TabBarController.h"
#include "ui/Painter.h"

#include "support/UiTest.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Records its life as "name.event" lines. The log is held by reference and shared by several
// screens, which is what makes their relative order visible; it must outlive them.
class Screen : public ui::ViewController {
public:
    Screen(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    void viewDidLoad() override { log_.push_back(name_ + ".didLoad"); }
    void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }

private:
    std::string name_;
    Log& log_;
};

class ControllersTest : public kvr::test::UiTest {
protected:
    std::shared_ptr<Screen> screen(const std::string& name) { return std::make_shared<Screen>(name, log); }
    // Returns the lines gathered so far and leaves the log empty, so the next check sees only what
    // happened in between. Calling it without using the result discards the lines of the set-up.
    Log take() { return std::exchange(log, {}); }
    Log log;
};

TEST_F(ControllersTest, PushAndPopSendTheAppearanceCallbacksInOrder)
{
    auto a = screen("A");
    auto navigation = std::make_shared<ui::NavigationController>(a);
    auto window = show(navigation);
    EXPECT_EQ(take(), (Log{"A.didLoad", "A.willAppear", "A.didAppear"}));

    auto b = screen("B");
    navigation->pushViewController(b, true);
    // The calls of the two screens interleave: both "will" calls come before either "did" call,
    // the leaving screen first each time. The view is loaded only now, at the push. Although the
    // push is animated, nothing has to advance the clock for these.
    EXPECT_EQ(take(), (Log{"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    EXPECT_EQ(b->navigationController(), navigation.get());
    EXPECT_EQ(ui::currentViewController(), b.get());
    // The covered screen stays in the stack, but its view is taken out of the hierarchy.
    EXPECT_EQ(a->view()->superview(), nullptr);

    EXPECT_EQ(navigation->popViewController(true), b);
    EXPECT_EQ(take(), (Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(b->parentViewController(), nullptr);
    // The root cannot be popped; the call returns null and changes nothing.
    EXPECT_EQ(navigation->popViewController(true), nullptr);

    auto c = screen("C");
    auto d = screen("D");
    navigation->pushViewController(c, false);
    navigation->pushViewController(d, false);
    take();
    // The removed screens come back in stack order, lowest first. Only D was showing, so C gets no
    // callbacks when it is taken off.
    EXPECT_EQ(navigation->popToRootViewController(true), (std::vector<ui::ViewControllerPtr>{c, d}));
    EXPECT_EQ(take(), (Log{"D.willDisappear", "A.willAppear", "D.didDisappear", "A.didAppear"}));
}

/// A list that starts refreshing as it loads, as most lists of the app do.
class RefreshingListScreen : public ui::ViewController {
public:
    void viewDidLoad() override
    {
        table = std::make_shared<ui::TableView>(view()->bounds());
        view()->addSubview(table);
        table->setRefreshHeader(ui::RefreshControl::header([] {}));
        // The header has to be attached first, as it is fetched back from the table here. At this
        // moment the view is just being loaded, so the room for the bars is still to be added to
        // the inset by a later layout.
        table->refreshHeader()->beginRefreshing();
    }
    std::shared_ptr<ui::TableView> table;
};

TEST_F(ControllersTest, AScreenInsideAContainerMeetsTheBarsWhereItsViewLies)
{
    auto container = std::make_shared<ui::ViewController>();
    auto navigation = std::make_shared<ui::NavigationController>(container);
    auto window = show(navigation);
    const double bars = container->topLayoutGuideLength();
    EXPECT_GT(bars, 0);
    struct Case {
        double top, guide;
    };
    // The guide is the part of the bars that overlaps the page: the bars' height less the page's
    // top, but not below zero. A page at half the height keeps half, and one starting 44 points
    // below the bars gets 0 and not -44.
    for (const auto& c : {Case{0, bars}, Case{bars / 2, bars / 2}, Case{bars + 44, 0}}) {
        auto page = std::make_shared<ui::ViewController>();
        container->addChildViewController(page);
        page->view()->setFrame({0, c.top, 375, 300});
        container->view()->addSubview(page->view());
        EXPECT_DOUBLE_EQ(page->topLayoutGuideLength(), c.guide) << c.top;
    }
}

TEST_F(ControllersTest, AListRefreshedAsItLoadsComesBackToItsTopOnceTheRefreshEnds)
{
    const double barBottom = ui::Screen::statusBarHeight + ui::Screen::navigationBarHeight;
    // Once with the list running under the bar, once with its view beginning below it. In the
    // second case the bar needs no inset at all.
    for (const bool underBar : {true, false}) {
        auto list = std::make_shared<RefreshingListScreen>();
        if (!underBar)
            list->edgesForExtendedLayout = ui::RectEdge::None;
        auto navigation = std::make_shared<ui::NavigationController>(list);
        auto window = show(navigation);
        window->layoutIfNeeded();
        const double barRoom = underBar ? barBottom : 0;
        const auto& header = list->table->refreshHeader();
        // While refreshing, the inset is the sum of two separate parts, the room for the bar and
        // the height of the header. Ending the refresh must take away only the second.
        EXPECT_EQ(list->table->contentInset().top, barRoom + header->bounds().height()) << underBar;

        // Forces another layout pass during the refresh. A pass that set the inset to the bar's
        // room alone would drop the header's part here.
        navigation->view()->setNeedsLayout();
        window->layoutIfNeeded();
        EXPECT_EQ(list->table->contentInset().top, barRoom + header->bounds().height()) << "a new layout keeps the header's room";

        header->endRefreshing();
        EXPECT_EQ(list->table->contentInset().top, barRoom) << underBar;
        EXPECT_EQ(list->table->contentOffset().y, -barRoom) << "the first row just below the bar, " << underBar;
    }
}

/// A long list filling the screen.
class LongListScreen : public ui::ViewController {
public:
    void viewDidLoad() override
    {
        list = std::make_shared<ui::ScrollView>(view()->bounds());
        // Much taller than the screen, so that an offset of 300 is a real scrolled position.
        list->setContentSize({375, 2000});
        view()->addSubview(list);
    }
    std::shared_ptr<ui::ScrollView> list;
};

TEST_F(ControllersTest, AListRestingAtItsTopFollowsTheBarsRoomAndAScrolledListStays)
{
    const double barBottom = ui::Screen::statusBarHeight + ui::Screen::navigationBarHeight;
    // The two numbers are the expected vertical offsets after hiding the bar and after showing it
    // again.
    struct Case {
        const char* name;
        std::optional<double> scrolledTo;  // none: left resting at its top
        double barHidden, barShownAgain;
    };
    // A resting list moves with the inset, from -barBottom to 0 and back, so its first row stays
    // at the edge of the free area. A list scrolled to 300 keeps 300 throughout, or its rows would
    // jump under the reader.
    for (const auto& c : {Case{"resting", std::nullopt, 0, -barBottom}, Case{"scrolled", 300, 300, 300}}) {
        auto screen = std::make_shared<LongListScreen>();
        auto navigation = std::make_shared<ui::NavigationController>(screen);
        auto window = show(navigation);
        window->layoutIfNeeded();
        // Both cases must start from here; if the list did not rest at its top, the later offsets
        // would prove nothing, so the test stops.
        ASSERT_EQ(screen->list->contentOffset().y, -barBottom) << "pushed under the bar, the first row starts below it";
        if (c.scrolledTo)
            screen->list->setContentOffset({0, *c.scrolledTo});

        navigation->setNavigationBarHidden(true, false);
        window->layoutIfNeeded();
        EXPECT_EQ(screen->list->contentInset().top, 0) << c.name;
        EXPECT_EQ(screen->list->contentOffset().y, c.barHidden) << c.name << ", the bar hidden";

        navigation->setNavigationBarHidden(false, false);
        window->layoutIfNeeded();
        EXPECT_EQ(screen->list->contentOffset().y, c.barShownAgain) << c.name << ", the bar shown again";
    }
}

TEST_F(ControllersTest, FullScreenPresentationTakesThePresenterOffScreen)
{
    auto a = screen("A");
    auto navigation = std::make_shared<ui::NavigationController>(a);
    auto window = show(navigation);
    take();

    auto modal = screen("M");
    bool presented = false;
    a->presentViewController(modal, true, [&] { presented = true; });
    EXPECT_FALSE(presented) << "the completion waits for the screen to rise";
    // The callbacks are all there before the clock moves; only the completion is held back by the
    // animation, and it has run 0.4 s later.
    EXPECT_EQ(take(), (Log{"M.didLoad", "A.willDisappear", "M.willAppear", "A.didDisappear", "M.didAppear"}));
    advance(0.4);
    EXPECT_TRUE(presented);
    EXPECT_EQ(a->presentedViewController(), modal.get());
    // The request came from A, but the navigation controller that contains A does the presenting.
    // A still reports the modal screen as its own presented one, so the two directions do not
    // mirror each other.
    EXPECT_EQ(modal->presentingViewController(), navigation.get());
    EXPECT_EQ(ui::currentViewController(), modal.get());

    // A second presentation while one shows is refused.
    a->presentViewController(screen("X"), false);
    EXPECT_EQ(a->presentedViewController(), modal.get());

    bool dismissed = false;
    // Here the presented screen asks for its own dismissal; the test after this one asks its
    // presenter instead. Either way the presented screen goes.
    modal->dismissViewController(true, [&] { dismissed = true; });
    EXPECT_FALSE(dismissed) << "the completion waits for the screen to fall";
    EXPECT_EQ(take(), (Log{"M.willDisappear", "A.willAppear", "M.didDisappear", "A.didAppear"}));
    advance(0.4);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(modal->view()->superview(), nullptr);
}

TEST_F(ControllersTest, OverFullScreenPresentationLeavesThePresenterShown)
{
    auto a = screen("A");
    auto window = show(a);
    take();
    auto popup = screen("P");
    popup->modalPresentationStyle = ui::ModalPresentationStyle::OverFullScreen;
    a->presentViewController(popup, false);
    a->dismissViewController(false);
    // A has no lines at all, as it stays on screen behind the popup. With the full-screen style it
    // would receive all four of its callbacks.
    EXPECT_EQ(take(), (Log{"P.didLoad", "P.willAppear", "P.didAppear", "P.willDisappear", "P.didDisappear"}));
    EXPECT_TRUE(a->isVisible());
}

class RefusingDelegate : public ui::TabBarControllerDelegate {
public:
    bool shouldSelectViewController(ui::TabBarController& tabs, ui::ViewController& target) override
    {
        // Compares addresses, so it refuses exactly the last tab. There must be at least one tab,
        // since back() needs a list that is not empty.
        return &target != tabs.viewControllers().back().get();
    }
};

TEST_F(ControllersTest, TheSystemPickerReportsItsPageAndALibraryPictureWithItsAddress)
{
    // Writes into the same log as the presenter, so that the picker's page callbacks can be placed
    // among the appearance callbacks.
    struct Listener : ui::ImagePickerControllerDelegate {
        explicit Listener(Log& into) : log(into) {}
        void imagePickerWillShowPage(ui::ImagePickerController&, bool) override { log.push_back("willShow"); }
        void imagePickerDidShowPage(ui::ImagePickerController&, bool) override { log.push_back("didShow"); }
        void imagePickerDidFinishPickingMedia(ui::ImagePickerController&, const ui::ImagePickerMediaInfo& info) override
        {
            log.push_back(info.mediaType + " " + info.referenceURL.value_or("none"));
        }
        Log& log;
    };
    // Kept in a local for the whole test, so the delegate lives as long as the picker calls it.
    const auto listener = std::make_shared<Listener>(log);
    const auto presenter = screen("presenter");
    show(presenter);
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->sourceType = ui::ImagePickerController::SourceType::SavedPhotosAlbum;
    picker->delegate = listener;
    take();
    presenter->presentViewController(picker, false);
    runUntilIdle();
    picker->pickLibraryPicture(ui::Image::filled(ui::Color::redColor(), {2, 2}), "assets-library:///photos/a.gif");
    // A picture just taken has no library address, so the optional is empty and the log shows
    // "none"; the library picture passes on the address it was given.
    picker->takePicture(ui::Image::filled(ui::Color::redColor(), {2, 2}));
    EXPECT_EQ(take(), (Log{"presenter.willDisappear", "willShow", "presenter.didDisappear", "didShow",
                           std::string(ui::kMediaTypeImage) + " assets-library:///photos/a.gif", std::string(ui::kMediaTypeImage) + " none"}));
}

TEST_F(ControllersTest, TabsSwitchScreensAndTheDelegateMayRefuse)
{
    auto home = std::make_shared<ui::NavigationController>(screen("Home"));
    auto me = screen("Me");
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({home, me});
    auto refusing = std::make_shared<RefusingDelegate>();
    tabs->delegate = refusing;
    auto window = show(tabs);
    // Only the first tab is loaded. "Me" gets its viewDidLoad when it is first selected, further
    // below.
    EXPECT_EQ(take(), (Log{"Home.didLoad", "Home.willAppear", "Home.didAppear"}));

    // Tab 1 is the last and is refused by the delegate; 7 is beyond the two tabs and fails as
    // well. Neither changes the selection.
    EXPECT_FALSE(tabs->selectTabByUser(1));
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_FALSE(tabs->selectTabByUser(7));
    // Setting the index from code does not ask the delegate, so the tab refused to the user a
    // moment ago is selected here.
    tabs->setSelectedIndex(1);
    EXPECT_EQ(take(), (Log{"Me.didLoad", "Home.willDisappear", "Me.willAppear", "Home.didDisappear", "Me.didAppear"}));
    EXPECT_EQ(ui::currentViewController(), me.get());

    tabs->setSelectedIndex(0);
    auto detail = screen("Detail");
    // Has to be set before the push. The bar is hidden only while this screen is showing and
    // returns when it is popped.
    detail->hidesBottomBarWhenPushed = true;
    EXPECT_TRUE(tabs->isTabBarVisible());
    home->pushViewController(detail, true);
    EXPECT_FALSE(tabs->isTabBarVisible());
    home->popViewController(true);
    EXPECT_TRUE(tabs->isTabBarVisible());
}

TEST_F(ControllersTest, ScreenSizeClasses)
{
    struct Case {
        ui::Size size;
        double scale;
        ui::DeviceSizeClass expected;
    };
    // The size in points is not enough: 375 by 667 is the 4.7-inch class at scale 2 but the
    // 5.5-inch class at scale 3. A size outside the table, such as 768 by 1024, gives None.
    for (const auto& [size, scale, expected] : std::vector<Case>{{{320, 480}, 2, ui::DeviceSizeClass::Inch3_5},
                                                                 {{320, 568}, 2, ui::DeviceSizeClass::Inch4},
                                                                 {{375, 667}, 2, ui::DeviceSizeClass::Inch4_7},
                                                                 {{375, 667}, 3, ui::DeviceSizeClass::Inch5_5},
                                                                 {{414, 736}, 3, ui::DeviceSizeClass::Inch5_5},
                                                                 {{768, 1024}, 2, ui::DeviceSizeClass::None}}) {
        EXPECT_EQ(ui::Screen::sizeClassOf(size, scale), expected) << size << "@" << scale;
    }
    // A size with a zero side is not taken over; the main screen reports 375 by 667 afterwards.
    ui::Screen::main().set({0, 480}, 2);
    EXPECT_EQ(ui::Screen::main().bounds().size, (ui::Size{375, 667}));
}

TEST_F(ControllersTest, BarItemPicturesTakeTheBarsTintUnlessTheyKeepTheirColours)
{
    const ui::Color barBlue = ui::Color::rgb(0, 185, 239);
    // Drawn in the bar's colour on purpose: left as it is, the picture vanishes into the bar, and
    // tinted white it stands out. The contrast thus tells whether the tint was applied.
    const auto arrow = ui::Image::draw({20, 20}, 2, [&](cairo_t* cairo) {
        ui::paint::setColor(cairo, barBlue); // a picture in the bar's own colour
        cairo_rectangle(cairo, 4, 4, 12, 12);
        cairo_fill(cairo);
    });
    const auto asTemplate = arrow->withRenderingMode(ui::Image::RenderingMode::AlwaysTemplate);
    struct Case {
        const char* name;
        std::shared_ptr<ui::BarButtonItem> item;
        bool standsOut;
    };
    auto customButton = std::make_shared<ui::Button>(ui::Rect{0, 0, 30, 30});
    // The button is not a bar item picture itself, so the template mode is what makes it take the
    // bar's white tint.
    customButton->setImage(asTemplate);
    customButton->setAccessibilityLabel("custom");
    const Case cases[] = {
        {"a picture item", ui::BarButtonItem::withImage(arrow, nullptr), true},
        {"a picture that keeps its colours", ui::BarButtonItem::withImage(arrow->withRenderingMode(ui::Image::RenderingMode::AlwaysOriginal), nullptr),
         false},
        {"a template picture on a custom button", ui::BarButtonItem::withCustomView(customButton), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = screen("root");
        root->navigationItem().setLeftBarButtonItem(c.item);
        auto navigation = std::make_shared<ui::NavigationController>(root);
        auto& bar = navigation->navigationBar();
        bar.setBarTintColor(barBlue);
        // An opaque bar shows its own colour unmixed, which the comparison with barBlue needs.
        bar.setTranslucent(false);
        bar.setTintColor(ui::Color::whiteColor());
        const auto window = show(navigation);
        const auto contrasts = ui::barItemContrasts(bar);
        // Stops the test when nothing was measured, because the checks below read the first
        // element.
        ASSERT_EQ(contrasts.size(), 1U);
        // Equal colours have a ratio of 1, so staying under 1.1 means the picture kept the blue of
        // the bar.
        if (c.standsOut)
            EXPECT_NEAR(contrasts[0].ratio, ui::contrastRatio(ui::Color::whiteColor(), barBlue), 0.05) << "white on the bar";
        else
            EXPECT_LT(contrasts[0].ratio, 1.1) << "blue on blue";
    }
    // The two extremes give the largest ratio there is: (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(ui::contrastRatio(ui::Color::blackColor(), ui::Color::whiteColor()), 21, 1e-9);

    // A guide laid over the whole screen, taking its touches, covers the item: the person sees the
    // guide there, not the bar.
    auto root = screen("root");
    root->navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withImage(arrow, nullptr));
    auto navigation = std::make_shared<ui::NavigationController>(root);
    navigation->navigationBar().setBarTintColor(barBlue);
    navigation->navigationBar().setTintColor(ui::Color::whiteColor());
    const auto window = show(navigation);
    auto guide = std::make_shared<ui::View>(window->bounds());
    // Black at 70 percent, so the bar would still shine through. Being covered is what counts, not
    // being invisible, and the item is left out of the result.
    guide->setBackgroundColor(ui::Color::white(0, 0.7));
    window->addSubview(guide);
    EXPECT_TRUE(ui::barItemContrasts(navigation->navigationBar()).empty());
    guide->removeFromSuperview();
    // The same bar is measured again with the guide gone, which shows that the empty result came
    // from the cover and not from the bar.
    EXPECT_EQ(ui::barItemContrasts(navigation->navigationBar()).size(), 1U);
}

TEST_F(ControllersTest, TheBarFollowsAChangeOfOneOfItsButtons)
{
    auto root = screen("root");
    int taps = 0;
    const auto next = ui::BarButtonItem::withTitle("Next", [&taps](ui::BarButtonItem&) { ++taps; });
    next->setEnabled(false);
    root->navigationItem().setRightBarButtonItem(next);
    auto navigation = std::make_shared<ui::NavigationController>(root);
    const auto window = show(navigation);
    // Looks the view up again on each call instead of keeping it, since a change of the item may
    // give the bar a new button. The cast yields null if the item has no button, which the
    // assertions catch before it is used.
    const auto shown = [&] { return std::dynamic_pointer_cast<ui::Button>(navigation->navigationBar().viewForItem(next.get())); };
    ASSERT_TRUE(shown());
    EXPECT_FALSE(shown()->isEnabled());

    // Changed while the bar is already on screen; the button must follow without the item being
    // set again.
    next->setEnabled(true);
    ASSERT_TRUE(shown());
    EXPECT_TRUE(shown()->isEnabled());
    // Acts as a tap on the button shown, and the count proves that it still leads to the item's
    // own handler.
    shown()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 1);
}

} // namespace
