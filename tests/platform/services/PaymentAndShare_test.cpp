/*
 * Checks payment, sharing and login that pass through another app and back. A client sends a
 * request, the simulated app holds it as pending, and the test finishes it once with a chosen
 * outcome. The answer returns through a direct callback or as an opened URL, which the fixture
 * collects in openedUrls and the test hands to the client as the app would. Running the queue
 * before and after that step brings the URLs out and then the responses. Requests already
 * answered, foreign URLs and malformed ones must be refused.
 */
#include "services/pay/WalletAppClient.h"
#include "services/social/MessengerAppClient.h"
#include "services/social/SocialLoginClient.h"

#include "ServicesTest.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using namespace svc;

class PaymentAndShareTest : public kvr::test::ServicesTest {};

TEST_F(PaymentAndShareTest, WalletResultsComeBackByTheRouteTheWalletTakes)
{
    using Route = pay::WalletApp::Route;
    // The last two fields say where the answer is expected: at the callback given to payOrder, as
    // an opened URL, or both.
    struct Case {
        pay::WalletApp::Outcome outcome;
        std::string status;
        Route route;
        bool toCallback;
        bool urlOpened;
    };
    const Case cases[] = {
        {pay::WalletApp::Outcome::Success, "9000", Route::Callback, true, false},
        {pay::WalletApp::Outcome::Cancel, "6001", Route::OpenedUrl, false, true},
        {pay::WalletApp::Outcome::Failure, "4000", Route::Both, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The service is shared by all cases, so each has to end its payment before the next one
        // starts.
        auto& client = pay::WalletAppClient::defaultService();
        pay::WalletApp wallet(client);
        std::vector<nlohmann::json> results;
        std::vector<nlohmann::json> standby;
        client.payOrder("partner=1&sign=abc", "kestrova", [&](const nlohmann::json& r) { results.push_back(r); });
        EXPECT_EQ(wallet.pendingOrder(), "partner=1&sign=abc");
        ASSERT_TRUE(wallet.finish(c.outcome, c.route));
        EXPECT_FALSE(wallet.pendingOrder());
        runUntilIdle();
        // Stops the test on a wrong count, because the lines below index the first element.
        ASSERT_EQ(results.size(), c.toCallback ? 1u : 0u);
        ASSERT_EQ(openedUrls.size(), c.urlOpened ? 1u : 0u);
        if (c.toCallback) {
            EXPECT_EQ(results[0]["resultStatus"], c.status);
            EXPECT_EQ(results[0]["result"], "partner=1&sign=abc");
        }
        if (c.urlOpened) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The scheme is the one given to payOrder.
            EXPECT_EQ(openedUrls[0].rfind("kestrova://walletpay?", 0), 0u);
            // The payment has ended, so the opened URL reaches the standby callback.
            EXPECT_TRUE(client.processOrderWithPaymentResult(
                openedUrls[0], [&](const nlohmann::json& r) { standby.push_back(r); }));
            runUntilIdle();
            ASSERT_EQ(standby.size(), 1u);
            EXPECT_EQ(standby[0]["resultStatus"], c.status);
        }
        EXPECT_FALSE(wallet.finish(c.outcome, c.route)) << "nothing is pending any more";
        // The list belongs to the fixture and outlives the case: with the URL of the cancelled
        // payment still in it, the next case would count 2 and not 1.
        openedUrls.clear();
    }
}

TEST_F(PaymentAndShareTest, WalletUrlsWithoutAPendingPaymentGoToTheStandbyCallbackAndOthersAreRefused)
{
    auto& client = pay::WalletAppClient::defaultService();
    std::vector<nlohmann::json> standby;
    auto keep = [&](const nlohmann::json& r) { standby.push_back(r); };
    EXPECT_TRUE(client.processOrderWithPaymentResult("kestrova://walletpay?memo=x", keep));
    // A percent sign must be followed by two hex digits, so "%zz" makes the whole URL refused. The
    // next two fail for another host under the same scheme and for not being a URL, and none of
    // the three calls the callback.
    EXPECT_FALSE(client.processOrderWithPaymentResult("kestrova://walletpay?memo=%zz", keep));
    EXPECT_FALSE(client.processOrderWithPaymentResult("kestrova://page?page_type=app_start", keep));
    EXPECT_FALSE(client.processOrderWithPaymentResult("not a url", keep));
    runUntilIdle();
    ASSERT_EQ(standby.size(), 1u);
    EXPECT_FALSE(standby[0].contains("resultStatus")) << "a missing status stays missing for the app to judge";
}

