/*
 * Runs single requests, batches and resumable downloads against a fake transport and checks the
 * callbacks, the response accessors and what was sent. A test registers replies under a key, in
 * most cases the URL, starts a request and then moves the main queue or the clock with
 * runUntilIdle() or advance(). Callbacks arrive in that last step, so the order is reply, start,
 * advance, expect. The download fixture builds on the request fixture and adds files on disk,
 * which carry state from one attempt to the next. The form codec is tested at the end without a
 * fixture.
 */
#include "TestRequest.h"

#include "net/BatchRequest.h"
#include "net/NetworkConfig.h"
#include "foundation/Files.h"
#include "support/FakeTransport.h"
#include "support/PlatformTest.h"

namespace kvr::test {
namespace {

using Kind = net::RequestError::Kind;
using Strings = std::vector<std::string>;

class RequestTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // This equals the default address of started(), so a TestRequest whose base is left empty
        // reaches replies registered under the same URL.
        net::NetworkConfig::shared().setBaseUrl("https://api.test/api/index");
        transport = FakeTransport::install();
    }

    // Hands back a request that is already under way. Sending happens inside start(), so a test
    // that needs another cap, time-out or method has to build its request by hand and set the
    // fields first.
    std::shared_ptr<TestRequest> started(std::string url = "https://api.test/api/index")
    {
        auto request = std::make_shared<TestRequest>();
        request->base = std::move(url);
        request->startRecording();
        return request;
    }

    std::shared_ptr<FakeTransport> transport;
};

TEST_F(RequestTest, StatusDecidesTheOutcomeAndCallbacksRunLaterOnTheMainQueue)
{
    struct Case {
        long status;
        Strings events;
    };
    // 199, 200 and 299 sit at the edges of the successful range, and 304 shows that an answer
    // which is no server error still counts as a failure.
    const Case cases[] = {
        {200, {"complete hook", "success"}}, {204, {"complete hook", "success"}}, {299, {"complete hook", "success"}},
        {199, {"failed hook", "failure"}},   {304, {"failed hook", "failure"}},   {500, {"failed hook", "failure"}},
    };
    for (const auto& c : cases) {
        // A reply set with reply() stays in force after use, so each status gets an address of its
        // own.
        const std::string url = "https://api.test/" + std::to_string(c.status);
        transport->reply(url, FakeTransport::json({{"code", "8000"}}, c.status));
        auto request = started(url);
        EXPECT_TRUE(request->events.empty()) << "callbacks never run inside start()";
        runUntilIdle();
        EXPECT_EQ(request->events, c.events) << c.status;
        EXPECT_EQ(request->responseStatusCode(), c.status);
        // The body is parsed whatever the status: a caller can read the service's code from a 500
        // just as from a 200.
        EXPECT_EQ(request->responseJSONObject()["code"], "8000");
        EXPECT_EQ(request->error().has_value(), c.status < 200 || c.status > 299);
        if (request->error()) {
            EXPECT_EQ(request->error()->kind, Kind::HttpStatus);
        }
    }
}

TEST_F(RequestTest, JsonIsParsedOnlyForAcceptedTypesAndWellFormedBodies)
{
    net::NetworkConfig::shared().setAcceptableContentTypes({"application/json", "text/html"});
    struct Case {
        std::string contentType;
        std::string body;
        nlohmann::json parsed;
    };
    // The type is matched without regard to case or parameters, so "Text/HTML; charset=utf-8"
    // counts as text/html. The octet-stream body is valid JSON but has a type that was not
    // accepted. The 300 nested arrays are well formed too, yet nesting that deep must give null.
    const Case cases[] = {
        {"application/json", R"({"code":"8000"})", {{"code", "8000"}}},
        {"Text/HTML; charset=utf-8", "[1,2]", {1, 2}},
        {"application/octet-stream", R"({"code":"8000"})", nullptr},
        {"application/json", R"({"code":"80)", nullptr},
        {"application/json", std::string(300, '[') + std::string(300, ']'), nullptr},
        {"application/json", "", nullptr},
    };
    for (const auto& c : cases) {
        // The cases share one address, so each reply is used up by its own request.
        transport->replyOnce("https://api.test/api/index", FakeTransport::text(c.body, c.contentType));
        auto request = started();
        runUntilIdle();
        // A body that cannot be parsed does not fail the request: the object is null, the raw text
        // stays readable and the success callback still runs.
        EXPECT_EQ(request->events.back(), "success") << c.body;
        EXPECT_EQ(request->responseJSONObject(), c.parsed) << c.body;
        EXPECT_EQ(request->responseString(), c.body);
    }
}

