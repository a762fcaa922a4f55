/*
 * Checks the version, build number, device model and language given by the application helpers,
 * first with the fixture's settings and then after changing them within the test.
 */
#include "Vender/Category/UIKit/UIApplication/UIApplication+ApplicationInfo.h"

#include "app/AppTest.h"
#include "foundation/Locale.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ApplicationInfoTest = AppTest;

TEST_F(ApplicationInfoTest, TellsTheBuildSettingsAndTheUsersLanguage)
{
    EXPECT_EQ(applicationinfo::kvr_version(), "35");
    EXPECT_EQ(applicationinfo::kvr_deviceModel(), "iPhone7,2");
    EXPECT_EQ(applicationinfo::kvr_currentLanguage(), "zh-CN");
    ns::Locale::setPreferredLanguages({"en-GB", "zh-Hans-CN"});
    EXPECT_EQ(applicationinfo::kvr_currentLanguage(), "en-GB") << "the first preferred language, not the locale";

    changeSettings([](KvrSettings& settings) { settings.buildNumber = "36"; });
    EXPECT_EQ(applicationinfo::kvr_build(), 36);
    // A text that does not start with a number reads as build 0 instead of failing.
    changeSettings([](KvrSettings& settings) { settings.buildNumber = "beta"; });
    EXPECT_EQ(applicationinfo::kvr_build(), 0);
}

} // namespace
} // namespace kvr::test
