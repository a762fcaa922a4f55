/*
 * Sends messenger responses and activations to a launched delegate and checks what comes out:
 * alerts, the login block, notifications, requests and the tag list cache. The fixture launches
 * the app before each test, so the delegate and the first activation's requests already exist when
 * a body starts. Responses go through respond, which drains pending work before the checks read
 * any result.
 */
#include "app/Delegate/DelegateTest.h"


#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using svc::social::Response;
using svc::social::ResponseKind;

class CallbackTest : public DelegateTest {
protected:
    // The base set-up has to run before launch, and the tests use the delegate that launch leaves
    // behind.
    void SetUp() override
    {
        DelegateTest::SetUp();
        launch();
    }

    /// Shows `screen` on top, in a navigation controller of its own.
    std::shared_ptr<ui::NavigationController> showOnTop(const std::shared_ptr<ui::ViewController>& screen)
    {
        auto navigation = std::make_shared<ui::NavigationController>(screen);
        // Keeping the returned window in the fixture stops it from being released when this helper
        // returns.
        windows.push_back(show(navigation));
        return navigation;
    }

    // Calls the delegate directly and then runs the queued work, so callers can check alerts and
    // requests straight away.
    void respond(ResponseKind kind, int errCode, const std::string& code = {})
    {
        Response response;
        response.kind = kind;
        response.errCode = errCode;
        response.code = code;
        delegate->onResp(response);
        runUntilIdle();
    }

    // Gives "" when there is no alert, which lets the table state "no alert" as an ordinary
    // expected title.
    std::string frontAlertTitle() const
    {
        const auto alert = frontAlert();
        return alert ? alert->title() : "";
    }

    std::vector<std::shared_ptr<ui::Window>> windows;
};

// The messenger's other answers ----------------------------------------------------------------

TEST_F(CallbackTest, FailedMessengerResponsesShowTheirAlerts)
{
    struct Case {
        ResponseKind kind;
        int code;
        const char* title; // "" for none
    };
    // The kind matters as well as the code: -2 is silent for a share but shows "取消登录" for a login,
    // while -4 shows the same title for both.
    const Case cases[] = {
        {ResponseKind::Share, -1, "普通错误类型"}, {ResponseKind::Share, -2, ""},
        {ResponseKind::Share, -3, "发送失败"},     {ResponseKind::Share, -4, "授权失败"},
        {ResponseKind::Share, -5, "微信不支持"},   {ResponseKind::Share, -6, ""},
        {ResponseKind::Auth, -2, "取消登录"},
        {ResponseKind::Auth, -4, "授权失败"},
    };
    std::vector<std::string> codes;
    // Registered before the failures so that the final check can prove none of them, login
    // failures included, handed over a code.
    delegate->setWeChatSendAuthRespBlock([&codes](const std::string& code) { codes.push_back(code); });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.code);
        // Each case gets a fresh screen on top, and its alert is dismissed below, so a title left
        // by one row can't satisfy the next.
        showOnTop(std::make_shared<ui::ViewController>());
        respond(c.kind, c.code);
        EXPECT_EQ(frontAlertTitle(), c.title);
        if (frontAlert())
            ui::Driver().pressAlertButton(0L);
    }
    EXPECT_TRUE(codes.empty());
}

TEST_F(CallbackTest, AnAuthorisedLoginHandsTheCodeToTheLoginScreen)
{
    std::vector<std::string> codes;
    delegate->setWeChatSendAuthRespBlock([&codes](const std::string& code) { codes.push_back(code); });
    respond(ResponseKind::Auth, 0, "auth-code-1");
    EXPECT_EQ(codes, std::vector<std::string>{"auth-code-1"});
    EXPECT_FALSE(frontAlert());
}

TEST_F(CallbackTest, ASuccessfulShareIsReportedAnnouncedAndConfirmed)
{
    // Must be stored before the response arrives, because the share report takes its content_type
    // from this key.
    ns::UserDefaults::standardUserDefaults().setString("feed", "LAST_SHARE_CONTENT_TYPE");
    std::vector<std::string> posted;
    auto& centre = ns::NotificationCenter::defaultCenter();
    // Both observers append to one vector, so the comparison below checks the order of the two
    // notifications as well as their number.
    const auto shared = centre.addObserver("ShareSuccess", [&](const ns::Notification& n) { posted.push_back(n.name); });
    const auto reload = centre.addObserver("ReloadTableViewData", [&](const ns::Notification& n) { posted.push_back(n.name); });

    respond(ResponseKind::Share, 0);
    EXPECT_EQ(posted, (std::vector<std::string>{"ShareSuccess", "ReloadTableViewData"}));
    EXPECT_EQ(frontAlertTitle(), "分享成功");
    // Nobody is signed in here, so the report carries the guest token.
    const auto report = transport->receivedFor("FinishedShareSns").back().body;
    EXPECT_EQ(report["token"], testSettings().guestToken);
    EXPECT_EQ(report["sns_platform"], "wx");
    EXPECT_EQ(report["content_type"], "feed");
}

// Activation ------------------------------------------------------------------------------------

TEST_F(CallbackTest, TheTagListIsFetchedWhenItIsMoreThanSevenDaysFromNowEitherWay)
{
    // Later counts build on this one fetch, hence the assertion. Its token is empty, unlike the
    // share report, which sends the guest token.
    ASSERT_EQ(sentCount("GetTagList"), 1u); // the first activation after install
    EXPECT_EQ(transport->receivedFor("GetTagList").back().body["token"], "");

    transport->reply("GetTagList", FakeTransport::json({{"code", 8000}, {"result", {"开黑", "上分"}}}));
    // The clock moves before the app becomes active, since the age of the last fetch is judged
    // during activation. Resigning first is needed because the app is already active after launch.
    const auto reactivateAt = [this](ns::Date now) {
        setNow(now);
        ui::Application::shared().resignActive();
        ui::Application::shared().becomeActive();
        runUntilIdle();
    };
    constexpr double kWeek = 7 * 86400;
    const ns::Date firstFetch = ns::Date::now();
    // Exactly 604800 seconds in either direction is not yet more than a week, so the count stays
    // at 1.
    reactivateAt(firstFetch.dateByAddingTimeInterval(kWeek));
    reactivateAt(firstFetch.dateByAddingTimeInterval(-kWeek));
    EXPECT_EQ(sentCount("GetTagList"), 1u);

    const ns::Date secondFetch = firstFetch.dateByAddingTimeInterval(kWeek + 1);
    reactivateAt(secondFetch);
    EXPECT_EQ(sentCount("GetTagList"), 2u);
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getTagListCache().tagList,
              (std::vector<std::string>{"开黑", "上分"}));

    transport->reply("GetTagList", FakeTransport::json({{"code", "8001"}, {"result", {"x"}}}));
    // The distance now runs from the second fetch: 604801 seconds back lands on firstFetch again,
    // and a third request still goes out.
    reactivateAt(secondFetch.dateByAddingTimeInterval(-kWeek - 1));
    EXPECT_EQ(sentCount("GetTagList"), 3u);
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getTagListCache().tagList.size(), 2u); // other codes change nothing
}

} // namespace
} // namespace kvr::test
