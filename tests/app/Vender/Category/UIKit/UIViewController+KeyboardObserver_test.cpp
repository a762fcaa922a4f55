/*
 * Follows one observer through keyboard changes before, during and after observation. Its first
 * callback receives the covered height as soon as a change starts, its second once the keyboard's
 * animation time has passed on the test clock.
 */
#include "Vender/Category/UIKit/UIViewController/UIViewController+KeyboardObserver.h"

#include "support/UiTest.h"

#include "ui/Keyboard.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class KeyboardObserverTest : public UiTest {};

TEST_F(KeyboardObserverTest, ShowAndHideReachTheHookWithTheCoveredHeightThenTheCompletion)
{
    auto screen = std::make_shared<ui::ViewController>();
    auto window = show(screen);
    auto field = std::make_shared<ui::TextField>();
    screen->view()->addSubview(field);
    std::vector<double> animated;
    std::vector<double> ended;
    KeyboardObserver observer(
        *screen, [&](const KeyboardObserver::Change& change) { animated.push_back(change.height); },
        [&](const KeyboardObserver::Change& change) { ended.push_back(change.height); });

    ui::Keyboard::show(*field, nullptr, nullptr);
    EXPECT_TRUE(animated.empty());
    observer.startObserving();
    // The keyboard is already up, so it is hidden first; the two changes then report 0 and the
    // standard height, in that order.
    ui::Keyboard::hide();
    ui::Keyboard::show(*field, nullptr, nullptr);
    EXPECT_EQ(animated, (std::vector<double>{0, ui::Keyboard::StandardHeight}));
    EXPECT_TRUE(ended.empty());
    advance(ui::Keyboard::AnimationDuration);
    EXPECT_EQ(ended, animated);

    observer.stopObserving();
    // This hide would add a third height if the observer were still attached.
    ui::Keyboard::hide();
    advance(1);
    EXPECT_EQ(animated.size(), 2u);
    EXPECT_FALSE(observer.isObserving());
}

} // namespace
} // namespace kvr::test
