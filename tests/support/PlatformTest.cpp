#include "support/PlatformTest.h"

#include "dispatch/GlobalQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/DateFormatter.h"
#include "foundation/Files.h"
#include "foundation/Locale.h"
#include "foundation/NotificationCenter.h"
#include "foundation/TimeZone.h"
#include "foundation/UserDefaults.h"
#include "net/NetworkConfig.h"
#include "net/Reachability.h"
#include "store/Database.h"
#include "ui/SystemQuestion.h"

#include <cstdlib>
#include <string>

namespace kvr::test {
namespace {

constexpr ui::PrivacyService kAskedAhead[] = {ui::PrivacyService::Location, ui::PrivacyService::Notifications,
                                              ui::PrivacyService::Camera, ui::PrivacyService::Photos};

} // namespace

void PlatformTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    ns::DataRoot::setHome(root_);
    clock_ = std::make_shared<gcd::VirtualClock>();
    gcd::MainQueue::resetShared(clock_);
    gcd::GlobalQueue::shared().setInline(true);
    ns::NotificationCenter::resetDefaultCenter();
    ns::UserDefaults::resetStandardUserDefaults();

    const auto shanghai = ns::TimeZone::timeZoneWithName("Asia/Shanghai");
    ASSERT_TRUE(shanghai.has_value());
    ns::TimeZone::setDefaultTimeZone(*shanghai);
    ns::Locale::setCurrentLocale(ns::Locale("zh_CN"));
    ns::Locale::setPreferredLanguages({"zh-CN"});
    setNow(kPinnedNow);
    ns::Date::setNowProvider([this] { return pinnedNow_.timeIntervalSince1970() + (clock_->now() - pinnedAt_); });
    net::NetworkConfig::reset();
    // A phone that was set up before: asked about location, notices, the camera and the photos (each
    // test gives the status it needs); the microphone's question still shows on the first request.
    for (const auto service : kAskedAhead)
        ui::setAskedAhead(service, true);
}

void PlatformTest::TearDown()
{
    gcd::mainQueue().runUntilIdle();
    ns::NotificationCenter::resetDefaultCenter();
    ns::UserDefaults::resetStandardUserDefaults();
    store::Database::resetDefault();
    ns::Date::resetNowProvider();
    ns::TimeZone::resetDefaultTimeZone();
    ns::Locale::resetCurrentLocale();
    ns::Locale::resetPreferredLanguages();
    net::NetworkConfig::reset();
    net::Reachability::shared().reset();
    ns::Files::remove(root_);
}

void PlatformTest::setNow(ns::Date now)
{
    pinnedNow_ = now;
    pinnedAt_ = clock_->now();
}

ns::Date PlatformTest::localTime(std::string_view text)
{
    const auto date = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text);
    EXPECT_TRUE(date.has_value()) << "not a local time: " << text;
    return date.value_or(ns::Date());
}

} // namespace kvr::test

// Font configuration keeps process-wide caches that it never frees once text has been measured or
// drawn; the leak checker is told they are not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
