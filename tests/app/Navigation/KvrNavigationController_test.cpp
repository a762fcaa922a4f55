/*
 * Checks the look of the client's navigation stacks: bar colours, the line under the bar, tab icon
 * insets, background and status bar style. A table pairs a factory for each stack type with the
 * look it should have, and one loop builds the stack, loads its view and compares. A second test
 * sets a plain stack, which follows its top screen, against the onboarding stack, which answers
 * for itself.
 */
#include "Navigation/AboutMeNavigationController.h"
#include "Navigation/ExplorationNavigationController.h"
#include "Navigation/GodNavigationController.h"
#include "Navigation/HomePageNavigationController.h"
#include "Navigation/MessageNavigationController.h"
#include "Navigation/OnboardingNavigationController.h"
#include "Navigation/OrderAndSelectGodNavigationController.h"
#include "Navigation/OrderNavigationController.h"
#include "app/AppTest.h"
#include "ui/ImageView.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

/// A screen that asks for the light status bar.
class LightScreen final : public ui::ViewController {
public:
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
};

using KvrNavigationControllerTest = AppTest;

// The three ways a stack treats the line under its bar: left as the platform draws it, replaced by
// setting a shadow image, or removed by hiding the image views inside the bar.
enum class Line { Platform, None, HiddenImageViews };

struct LookCase {
    std::string name;
    std::function<std::shared_ptr<KvrNavigationController>(const ui::ViewControllerPtr&)> make;
    bool tabInsets;
    Line line;
    ui::Color background;
};

// Wraps a concrete controller type in a factory that returns the base type, so that one table can
// hold them all.
template <typename Controller>
std::function<std::shared_ptr<KvrNavigationController>(const ui::ViewControllerPtr&)> maker()
{
    return [](const ui::ViewControllerPtr& root) { return std::make_shared<Controller>(root); };
}

// Looks exactly two levels down, at the children of the bar's subviews. An image view that is a
// direct subview of the bar is not counted.
bool anyImageViewShows(ui::NavigationBar& bar)
{
    for (const auto& subview : bar.subviews())
        for (const auto& inner : subview->subviews())
            if (dynamic_cast<ui::ImageView*>(inner.get()) && !inner->isHidden())
                return true;
    return false;
}

TEST_F(KvrNavigationControllerTest, EachStackHasTheClientsBarWithItsOwnLine)
{
    const auto white = ui::Color::whiteColor();
    const std::vector<LookCase> cases{
        {"home", maker<HomePageNavigationController>(), true, Line::HiddenImageViews, white},
        {"exploration", maker<ExplorationNavigationController>(), true, Line::None, white},
        {"order tab", maker<OrderAndSelectGodNavigationController>(), true, Line::None, white},
        {"message", maker<MessageNavigationController>(), true, Line::None, white},
        {"me", maker<AboutMeNavigationController>(), true, Line::None, white},
        {"order form", maker<OrderNavigationController>(), false, Line::None, ui::Color::lightGrayColor()},
        {"god", maker<GodNavigationController>(), true, Line::Platform, white},
    };
    for (const auto& look : cases) {
        // A root that asks for the dark status bar: the client's stacks answer light content all the same.
        auto navigation = look.make(std::make_shared<ui::ViewController>());
        // Loads the view before anything is read, so that set-up done on loading has happened by
        // the time the bar is checked.
        navigation->view();
        auto& bar = navigation->navigationBar();
        EXPECT_TRUE(bar.isTranslucent()) << look.name;
        EXPECT_EQ(bar.barTintColor(), themeColor()) << look.name;
        EXPECT_EQ(bar.titleColor(), ui::Color::whiteColor()) << look.name;
        EXPECT_EQ(bar.tintColor(), ui::Color::whiteColor()) << look.name;
        EXPECT_EQ(navigation->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent) << look.name;
        EXPECT_EQ(navigation->view()->backgroundColor(), look.background) << look.name;
        // Equal and opposite top and bottom insets move the icon down by 5 without changing its
        // size.
        const ui::EdgeInsets insets = look.tabInsets ? ui::EdgeInsets{5, 0, -5, 0} : ui::EdgeInsets{};
        EXPECT_EQ(navigation->tabBarItem().imageInsets(), insets) << look.name;
        // Only the stacks that replace the line carry a shadow image; hiding the image views
        // leaves it null.
        EXPECT_EQ(bar.shadowImage() != nullptr, look.line == Line::None) << look.name;
        EXPECT_EQ(anyImageViewShows(bar), look.line != Line::HiddenImageViews) << look.name;
    }
    // Pins the colour itself, since the comparisons in the loop use themeColor() on both sides and
    // would pass with any value.
    EXPECT_EQ(themeColor(), ui::Color::rgb(0, 185, 239));
}

TEST_F(KvrNavigationControllerTest, APlainStackTakesItsStatusBarFromItsTopScreen)
{
    ui::NavigationController plain(std::make_shared<LightScreen>());
    EXPECT_EQ(plain.preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);

    // The root screen does not ask for light content here, so the light answer below comes from
    // the onboarding stack itself.
    auto onboarding = std::make_shared<OnboardingNavigationController>(std::make_shared<ui::ViewController>());
    onboarding->view();
    EXPECT_TRUE(onboarding->isNavigationBarHidden());
    EXPECT_EQ(onboarding->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
}

} // namespace
} // namespace kvr::test
