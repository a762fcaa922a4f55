/*
 * Launches the app on a fake transport and reads the delegate's orientation mask before, during
 * and after the tab bar presents a movie player.
 */
#include "MainTabBarController.h"
#include "app/Delegate/DelegateTest.h"

#include "media/MoviePlayerViewController.h"

namespace kvr::test {
namespace {

class OrientationTest : public DelegateTest {};

TEST_F(OrientationTest, LandscapeOnlyWhileTheTabBarPresentsTheMoviePlayer)
{
    launch();
    advance(6);
    EXPECT_EQ(delegate->supportedInterfaceOrientationsForWindow(), 2u);
    const auto tabBar = delegate->mainController();
    ASSERT_TRUE(tabBar);
    auto player = std::make_shared<media::MoviePlayerViewController>("https://video/clip.mp4");
    tabBar->presentViewController(player, false);
    runUntilIdle();
    // 26 is 2 + 8 + 16: the bit reported before stays set and two more join it.
    EXPECT_EQ(delegate->supportedInterfaceOrientationsForWindow(), 26u);
    player->done();
    advance(1);
    EXPECT_EQ(delegate->supportedInterfaceOrientationsForWindow(), 2u);
    // A plain controller is presented the same way, so the wider mask has to come from the player,
    // not from presenting as such.
    tabBar->presentViewController(std::make_shared<ui::ViewController>(), false);
    runUntilIdle();
    EXPECT_EQ(delegate->supportedInterfaceOrientationsForWindow(), 2u);
}

} // namespace
} // namespace kvr::test
