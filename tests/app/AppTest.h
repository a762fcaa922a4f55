#pragma once
// The base of the client's tests: the platform harness plus fixed build settings and a fixed
// envelope time (1500000000123 ms), restored afterwards.
#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "support/PlatformTest.h"

namespace kvr::test {

inline KvrSettings testSettings()
{
    KvrSettings settings;
    settings.apiEndpoint = "http://127.0.0.1:1/api/index";
    settings.imageHost = "http://127.0.0.1:1/files/";
    settings.uploadHost = "http://127.0.0.1:1/upload";
    settings.guestToken = "5d41402abc4b2a76b9719d911017c592";
    settings.signatureSecret = "0123456789abcdefghijklmnopqrstuvwxyz";
    settings.version = "35";
    settings.buildNumber = "35";
    settings.sysVersion = "9.3.2";
    settings.machine = "iPhone7,2";
    settings.screenWidth = 375;
    settings.screenHeight = 667;
    return settings;
}

class AppTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        previous_ = KvrSettings::current();
        KvrSettings::setCurrent(testSettings());
        setNow(ns::Date(1500000000.123));
    }

    void TearDown() override
    {
        KvrSettings::setCurrent(*previous_);
        PlatformTest::TearDown();
    }

    /// Changes one build setting for the rest of the test.
    template <typename Change>
    void changeSettings(Change change)
    {
        auto settings = *KvrSettings::current();
        change(settings);
        KvrSettings::setCurrent(settings);
    }

private:
    std::shared_ptr<const KvrSettings> previous_;
};

} // namespace kvr::test
