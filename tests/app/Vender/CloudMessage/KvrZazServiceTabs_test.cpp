#include "app/TabBar/MainTabBarTest.h"

#include "AppDelegate.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"

#include "ui/NavigationController.h"

namespace kvr::test {
namespace {

class KvrZazServiceTabsTest : public MainTabBarTest {
protected:
    void TearDown() override
    {
        KvrZazService::resetSharedInstance();
        MainTabBarTest::TearDown();
    }
};

TEST_F(KvrZazServiceTabsTest, ALogoutTakesEveryTabBackToItsFirstScreen)
{
    logIn();
    auto& service = KvrZazService::sharedInstance();
    service.startService();
    auto& tabs = showTabBar();
    AppDelegate::shared().setMainController(tabBar);
    for (const auto& tab : tabs.viewControllers())
        if (auto* navigation = dynamic_cast<ui::NavigationController*>(tab.get()))
            navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    tabs.setSelectedIndex(3);
    runUntilIdle();

    imServer().kick(2);
    runUntilIdle();

    EXPECT_TRUE(MySelfSingleton::sharedInstance().isGuest());
    EXPECT_EQ(tabs.selectedIndex(), 0);
    for (const auto& tab : tabs.viewControllers()) {
        if (auto* navigation = dynamic_cast<ui::NavigationController*>(tab.get())) {
            EXPECT_EQ(navigation->viewControllers().size(), 1U);
        }
    }
}

} // namespace
} // namespace kvr::test
