#pragma once
// The base of the client's tests: the platform and screen harness plus fixed build settings and a fixed
// envelope time (1500000000123 ms), restored afterwards. The shared session, the cache manager, the IM
// service and the outside-link opener are forgotten after every test.
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "KvrOutsideLink.h"
#include "KvrSettings.h"
#include "MySelfSingleton.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZENotificationCenter.h"
#include "support/UiTest.h"

namespace kvr::test {

inline KvrSettings testSettings()
{
    KvrSettings settings;
    settings.apiEndpoint = "http://127.0.0.1:1/api/index";
    settings.imageHost = "http://127.0.0.1:1/files/";
    settings.uploadHost = "http://127.0.0.1:1/upload";
    settings.imAppKey = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
    settings.imLoginToken = "402816";
    settings.imDemoKey = "6c2e0b9a4f1d8e7c3b5a29d0e1f4c7b8";
    settings.imApiUrl = "https://im-api.test/nimserver";
    settings.weChatAppId = "wx0a1b2c3d4e5f6071";
    settings.weChatAppSecret = "d41d8cd98f00b204e9800998ecf8427e";
    settings.qqAppId = "1105123456";
    settings.weChatApiHost = "https://wechat.test";
    settings.contentHost = "https://content.test";
    settings.guestToken = "5d41402abc4b2a76b9719d911017c592";
    settings.signatureSecret = "0123456789abcdefghijklmnopqrstuvwxyz";
    settings.version = "35";
    settings.buildNumber = "35";
    settings.sysVersion = "9.3.2";
    settings.machine = "iPhone7,2";
    settings.screenWidth = 375;
    settings.screenHeight = 667;
    settings.grabOrderNoticeAccount = "00000000000000000000000000000001";
    settings.orderRequestAccount = "00000000000000000000000000000002";
    settings.orderStatusAccount = "00000000000000000000000000000003";
    settings.systemNoticeAccount = "00000000000000000000000000000004";
    settings.officialNoticeAccount = "00000000000000000000000000000005";
    settings.oneYuanGrabAccount = "00000000000000000000000000000006";
    settings.combinedNoticeAccount = "00000000000000000000000000000007";
    settings.officialCustomerServiceAccount = "00000000000000000000000000000008";
    settings.godCustomerServiceAccount = "00000000000000000000000000000009";
    settings.officialCustomerServiceAvatar = "/upload/avatar/official.jpg";
    settings.godCustomerServiceAvatar = "/upload/avatar/god.jpg";
    settings.customerServicePhone = "400-820-0035";
    settings.appRatingUrl = "https://apps.example.test/rate";
    return settings;
}

/// A signed-in user's token, as the service hands them out (32 hex digits).
inline constexpr char kSignedInUserToken[] = "0123456789abcdef0123456789abcdef";

class AppTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        previous_ = KvrSettings::current();
        KvrSettings::setCurrent(testSettings());
        setNow(ns::Date(1500000000.123));
    }

    void TearDown() override
    {
        KvrNestCacheManager::resetDefaultManager();
        MySelfSingleton::resetSharedInstance();
        KvrZazService::resetSharedInstance();
        ZIZENotificationCenter::resetSharedCenter();
        KvrOutsideLink::setOpener(nullptr);
        KvrSettings::setCurrent(*previous_);
        UiTest::TearDown();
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
