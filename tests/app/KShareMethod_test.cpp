/*
 * Shares pages and texts through KShareMethod with a simulated Weixin client and checks what
 * reaches it and what the user is told. An accepted share stays pending until the test answers it
 * with a result code, which then decides the alert, the report to the server and the
 * notifications. The client's state is shared, so a test answers its share and closes its alert
 * before it goes on.
 */
#include "KShareMethod.h"

#include "app/Delegate/DelegateTest.h"
#include "foundation/NotificationCenter.h"
#include "services/social/MessengerAppClient.h"
#include "ui/AlertView.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using svc::social::MessengerApp;
using svc::social::MessengerAppClient;

class KShareMethodTest : public DelegateTest {
protected:
    void SetUp() override
    {
        DelegateTest::SetUp();
        launch();
        MessengerAppClient::shared().registerApp("wx0a1b2c3d4e5f6071");
        weixin().setInstalled(true);
    }

    // Gives "" when there is no alert, so expecting "" is how a case says that nothing is shown.
    std::string frontAlertTitle() const { return frontAlert() ? frontAlert()->title() : ""; }

    // Does nothing without an alert, so it can follow every case.
    void closeAlert()
    {
        if (frontAlert())
            ui::Driver().pressAlertButton(0L);
    }

    // Returns a new handle on each call; settings such as setInstalled() last because they live in
    // the shared client behind it.
    static MessengerApp weixin() { return MessengerApp(MessengerAppClient::shared()); }
};

TEST_F(KShareMethodTest, AWebPageGoesToTheChosenSceneWithItsFieldsUnchanged)
{
    const auto image = ui::Image::named("gaosuFriend");
    for (const int scene : {0, 1}) {
        KShareMethod::weixinShareWithTitle("标题", "", image, "https://content.test/activity/tell/index/K7", scene);
        ASSERT_TRUE(weixin().pendingShare());
        const auto& sent = *weixin().pendingShare();
        EXPECT_FALSE(sent.bText);
        EXPECT_EQ(sent.scene, scene);
        EXPECT_EQ(sent.message.title, "标题");
        EXPECT_EQ(sent.message.description, "");
        EXPECT_EQ(sent.message.thumbData, image->pngData());
        EXPECT_EQ(sent.message.webpageUrl, "https://content.test/activity/tell/index/K7");
        // Answers with -2, a code that raises no alert, so that the check at the end of the test
        // finds none.
        weixin().answerShare(-2);
        runUntilIdle();
    }
    // Without an image the share still goes out, just with empty thumbnail data.
    KShareMethod::weixinShareWithTitle("无图", "描述", nullptr, "https://content.test/x", 0);
    ASSERT_TRUE(weixin().pendingShare());
    EXPECT_TRUE(weixin().pendingShare()->message.thumbData.empty());
    EXPECT_FALSE(frontAlert());
}

TEST_F(KShareMethodTest, MissingOrClosedWeixinIsToldAndNothingIsSent)
{
    // Installed but refusing to open is a different state from not installed, and has its own
    // alert.
    weixin().setOpenable(false);
    KShareMethod::weixinShareWithTitle("t", "", nullptr, "https://content.test/x", 0);
    EXPECT_EQ(frontAlertTitle(), "微信单方面关闭了分享");
    EXPECT_FALSE(weixin().pendingShare());
    closeAlert();

    // The text share does not bring WeChat forward, so a refusing WeChat still gets it.
    KShareMethod::weixinShareContentMethod("文字", 1);
    ASSERT_TRUE(weixin().pendingShare());
    EXPECT_TRUE(weixin().pendingShare()->bText);
    EXPECT_EQ(weixin().pendingShare()->text, "文字");
    EXPECT_EQ(weixin().pendingShare()->scene, 1);
    weixin().answerShare(-2);
    runUntilIdle();

    // A missing app stops both kinds of share, unlike the closed one above, which still got the
    // text.
    weixin().setInstalled(false);
    KShareMethod::weixinShareWithTitle("t", "", nullptr, "https://content.test/x", 0);
    EXPECT_EQ(frontAlertTitle(), "您未安装微信");
    closeAlert();
    KShareMethod::weixinShareContentMethod("文字", 0);
    EXPECT_EQ(frontAlertTitle(), "您未安装微信");
    EXPECT_FALSE(weixin().pendingShare());
}

TEST_F(KShareMethodTest, WeixinsAnswerIsReportedAnnouncedAndShown)
{
    struct Case {
        int code;
        const char* alert;
        size_t reports;
        size_t notices;
    };
    // Only code 0 reports to the server and posts its two notices. The codes -2 and 7 stay silent,
    // while the others just raise an alert.
    const Case cases[] = {
        {0, "分享成功", 1, 2}, {-1, "普通错误类型", 0, 0}, {-2, "", 0, 0}, {-3, "发送失败", 0, 0},
        {-4, "授权失败", 0, 0}, {-5, "微信不支持", 0, 0},    {7, "", 0, 0},
    };
    size_t notices = 0;
    auto& centre = ns::NotificationCenter::defaultCenter();
    const auto shared = centre.addObserver("ShareSuccess", [&](const ns::Notification&) { ++notices; });
    const auto reload = centre.addObserver("ReloadTableViewData", [&](const ns::Notification&) { ++notices; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        notices = 0;
        // The transport keeps the requests of earlier cases, so only the difference belongs to
        // this one.
        const auto reportsBefore = sentCount("FinishedShareSns");
        KShareMethod::weixinShareWithTitle("t", "", nullptr, "https://content.test/x", 0);
        ASSERT_TRUE(weixin().answerShare(c.code));
        runUntilIdle();
        EXPECT_EQ(frontAlertTitle(), c.alert);
        EXPECT_EQ(sentCount("FinishedShareSns") - reportsBefore, c.reports);
        EXPECT_EQ(notices, c.notices);
        closeAlert();
    }
    EXPECT_EQ(transport->receivedFor("FinishedShareSns").back().body["content_type"], "");
}

} // namespace
} // namespace kvr::test
