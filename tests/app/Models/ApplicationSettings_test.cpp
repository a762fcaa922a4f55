/*
 * Drives ApplicationSettings::fetchOncePerDay against a fake transport and a set clock, then
 * checks the withdrawal weekdays. A successful reply lands in KvrNestCacheManager, and further
 * calls on that date send nothing. The weekday checks involve no request, as they work on settings
 * objects built in place.
 */
#include "Models/Settings/ApplicationSettings.h"

#include "KvrNestCacheManager.h"

#include "app/AppTest.h"
#include "support/FakeTransport.h"

namespace kvr::test {
namespace {

class ApplicationSettingsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Starting with a fresh default manager keeps settings stored by an earlier test from
        // suppressing the first fetch.
        KvrNestCacheManager::resetDefaultManager();
        transport_ = FakeTransport::install();
        setNow(localTime("2024-05-20 09:00:00"));
    }

    std::shared_ptr<FakeTransport> transport_;
};

TEST_F(ApplicationSettingsTest, FetchesOncePerCalendarDayAndOnlyAfterASuccess)
{
    // The refusal is used up by the first call; the reply registered after it answers the later
    // ones.
    transport_->replyOnce("GetAppSettings", FakeTransport::json({{"code", "8001"}, {"msg", "busy"}}));
    transport_->reply("GetAppSettings",
                      FakeTransport::json({{"code", "8000"},
                                           {"result", {{"service_phone", "400-1"}, {"withdraw_time", {"1", "3"}}}}}));
    int fetched = 0;
    const auto trigger = [&] {
        ApplicationSettings::fetchOncePerDay("token-a", [&](const ApplicationSettings&) { ++fetched; });
        runUntilIdle();
    };

    trigger();  // refused: nothing stored, asked again
    EXPECT_FALSE(KvrNestCacheManager::defaultManager().getApplicationSettings().service_phone);
    trigger();
    trigger();  // same day: nothing sent
    EXPECT_EQ(transport_->receivedFor("GetAppSettings").size(), 2u);
    EXPECT_EQ(transport_->receivedFor("GetAppSettings").back().body["token"], "token-a");
    EXPECT_EQ(fetched, 1);
    const auto stored = KvrNestCacheManager::defaultManager().getApplicationSettings();
    EXPECT_EQ(stored.service_phone, "400-1");
    EXPECT_EQ(stored.withdraw_time, (std::vector<std::string>{"1", "3"}));

    // Only about fifteen hours have passed since the last fetch, but the date has changed, so the
    // rule goes by calendar days and not by 24-hour spans.
    setNow(localTime("2024-05-21 00:00:05"));
    trigger();
    EXPECT_EQ(transport_->receivedFor("GetAppSettings").size(), 3u);
}

TEST_F(ApplicationSettingsTest, WithdrawalWeekdays)
{
    // Stored days run from 1 for Monday to 7 for Sunday, while the method takes 1 for Sunday. Day
    // d therefore opens weekday d % 7 + 1: "3" gives 4 and "7" gives 1. An empty list opens Monday
    // alone.
    struct Case {
        std::vector<std::string> days;
        std::vector<int> open;  // calendar weekdays, 1 Sunday
    };
    const Case cases[] = {
        {{"1", "3"}, {2, 4}},
        {{"7"}, {1}},
        {{}, {2}},
        {{"6"}, {7}},
    };
    for (const auto& c : cases) {
        ApplicationSettings settings;
        settings.withdraw_time = c.days;
        for (int weekday = 1; weekday <= 7; ++weekday) {
            const bool expected = std::find(c.open.begin(), c.open.end(), weekday) != c.open.end();
            EXPECT_EQ(settings.isWithdrawalAllowedOnWeekday(weekday), expected) << "weekday " << weekday;
        }
    }
    // Default settings have no days listed, so the Monday rule applies; 2024-05-20 is a Monday.
    ApplicationSettings monday;
    EXPECT_TRUE(monday.isWithdrawalAllowedOn(localTime("2024-05-20 12:00:00")));
    EXPECT_FALSE(monday.isWithdrawalAllowedOn(localTime("2024-05-21 12:00:00")));
}

} // namespace
} // namespace kvr::test