TEST_F(RequestTest, TransportFailuresEndInTheFailureCallback)
{
    struct Case {
        FakeTransport::Reply reply;
        size_t cap;
        Kind kind;
    };
    // The second reply is due at 61 s, past the default time-out, and the third body has 2048
    // bytes against a cap of 1024.
    const Case cases[] = {
        {FakeTransport::failure(), 1024, Kind::Network},
        {FakeTransport::json({{"code", "8000"}}).after(61), 1024, Kind::TimedOut},
        {FakeTransport::text(std::string(2048, 'x')), 1024, Kind::ResponseTooLarge},
    };
    for (const auto& c : cases) {
        transport->replyOnce("https://api.test/api/index", c.reply);
        auto request = std::make_shared<TestRequest>();
        request->cap = c.cap;
        request->startRecording();
        // The two steps, 59.9 s and then 0.2 s, straddle the limit of 60 s. The time-out must show
        // at 60.1 s, before the late reply would arrive at 61 s.
        advance(59.9);
        if (c.kind == Kind::TimedOut) {
            EXPECT_TRUE(request->events.empty()) << "the default time-out is 60 s";
        }
        advance(0.2);
        EXPECT_EQ(request->events, (Strings{"failed hook", "failure"}));
        ASSERT_TRUE(request->error().has_value());
        EXPECT_EQ(request->error()->kind, c.kind);
        EXPECT_TRUE(request->responseJSONObject().is_null());
    }
}

TEST_F(RequestTest, ShorterTimeOutOfARequestClass)
{
    // Reply and time-out both fall due at 5 s, and the test settles the tie: the time-out wins.
    transport->reply("https://api.test/api/index", FakeTransport::json({{"code", "8000"}}).after(5));
    auto request = std::make_shared<TestRequest>();
    request->timeout = 5;
    request->startRecording();
    // The interval travels with the exchange, so it can be checked before the clock moves.
    EXPECT_EQ(transport->received().back().exchange.timeout, 5);
    advance(5);
    EXPECT_EQ(request->events.back(), "failure");
    EXPECT_EQ(request->error()->kind, Kind::TimedOut);
}

TEST_F(RequestTest, PostSendsAnEncodedFormAndGetAQuery)
{
    auto post = std::make_shared<TestRequest>();
    post->method = net::HttpMethod::Post;
    post->arguments = {{"method", "Ping"}, {"request", "a+b/c=="}, {"note", "空 &="}};
    transport->reply("Ping", FakeTransport::json({}));
    post->start();
    const auto& sent = transport->received().back().exchange;
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, "https://api.test/api/index");
    // Fields keep the order they were given in. A plus must be escaped as %2B, because the decoder
    // turns a bare one into a space and "a+b/c==" would come back changed. The space is written as
    // %20, and 空 as its three UTF-8 bytes E7 A9 BA.
    EXPECT_EQ(sent.body, "method=Ping&request=a%2Bb%2Fc%3D%3D&note=%E7%A9%BA%20%26%3D");
    EXPECT_EQ(sent.headers.front().first, "Content-Type");
    // rfind with position 0 tests for a prefix, so a charset may follow the type.
    EXPECT_EQ(sent.headers.front().second.rfind("application/x-www-form-urlencoded", 0), 0u);
    // decode() returns an optional, so this comparison also fails if the body could not be
    // decoded.
    EXPECT_EQ(net::Form::decode(sent.body), post->arguments);

    auto get = std::make_shared<TestRequest>();
    get->path = "/files";
    get->arguments = {{"a", "1 2"}};
    // The key spells out the expected address: base, then path, then the arguments as a query with
    // the space escaped.
    transport->reply("https://api.test/api/index/files?a=1%202", FakeTransport::json({}));
    get->start();
    EXPECT_EQ(transport->received().back().exchange.method, "GET");
    runUntilIdle();
}

