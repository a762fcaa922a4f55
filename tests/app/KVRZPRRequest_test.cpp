/*
 * Checks the request layer against a fake transport: what is put into a signed request, which
 * callback a reply leads to, and how KvrResult reads the reply. The fixture records account
 * notices and callbacks in one list, so tests can compare their order as well as their presence.
 * Replies are scripted before a request starts, and the queue is then drained or the clock
 * advanced before anything is checked.
 */
#include "app/AppTest.h"

#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/SettingsRequests.h"
#include "foundation/Digest.h"
#include "foundation/NotificationCenter.h"
#include "net/NetworkConfig.h"
#include "support/FakeTransport.h"

namespace kvr::test {
namespace {

using Strings = std::vector<std::string>;

class RemoteMethodTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        net::NetworkConfig::shared().setBaseUrl(KvrSettings::current()->apiEndpoint);
        transport = FakeTransport::install();
        for (const char* name : {kKVR_USER_FORBIDDEN, kKVR_TOURIST_NEED_LOGIN})
            observers.push_back(ns::NotificationCenter::defaultCenter().addObserver(
                name, [this](const ns::Notification& notice) { events.push_back(notice.name); }));
    }

    // Starts without waiting; the caller drains the queue or advances the clock before reading
    // events.
    void start(const std::shared_ptr<net::Request>& request)
    {
        request->start([this](const std::shared_ptr<net::Request>&) { events.emplace_back("success"); },
                       [this](const std::shared_ptr<net::Request>&) { events.emplace_back("failure"); });
    }

    std::shared_ptr<FakeTransport> transport;
    std::vector<ns::ObserverToken> observers;
    Strings events;
};

TEST_F(RemoteMethodTest, CompletionHookPostsAccountNoticesBeforeTheSuccessCallback)
{
    struct Case {
        FakeTransport::Reply reply;
        Strings events;
    };
    // A notice needs a successful HTTP status, a JSON content type, a body that parses as an
    // object and a code that is text. The number 8060, the cut-off body and the image type each
    // miss one of these and still end in "success", because that callback does not judge the body.
    // Status 500 ends in "failure" without a notice, although its code is "8060".
    const Case cases[] = {
        {FakeTransport::json({{"code", "8060"}, {"msg", "冻结"}}), {kKVR_USER_FORBIDDEN, "success"}},
        {FakeTransport::json({{"code", "10001"}}), {kKVR_TOURIST_NEED_LOGIN, "success"}},
        {FakeTransport::json({{"code", "8060"}}, 500), {"failure"}},
        {FakeTransport::json({{"code", 8060}}), {"success"}},
        {FakeTransport::json({{"code", "8000"}}), {"success"}},
        {FakeTransport::json(nlohmann::json::array({"8060"})), {"success"}},
        {FakeTransport::text(R"({"code":"8060")", "application/json"), {"success"}},
        {FakeTransport::text(R"({"code":"8060"})", "image/png"), {"success"}},
        {FakeTransport::failure(), {"failure"}},
    };
    for (const auto& c : cases) {
        events.clear();
        transport->replyOnce("GetMemberInfo", c.reply);
        start(std::make_shared<GetMyselfInfoRequest>("token-1"));
        runUntilIdle();
        EXPECT_EQ(events, c.events) << c.reply.body;
    }
}

TEST_F(RemoteMethodTest, SignInSendsTheSignedEnvelopeWithThePasswordDigest)
{
    transport->reply("SignIn", FakeTransport::json({{"code", "8000"}, {"result", {{"token", "t"}}}}));
    start(std::make_shared<SignInRequest>("13800138000", "s3cret!", "1", "1", "1", std::nullopt));
    runUntilIdle();

    ASSERT_EQ(transport->receivedFor("SignIn").size(), 1u);
    const auto sent = transport->receivedFor("SignIn").front();
    EXPECT_EQ(sent.exchange.method, "POST");
    EXPECT_EQ(sent.exchange.url, "http://127.0.0.1:1/api/index");
    EXPECT_EQ(sent.exchange.timeout, 60);
    // The whole body is compared, so an extra field fails the test too. "v_num" is added by the
    // request itself; the test does not pass it.
    EXPECT_EQ(sent.body, (nlohmann::json{{"mobile", "13800138000"},
                                          {"password", ns::Digest::md5Hex("s3cret!")},
                                          {"client_is_validate", "1"},
                                          {"client_is_encrypt", "1"},
                                          {"sign_type", "1"},
                                          {"v_num", "35"}}))
        << "an absent udid is left out";
    // Searches the raw body as well, in case the password slipped out outside the decoded fields.
    EXPECT_EQ(sent.exchange.body.find("s3cret"), std::string::npos);
    // A signature cannot cover itself, so it is taken out before the expected value is computed
    // from the remaining fields.
    net::Form withoutSignature;
    for (const auto& [key, value] : sent.form)
        if (key != "signature")
            withoutSignature.set(key, value);
    EXPECT_EQ(*sent.form.find("signature"), KvrNestUtility::generateRequestSignature(withoutSignature));
    EXPECT_EQ(events, Strings{"success"});
}

