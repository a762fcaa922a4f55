/*
 * Checks a pop-up menu laid over a window: its geometry, its row looks, how it closes and who
 * keeps it alive. The menu splits itself in two, a full-window container button that also carries
 * the arrow and the menu view with its table, and both have to leave when it closes. Most tests
 * open menus through shown, which records choices in chosen and keeps each menu in menus so that
 * TearDown can close it. Showing and hiding are animated, so the clock has to be advanced before
 * the end state is read.
 */
#include "Views/MnpMenuPopover/MnpMenuPopover.h"

#include "support/UiTest.h"

#include "ui/Driver.h"

namespace kvr::test {
namespace {

class MnpMenuPopoverTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        window = show(std::make_shared<ui::ViewController>());
    }

    // Close what a test left open.
    void TearDown() override
    {
        // Menus a test has already closed are dismissed again here, so a second dismissal has to
        // do no harm. The wait lets the closing finish before the base class takes its environment
        // down.
        for (const auto& menu : menus)
            menu->dismissMenuPopover();
        advance(0.4);
        UiTest::TearDown();
    }

    std::shared_ptr<MnpMenuPopover> shown(std::vector<std::string> titles, std::vector<std::string> icons)
    {
        // The rows are counted before the titles are moved into the menu. Each row adds 50 and the
        // arrow 11, so three rows make 161, of which the table gets 150.
        const double rows = static_cast<double>(titles.size());
        auto menu = MnpMenuPopover::initWithFrame({375 - 145, 64, 140, 50 * rows + 11}, std::move(titles), std::move(icons), true);
        menu->select = [this](long index) { chosen.push_back(index); };
        menu->showInView(window.get());
        window->layoutIfNeeded();
        menus.push_back(menu);
        return menu;
    }

    static ui::TableView& table(MnpMenuPopover& menu) { return dynamic_cast<ui::TableView&>(*menu.viewWithTag(MnpMenuPopover::kTableTag)); }
    static PopOverCell& row(MnpMenuPopover& menu, long index)
    {
        // Going through references makes a wrong view type throw std::bad_cast instead of yielding
        // a null pointer.
        return dynamic_cast<PopOverCell&>(*table(menu).cellForRow({0, index}));
    }

    std::shared_ptr<ui::Window> window;
    std::vector<std::shared_ptr<MnpMenuPopover>> menus;
    std::vector<long> chosen;
};

TEST_F(MnpMenuPopoverTest, ShowsOverTheKeyWindowWithArrowUnderTheButton)
{
    const auto menu = shown({"仅显示男", "仅显示女", "全部显示"}, {"map_filtergod_nan", "map_filtergod_nv", "map_filtergod_all"});
    EXPECT_EQ(menu->containerButton()->superview(), window.get());
    EXPECT_EQ(menu->containerButton()->frame(), (ui::Rect{0, 0, 375, 667}));
    // Frames are read while the menu is still appearing, since they do not wait for the fade; only
    // the alpha needs the time to pass.
    EXPECT_EQ(menu->containerButton()->viewWithTag(MnpMenuPopover::kArrowTag)->frame(), (ui::Rect{375 - 23 - 19, 65, 23, 11}));
    EXPECT_EQ(table(*menu).frame(), (ui::Rect{0, 11, 140, 150}));
    advance(0.2);
    EXPECT_EQ(menu->containerButton()->alpha(), 1);

    auto& first = row(*menu, 0);
    EXPECT_EQ(first.menuName()->text(), "仅显示男");
    EXPECT_EQ(first.menuName()->textColor(), ui::Color::rgb(0, 185, 239));
    EXPECT_EQ(row(*menu, 1).menuName()->textColor(), ui::Color::rgb(82, 79, 79));
    EXPECT_EQ(first.menuIconImg()->image()->name(), "map_filtergod_nan");
    EXPECT_EQ(first.menuIconImg()->frame(), (ui::Rect{20, 9, 32, 32}));
    EXPECT_DOUBLE_EQ(first.menuName()->frame().x(), 59);
    EXPECT_DOUBLE_EQ(first.menuName()->frame().maxX(), 140 - 14);
    // Three rows: separators on the first two only.
    const auto lines = [](PopOverCell& cell) { return cell.contentView()->subviews().size() - 2; };
    EXPECT_EQ(lines(first), 1U);
    EXPECT_EQ(lines(row(*menu, 1)), 1U);
    EXPECT_EQ(lines(row(*menu, 2)), 0U);
}

