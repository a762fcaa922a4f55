/*
 * Injects permission changes and position fixes, then checks how the GPS city, the browsed city,
 * the stored record and the city block follow. A fix leads to a reverse geocode whose answer sets
 * the GPS city; whether the browsed city follows depends on what was known before. Stored cities
 * must be written before launch, and each injection is followed by runUntilIdle so that the answer
 * has arrived when the checks run.
 */
#include "app/Delegate/DelegateTest.h"

#include "Models/Records/KvrRecordStore.h"

#include "services/map/LocationManager.h"
#include "services/map/SearchClient.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using svc::map::AuthorizationStatus;
using svc::map::PositionSource;

constexpr svc::map::Coordinate kShanghai{31.2304, 121.4737};
constexpr svc::map::Coordinate kBeijing{39.9042, 116.4074};

class CityTest : public DelegateTest {
protected:
    /// Launches with the stored cities (none: a new install) and a recorded city block.
    AppDelegate& launchWithCities(std::optional<std::pair<std::string, std::string>> displayAndGps = std::nullopt)
    {
        // An empty GPS name in the pair stands for a browsed city without an earlier fix. The
        // reset makes launch load the record itself.
        if (displayAndGps) {
            KvrRecordStore::configureDefaultDatabase();
            KvrRecordStore::saveCities(displayAndGps->first, displayAndGps->second);
            store::Database::resetDefault();
        }
        auto& app = launch();
        // The block is in place before permission is granted, so the first city change can't slip
        // past changedCities.
        app.setGpsCityChangedBlock([this](const std::string& city) { changedCities.push_back(city); });
        PositionSource::setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
        runUntilIdle();
        return app;
    }

    void fix(const svc::map::Coordinate& where)
    {
        PositionSource::injectFix(where);
        runUntilIdle();
    }

    // Moves along the meridian, where a degree is about 111195 m at any longitude: 60 m adds
    // roughly 0.00054 degrees. Longitude stays put, so no scaling by latitude is needed.
    static svc::map::Coordinate northOf(const svc::map::Coordinate& from, double metres)
    {
        return {from.latitude + metres / 111195.0, from.longitude};
    }

    std::vector<std::string> changedCities;
};

TEST_F(CityTest, TheFirstFixMakesTheGpsCityTheBrowsedCityWithoutAsking)
{
    auto& app = launchWithCities();
    fix(kShanghai);

    EXPECT_EQ(app.gpsCity(), "上海");
    EXPECT_EQ(app.displayCity(), "上海");
    EXPECT_EQ(changedCities, std::vector<std::string>{"上海"});
    EXPECT_FALSE(frontAlert());
    const auto record = KvrRecordStore::cityInfo();
    EXPECT_EQ(record.lastDisplayCityName, "上海");
    EXPECT_EQ(record.lastGPSCityName, "上海");
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getVURNCityCache().gpsCityName, "上海");
}

TEST_F(CityTest, ABrowsedCityChosenBeforeTheFirstFixIsKept)
{
    auto& app = launchWithCities(std::pair{"北京", ""});
    fix(kShanghai);

    EXPECT_EQ(app.gpsCity(), "上海");
    EXPECT_EQ(app.displayCity(), "北京");
    // The block receives the browsed city, not the GPS city just found. With no earlier GPS city
    // to differ from, no question is asked.
    EXPECT_EQ(changedCities, std::vector<std::string>{"北京"});
    EXPECT_FALSE(frontAlert());
}

class CitySwitchTest : public CityTest, public testing::WithParamInterface<bool> {};

// Both answers share one path up to the button press. The GPS city becomes 北京 either way; the
// browsed city and the block follow only when the user switches.
TEST_P(CitySwitchTest, MovingToAnotherCityAsksWhetherToSwitch)
{
    const bool switching = GetParam();
    auto& app = launchWithCities(std::pair{"上海", "上海"});
    fix(kBeijing);

    const auto alert = frontAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "是否切换到北京");
    EXPECT_EQ(KvrRecordStore::cityInfo().lastGPSCityName, "北京"); // written before the answer
    EXPECT_EQ(KvrRecordStore::cityInfo().lastDisplayCityName, "上海");
    ASSERT_TRUE(ui::Driver().pressAlertButton(switching ? 1L : 0L)); // "Switch" or the cancel button

    EXPECT_EQ(app.gpsCity(), "北京");
    EXPECT_EQ(app.displayCity(), switching ? "北京" : "上海");
    EXPECT_EQ(changedCities, switching ? std::vector<std::string>{"北京"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Answers, CitySwitchTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& answer) { return answer.param ? "Switch" : "Cancel"; });

TEST_F(CityTest, OnlyMovesOfMoreThanFiveMetresAskForTheCity)
{
    auto& app = launchWithCities();
    fix(kShanghai);
    // The queued failure acts as a probe: it is used up by the next reverse geocode, so an
    // unchanged GPS city after the 4 m move shows that no search was made.
    svc::map::MapServer::failNextReverseGeocode(1);

    fix(northOf(kShanghai, 4));
    EXPECT_EQ(app.gpsCity(), "上海"); // not asked: the failing answer is still waiting

    fix(northOf(kShanghai, 60));
    EXPECT_EQ(app.gpsCity(), ""); // asked, and the search failed

    // Another 60 m on, the search succeeds and refills the GPS city. The name equals the browsed
    // city, so there is no alert and the block is not called a second time.
    fix(northOf(kShanghai, 120));
    EXPECT_EQ(app.gpsCity(), "上海");
    EXPECT_FALSE(frontAlert());
    EXPECT_EQ(changedCities, std::vector<std::string>{"上海"});
}

TEST_F(CityTest, WithoutPermissionThereIsNoGpsCity)
{
    auto& app = launchWithCities();
    fix(kShanghai);
    ui::Application::shared().resignActive();
    EXPECT_FALSE(app.mapLocationService().isUpdating());
    ui::Application::shared().enterBackground();

    PositionSource::setAuthorizationStatus(AuthorizationStatus::Denied);
    runUntilIdle();
    // Filled in by hand so that the empty value after returning to the foreground can only come
    // from the denied permission. The browsed city and the stored GPS name are left as they were.
    app.setGpsCity("上海");
    ui::Application::shared().enterForeground();
    EXPECT_EQ(app.gpsCity(), "");
    EXPECT_EQ(app.displayCity(), "上海");
    EXPECT_EQ(KvrRecordStore::cityInfo().lastGPSCityName, "上海");
}

} // namespace
} // namespace kvr::test