TEST_F(RequestTest, ArgumentsThatCannotBeBuiltAreNeverSent)
{
    auto request = std::make_shared<TestRequest>();
    // requestArgument() will throw. The layer has to catch that and report it the usual way, hook
    // first and callback second, with nothing handed to the transport.
    request->argumentsFail = true;
    request->startRecording();
    runUntilIdle();
    EXPECT_TRUE(transport->received().empty());
    EXPECT_EQ(request->events, (Strings{"failed hook", "failure"}));
    EXPECT_EQ(request->error()->kind, Kind::InvalidArguments);
}

TEST_F(RequestTest, TheLayerKeepsARequestAliveUntilItsCallbacksRanThenLetsGo)
{
    transport->reply("https://api.test/api/index", FakeTransport::json({{"code", "8000"}}).after(1));
    std::weak_ptr<net::Request> watched;
    int successes = 0;
    {
        // The test's own strong reference ends with this block, so a request that is still there
        // afterwards is held by the layer.
        auto request = std::make_shared<TestRequest>();
        watched = request;
        // The callback holds the request it is given only while it runs.
        request->start([&successes](const std::shared_ptr<net::Request>& r) { successes += r->responseStatusCode() == 200; },
                       nullptr);
    }
    EXPECT_FALSE(watched.expired());
    advance(1);
    EXPECT_EQ(successes, 1);
    // Drains what is still queued first, since a waiting task could hold the last reference.
    runUntilIdle();
    EXPECT_TRUE(watched.expired());

    {
        // Callbacks are optional: a request started without them is kept and released in the same
        // way.
        auto fireAndForget = std::make_shared<TestRequest>();
        watched = fireAndForget;
        fireAndForget->start();
    }
    advance(1);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(transport->received().size(), 2u);
}

TEST_F(RequestTest, BatchSucceedsOnlyWhenEveryMemberDid)
{
    // The delays set the order of arrival: a and bad answer after 1 s, b after 2 s. The reply for
    // b serves both batches.
    transport->reply("https://api.test/a", FakeTransport::json({{"code", "8000"}}).after(1));
    transport->reply("https://api.test/b", FakeTransport::json({{"code", "8000"}}).after(2));
    transport->reply("https://api.test/bad", FakeTransport::text("", "text/plain", 500).after(1));
    auto member = [](std::string url) {
        auto request = std::make_shared<TestRequest>();
        request->base = std::move(url);
        return request;
    };
    Strings outcome;
    // The text is captured by value because the returned callback outlives this call; the outcome
    // list is shared by reference.
    auto record = [&outcome](std::string what) {
        return [&outcome, what](const std::shared_ptr<net::BatchRequest>&) { outcome.push_back(what); };
    };

    auto good = std::make_shared<net::BatchRequest>(
        std::vector<std::shared_ptr<net::Request>>{member("https://api.test/a"), member("https://api.test/b")});
    good->start(record("success"), record("failure"));
    advance(1);
    EXPECT_TRUE(outcome.empty()) << "waits for the slower member";
    advance(1);
    EXPECT_EQ(outcome, Strings{"success"});
    for (const auto& request : good->requestArray())
        EXPECT_EQ(request->responseJSONObject()["code"], "8000");

    outcome.clear();
    auto bad = std::make_shared<net::BatchRequest>(
        std::vector<std::shared_ptr<net::Request>>{member("https://api.test/b"), member("https://api.test/bad")});
    bad->start(record("success"), record("failure"));
    // Three seconds cover both members, so a second callback, set off by b's success at 2 s, would
    // show up in the list.
    advance(3);
    EXPECT_EQ(outcome, Strings{"failure"});
    EXPECT_EQ(bad->failedRequest(), bad->requestArray()[1]);
}