TEST_F(MnpMenuPopoverTest, TurningMovesTheArrowAndTheListFiftyPointsAcross)
{
    const auto menu = shown({"仅显示男", "全部显示"}, {"map_filtergod_nan", "map_filtergod_all"});
    // The arrow is looked up anew on every call, so the reading stays right even if turning
    // replaces the view.
    const auto arrowX = [&] { return menu->containerButton()->viewWithTag(MnpMenuPopover::kArrowTag)->frame().x(); };
    const double arrowAtStart = arrowX();
    // Turning back has to remove the 50 again; shifts that add up would leave the arrow and the
    // list off their places.
    menu->layoutUIForInterfaceOrientation(ui::InterfaceOrientation::LandscapeRight);
    EXPECT_DOUBLE_EQ(arrowX(), arrowAtStart + 50);
    EXPECT_DOUBLE_EQ(table(*menu).frame().x(), 50);
    menu->layoutUIForInterfaceOrientation(ui::InterfaceOrientation::PortraitUpsideDown);
    EXPECT_DOUBLE_EQ(arrowX(), arrowAtStart);
    EXPECT_DOUBLE_EQ(table(*menu).frame().x(), 0);
}

TEST_F(MnpMenuPopoverTest, NeverMarkedTitlesAndMissingIcons)
{
    // Fewer icons than titles: the second row has to show its title without an image and must not
    // read past the end of the icon list. The first row also keeps the plain colour, so being
    // first is not enough to be marked.
    const auto menu = shown({"发布", "消息"}, {"detail_fabu"});
    EXPECT_EQ(row(*menu, 0).menuName()->textColor(), ui::Color::rgb(82, 79, 79));
    EXPECT_EQ(row(*menu, 1).menuIconImg()->image(), nullptr);
}

TEST_F(MnpMenuPopoverTest, ChoosingHidesThenReportsAndTheLayerClosesSilently)
{
    const auto menu = shown({"发布", "消息"}, {"detail_fabu", "detail_xiaoxi"});
    ui::Driver driver;
    ASSERT_TRUE(driver.selectRow(table(*menu), {0, 1}));
    // The choice is reported at once, before the closing animation has run; the views leave only
    // after the wait.
    EXPECT_EQ(chosen, std::vector<long>{1});
    advance(0.4);
    EXPECT_EQ(menu->containerButton()->superview(), nullptr);
    EXPECT_EQ(menu->superview(), nullptr);

    const auto again = shown({"发布", "消息"}, {"detail_fabu", "detail_xiaoxi"});
    // A tap outside the list closes the menu as well, but chosen still holds just the one entry
    // from before.
    again->containerButton()->tap();
    advance(0.4);
    EXPECT_EQ(again->containerButton()->superview(), nullptr);
    EXPECT_EQ(chosen, std::vector<long>{1});
}

TEST_F(MnpMenuPopoverTest, AMenuLeftOpenGoesWithItsWindow)
{
    std::weak_ptr<MnpMenuPopover> menu;
    std::weak_ptr<ui::Button> layer;
    {
        // Built by hand because shown would store a strong reference in menus and keep the menu
        // alive. Once the inner block ends, only the window's views and the menu's own parts can
        // still hold it.
        const auto open = MnpMenuPopover::initWithFrame({375 - 145, 64, 140, 111}, {"发布", "消息"}, {"detail_fabu", "detail_xiaoxi"}, true);
        open->showInView(window.get());
        advance(0.2);
        EXPECT_EQ(open->alpha(), 1);
        menu = open;
        layer = open->containerButton();
    }
    // The window lets go of what it shows without the menu being closed.
    for (const auto& view : std::vector(window->subviews()))
        view->removeFromSuperview();
    // Both expire only if the menu and its container button do not own each other in a circle, for
    // instance through a tap handler that holds the menu strongly.
    EXPECT_TRUE(menu.expired());
    EXPECT_TRUE(layer.expired());
}

} // namespace
} // namespace kvr::test