TEST(WalletOrderTest, TheWalletReadsAnOrdersFieldsAndThoseOfItsContent)
{
    // Values stand in double quotes, and quotes inside them are escaped. The raw literal keeps
    // those backslashes, so the order text holds them as written here.
    const std::string order = R"(app_id="2016"&biz_content="{\"out_trade_no\":\"P7\",\"total_amount\":\"30.00\"}"&passback_params="a\"b"&sign="dev")";
    // A key is looked up among the order's fields and in the JSON object inside biz_content, which
    // is how out_trade_no gives P7. Each of these gives no value: an unquoted value, a missing
    // closing quote, text after the closing quote where a separator belongs, and content that is
    // an array and not an object.
    const struct {
        std::string order;
        std::string key;
        std::optional<std::string> value;
    } cases[] = {
        {order, "app_id", "2016"},
        {order, "out_trade_no", "P7"},
        {order, "total_amount", "30.00"},
        {order, "passback_params", "a\"b"},
        {order, "notify_url", std::nullopt},
        {"", "app_id", std::nullopt},
        {"order=1", "order", std::nullopt},
        {R"(app_id="2016)", "app_id", std::nullopt},
        {R"(app_id="2016"x="1")", "app_id", std::nullopt},
        {R"(biz_content="[1]")", "out_trade_no", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pay::WalletAppClient::orderField(c.order, c.key), c.value) << c.order << " " << c.key;
}

class ResponseRecorder : public social::MessengerDelegate {
public:
    void onResp(const social::Response& response) override { responses.push_back(response); }
    std::vector<social::Response> responses;
};

class MessengerTest : public kvr::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // The id registered here is also the scheme of the URLs that bring answers back; the
        // client refuses those under another scheme.
        client.registerApp("app0123456789abcdef");
        app.setInstalled(true);
    }

    /// Hands every opened URL to the client, as the app's open-URL path does.
    void handOver()
    {
        runUntilIdle();
        // The exchange empties the fixture's list before the loop, so a URL is handed over once,
        // and one opened meanwhile can't disturb the iteration.
        for (const auto& url : std::exchange(openedUrls, {}))
            EXPECT_TRUE(client.handleOpenURL(url, delegate));
        runUntilIdle();
    }

    social::MessengerAppClient client;
    // Built from client, so it has to be declared after it: members are initialised in order of
    // declaration.
    social::MessengerApp app{client};
    std::shared_ptr<ResponseRecorder> delegate = std::make_shared<ResponseRecorder>();
};

TEST_F(MessengerTest, ShareAuthAndPayAnswersReachTheDelegateWithTheirKindsAndCodes)
{
    social::ShareRequest share;
    // The length is given because the thumbnail is binary data: four bytes, the first of them
    // 0x89, which is not text and must come through unchanged.
    share.message = {"title", "description", std::string("\x89PNG", 4), "https://example.test/page"};
    share.scene = social::SceneTimeline;
    ASSERT_TRUE(client.openApp());
    ASSERT_TRUE(client.sendShare(share));
    EXPECT_EQ(app.pendingShare()->message.thumbData, std::string("\x89PNG", 4));
    EXPECT_EQ(app.pendingShare()->scene, 1);
    ASSERT_TRUE(app.answerShare(-2));

    ASSERT_TRUE(client.sendAuth({"userinfo,base", "kestrova"}));
    // The code contains "&" and "=", which separate fields in a query, so it arrives whole only if
    // it is escaped in the URL and decoded again.
    ASSERT_TRUE(app.answerAuth(0, "code&=1"));

    ASSERT_TRUE(client.sendPay({"1900000109", "prepay-1", "Sign=Pay", "nonce", 1500000000U, "sig", "wx0a1b2c3d4e5f6071"}));
    EXPECT_EQ(app.pendingPay()->timeStamp, 1500000000U);
    ASSERT_TRUE(app.answerPay(-5));
    EXPECT_FALSE(app.answerPay(0)) << "nothing is pending any more";
    // All three answers are still waiting as URLs at this point; handing them over together also
    // checks that the responses keep the order of the answers.
    handOver();

    ASSERT_EQ(delegate->responses.size(), 3u);
    EXPECT_EQ(delegate->responses[0].kind, social::ResponseKind::Share);
    EXPECT_EQ(delegate->responses[0].errCode, -2);
    EXPECT_EQ(delegate->responses[1].kind, social::ResponseKind::Auth);
    EXPECT_EQ(delegate->responses[1].code, "code&=1");
    EXPECT_EQ(delegate->responses[1].state, "kestrova");
    EXPECT_EQ(delegate->responses[2].kind, social::ResponseKind::Pay);
    EXPECT_EQ(delegate->responses[2].errCode, -5);
}