class DownloadTest : public RequestTest {
protected:
    // Makes a new request for each attempt. What one attempt leaves for the next is therefore the
    // partial file on disk, not anything kept in the object. One second is enough for the
    // undelayed replies to arrive.
    std::shared_ptr<TestRequest> download()
    {
        auto request = std::make_shared<TestRequest>();
        request->base = "https://cdn.test/patch.js";
        request->download = dataRoot() / "patch.js";
        request->startRecording();
        advance(1);
        return request;
    }

    const std::string url = "https://cdn.test/patch.js";
};

TEST_F(DownloadTest, ABrokenTransferIsResumedWhereItStopped)
{
    // A reply with both a body and a failure delivers its bytes and then breaks off, which leaves
    // a partial file of 6 bytes.
    auto broken = FakeTransport::text("first-");
    broken.failure = net::TransportFailure{net::TransportFailure::Kind::Network, "connection reset"};
    transport->replyOnce(url, broken);
    transport->replyOnce(url, FakeTransport::text("second", "application/javascript", 206));

    EXPECT_EQ(download()->events.back(), "failure");
    EXPECT_FALSE(std::filesystem::exists(dataRoot() / "patch.js"));

    const auto resumed = download();
    EXPECT_EQ(resumed->events.back(), "success");
    // "first-" has 6 bytes, numbered 0 to 5, so the next one wanted is byte 6. The 206 answer is
    // appended to the part, and the joined file then takes the target's name.
    EXPECT_EQ(transport->received().back().exchange.headers, (decltype(net::HttpExchange::headers){{"Range", "bytes=6-"}}));
    EXPECT_EQ(ns::Files::read(dataRoot() / "patch.js"), "first-second");
    EXPECT_FALSE(std::filesystem::exists(net::partialDownloadPath(dataRoot() / "patch.js")));
    // The body of a download goes to the file and is not kept in memory as well.
    EXPECT_TRUE(resumed->responseString().empty());
}

TEST_F(DownloadTest, ErrorPagesNeverReachTheFile)
{
    // Plants a part of 5 bytes, as if an earlier transfer had broken off.
    ASSERT_TRUE(ns::Files::writeAtomically(net::partialDownloadPath(dataRoot() / "patch.js"), "stale"));
    transport->replyOnce(url, FakeTransport::text("not found", "text/plain", 404));
    transport->replyOnce(url, FakeTransport::text("", "text/plain", 416));
    transport->replyOnce(url, FakeTransport::text("whole", "application/javascript", 200));

    // The error text is readable from the response, while the part stays as it was and could still
    // be resumed.
    EXPECT_EQ(download()->responseString(), "not found");
    EXPECT_EQ(ns::Files::read(net::partialDownloadPath(dataRoot() / "patch.js")), "stale");
    EXPECT_EQ(download()->events.back(), "failure"); // 416: the stale part is dropped
    EXPECT_EQ(download()->events.back(), "success");
    // With the part still there this request would have asked for bytes=5-. No headers means it
    // started from the beginning, so "whole" is not glued to "stale".
    EXPECT_TRUE(transport->received().back().exchange.headers.empty());
    EXPECT_EQ(ns::Files::read(dataRoot() / "patch.js"), "whole");
}

TEST(FormTest, DecodingRejectsBrokenEscapesAndKeepsOrder)
{
    // An escape needs two hex digits: the first text ends after one, the second has letters
    // outside the range. Both reject the whole form.
    EXPECT_FALSE(net::Form::decode("a=%4").has_value());
    EXPECT_FALSE(net::Form::decode("a=%zz").has_value());
    // The plus reads as a space, the empty piece between the two ampersands is skipped, and "c"
    // without an equals sign becomes a field with an empty value.
    const auto form = net::Form::decode("b=2&a=x+y&&c");
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(*form, (net::Form{{"b", "2"}, {"a", "x y"}, {"c", ""}}));
    net::Form replaced{{"k", "1"}, {"j", "2"}};
    // Setting a key that exists replaces its value in place, so "k" stays ahead of "j".
    replaced.set("k", "3");
    EXPECT_EQ(replaced.fields().front(), (net::Form::Field{"k", "3"}));
}

} // namespace
} // namespace kvr::test
