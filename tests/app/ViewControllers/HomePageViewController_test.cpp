#include "ViewControllers/HomePageViewController/HomePageViewController.h"

#include "AppDelegate.h"
#include "Models/Records/KvrRecordStore.h"
#include "app/AppTest.h"
#include "services/SharedServices.h"
#include "services/map/LocationManager.h"
#include "store/Database.h"
#include "ui/BarButtonItem.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class HomePageViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        KvrRecordStore::configureDefaultDatabase();
    }

    void TearDown() override
    {
        store::Database::resetDefault();
        svc::resetSharedServices();
        AppTest::TearDown();
    }
};

TEST_F(HomePageViewControllerTest, AsksForLocationAndFollowsTheBrowsedCity)
{
    const int requestsBefore = svc::map::PositionSource::authorizationRequests();
    auto home = std::make_shared<HomePageViewController>();
    home->view();
    EXPECT_EQ(svc::map::PositionSource::authorizationRequests(), requestsBefore + 1);

    const auto& cityChanged = AppDelegate::shared().gpsCityChangedBlock();
    ASSERT_TRUE(cityChanged);
    cityChanged("上海");
    ASSERT_TRUE(home->navigationItem().leftBarButtonItem());
    EXPECT_EQ(home->navigationItem().leftBarButtonItem()->title(), "上海");
    EXPECT_EQ(KvrRecordStore::cityInfo().lastDisplayCityName, "上海");

    home.reset();
    AppDelegate::shared().gpsCityChangedBlock()("北京"); // the screen is gone: nothing happens
    EXPECT_EQ(KvrRecordStore::cityInfo().lastDisplayCityName, "上海");
}

} // namespace
} // namespace kvr::test