TEST_F(MessengerTest, UrlsThatAreNotMessengerResponsesAreNotTaken)
{
    // In turn: a foreign scheme, no errCode, an errCode that is not a number, one in exponent form
    // where plain digits are needed, and an unknown host.
    for (const std::string url : {"kestrova://pay?errCode=0", "app0123456789abcdef://pay", "app0123456789abcdef://pay?errCode=x",
                                  "app0123456789abcdef://pay?errCode=1e3", "app0123456789abcdef://other?errCode=0"})
        EXPECT_FALSE(client.handleOpenURL(url, delegate)) << url;

    app.setInstalled(false);
    EXPECT_FALSE(client.isAppInstalled());
    EXPECT_FALSE(client.openApp());
    EXPECT_FALSE(client.sendShare({}));
}

class LoginRecorder : public social::SocialLoginDelegate {
public:
    void didLogin() override { events.emplace_back("login"); }
    void didNotLogin(bool cancelled) override { events.emplace_back(cancelled ? "cancelled" : "failed"); }
    void didNotNetwork() override { events.emplace_back("no network"); }
    // A missing nickname reads as an empty text, but value() throws if info is not an object, so
    // such answers have to be reported another way.
    void didGetUserInfo(const nlohmann::json& info) override { events.push_back("info " + info.value("nickname", "")); }
    std::vector<std::string> events;
};

TEST_F(PaymentAndShareTest, SocialLoginAnswersThroughTheOpenUrlPath)
{
    social::SocialLoginApp::setInstalled(true);
    auto delegate = std::make_shared<LoginRecorder>();
    auto client = social::SocialLoginClient::create("1101234567", delegate);
    auto handOver = [&] {
        runUntilIdle();
        // Takes the URLs out of the fixture before handling them, so the refused login's URL is
        // not handed over again with the approved one.
        for (const auto& url : std::exchange(openedUrls, {}))
            EXPECT_TRUE(social::SocialLoginClient::handleOpenURL(url));
        runUntilIdle();
    };

    ASSERT_TRUE(client->authorize({"get_info", "get_user_info", "get_simple_userinfo"}, false));
    EXPECT_THAT(*social::SocialLoginApp::pendingAuthorization(), ElementsAre("get_info", "get_user_info", "get_simple_userinfo"));
    // The flag marks the refusal as the user's own cancelling, recorded as "cancelled" and not
    // "failed".
    social::SocialLoginApp::refuse(true);
    handOver();
    EXPECT_FALSE(client->getUserInfo()) << "no user info before a login";

    ASSERT_TRUE(client->authorize({"get_user_info"}, false));
    social::SocialLoginApp::approve("OPENID", "TOKEN");
    handOver();
    // The id is there once the URL has been handled, and from then on getUserInfo is accepted.
    EXPECT_EQ(client->openId(), "OPENID");
    ASSERT_TRUE(client->getUserInfo());
    social::SocialLoginApp::answerUserInfo({{"nickname", "Kai"}, {"gender", "男"}});
    ASSERT_TRUE(client->getUserInfo());
    // An answer that is not an object is reported as "no network", not as user info.
    social::SocialLoginApp::answerUserInfo("not a dictionary");
    runUntilIdle();

    EXPECT_THAT(delegate->events, ElementsAre("cancelled", "login", "info Kai", "no network"));
    // The URL is well formed for this app id but is refused, because the login it would answer has
    // already ended.
    EXPECT_FALSE(social::SocialLoginClient::handleOpenURL("login1101234567://auth?result=ok")) << "nothing pending";
}

} // namespace