TEST_F(RemoteMethodTest, EmptyTextIsSentAndAbsentValuesAreLeftOut)
{
    transport->reply("SignIn", FakeTransport::json({{"code", "8020"}}));
    // Empty text and std::nullopt differ here: the mobile and udid are sent as "", while the
    // password and "client_is_encrypt" disappear from the body.
    start(std::make_shared<SignInRequest>("", std::nullopt, "1", std::nullopt, "1", ""));
    runUntilIdle();
    EXPECT_EQ(transport->received().back().body,
              (nlohmann::json{{"mobile", ""}, {"client_is_validate", "1"}, {"sign_type", "1"}, {"udid", ""}, {"v_num", "35"}}));
}

TEST_F(RemoteMethodTest, SimpleSettingsGiveUpAfterFiveSeconds)
{
    // The reply is due at 6 seconds, after the limit. Nothing may happen at 4.9, and the failure
    // has to be there at 5.0.
    transport->reply("GetSimpleSetting", FakeTransport::json({{"code", "8000"}}).after(6));
    start(std::make_shared<GetSimpleSettingsRequest>("35"));
    advance(4.9);
    EXPECT_TRUE(events.empty());
    advance(0.1);
    EXPECT_EQ(events, Strings{"failure"});
}

TEST_F(RemoteMethodTest, ABodyThatCannotBeWrittenIsNeverSent)
{
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is no continuation byte, so the token cannot
    // be written as JSON. The request fails before it reaches the transport, yet still reports
    // through its failure callback.
    auto request = std::make_shared<GetMyselfInfoRequest>("\xc3\x28");
    start(request);
    runUntilIdle();
    EXPECT_TRUE(transport->received().empty());
    EXPECT_EQ(events, Strings{"failure"});
    EXPECT_EQ(request->error()->kind, net::RequestError::Kind::InvalidArguments);
}

TEST_F(RemoteMethodTest, AResultKeepsItsReplyWhenTheRequestStartsAgainOrIsGone)
{
    // One-time replies are used in the order they were scripted: id 1 for the first start, id 2
    // for the second.
    transport->replyOnce("GetMemberInfo", FakeTransport::json({{"code", "8000"}, {"result", {{"id", "1"}}}}));
    transport->replyOnce("GetMemberInfo", FakeTransport::json({{"code", "8000"}, {"result", {{"id", "2"}}}}));
    auto request = std::make_shared<GetMyselfInfoRequest>("token-1");
    start(request);
    runUntilIdle();
    const auto first = KvrResult::of(*request);
    start(request);
    runUntilIdle();
    const auto second = KvrResult::of(*request);
    // Dropping the request before the checks proves that both results hold their own data and do
    // not point into it.
    request.reset();
    EXPECT_EQ(first.result, (nlohmann::json{{"id", "1"}}));
    EXPECT_EQ(second.result, (nlohmann::json{{"id", "2"}}));
    // The reply is a temporary that is gone after this statement, so the result must not refer to
    // it.
    const auto copied = KvrResult::fromReply(nlohmann::json{{"code", "8000"}, {"result", {"a", "b"}}});
    EXPECT_EQ(copied.result, (nlohmann::json{"a", "b"}));
}

TEST(KvrResultTest, ReadsCodeAsTextWhateverItCameAs)
{
    struct Case {
        nlohmann::json reply;
        std::string code, msg;
        nlohmann::json result;
    };
    // Numbers become text, and 8000.0 reads as "8000" without a fraction. A null or absent code
    // gives "", as does a reply that is not an object. The result is passed on whatever its type,
    // and is null when absent.
    const Case cases[] = {
        {{{"code", "8000"}, {"msg", ""}, {"result", {{"id", "1"}}}}, "8000", "", {{"id", "1"}}},
        {{{"code", 8000}, {"msg", "好"}}, "8000", "好", nullptr},
        {{{"code", 8000.0}}, "8000", "", nullptr},
        {{{"code", nullptr}, {"msg", 7}, {"result", "x"}}, "", "7", "x"},
        {{{"msg", "没有 code"}}, "", "没有 code", nullptr},
        {nlohmann::json::array({1}), "", "", nullptr},
        {nullptr, "", "", nullptr},
    };
    for (const auto& c : cases) {
        const auto read = KvrResult::fromReply(c.reply);
        EXPECT_EQ(read.code, c.code) << c.reply;
        EXPECT_EQ(read.msg, c.msg) << c.reply;
        EXPECT_EQ(read.result, c.result) << c.reply;
        // Success is judged on the converted text, so the numeric 8000 counts as well.
        EXPECT_EQ(read.succeeded(), c.code == "8000");
    }
}

} // namespace
} // namespace kvr::test
