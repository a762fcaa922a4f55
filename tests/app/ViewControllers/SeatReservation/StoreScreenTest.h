#pragma once
// The fixture of the store screens' tests: a fake transport, a signed-in user at the last position
// 31.2, 121.5, and a navigation stack on screen to push the screen under test on.
#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "MySelfSingleton.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "ui/Driver.h"
#include "ui/NavigationController.h"

namespace kvr::test {

class StoreScreenTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        MySelfSingleton::sharedInstance().setToken("t-user");
        MySelfSingleton::sharedInstance().setUser_token("t-user");
        AppDelegate::shared().setLocationCoordinate2D({31.2, 121.5});
    }
    void TearDown() override
    {
        AppDelegate::shared().setGpsCity("");
        AppDelegate::shared().setLocationCoordinate2D({0, 0});
        KvrNestCacheManager::resetDefaultManager();
        AppTest::TearDown();
    }

    void push(const ui::ViewControllerPtr& screen)
    {
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(screen, false);
        runUntilIdle();
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

} // namespace kvr::test
