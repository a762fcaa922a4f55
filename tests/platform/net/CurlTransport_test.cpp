// The libcurl transport against a loopback server of the test's own.
#include "TestRequest.h"

#include "devserver/ServerThread.h"
#include "net/CurlTransport.h"
#include "net/NetworkConfig.h"
#include "support/LogCapture.h"
#include "support/PlatformTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvr::test {
namespace {

using Kind = net::RequestError::Kind;

// Runs a small HTTP server on a thread of its own and sends real transfers to it, while the
// callbacks are served by the main queue on the test's thread.
class CurlTransportTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            // Sends the form fields back as the server decoded them, so a mistake in the client's
            // encoding shows up as a changed value.
            nlohmann::json fields = nlohmann::json::object();
            for (const auto& [key, value] : request.params)
                fields[key] = value;
            response.set_content(fields.dump(), "application/json");
        });
        server.Get("/large", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content(R"({"error":"no such thing"})", "application/json");
        });
        // Port 0 lets the system choose a free port, and start returns the chosen one. The
        // handlers are registered first, so they are in place when the server begins to answer.
        base = "http://127.0.0.1:" + std::to_string(thread.start("127.0.0.1", 0));
    }

    /// Starts every request and runs the main queue until all of them have finished.
    void runToCompletion(const std::vector<std::shared_ptr<TestRequest>>& requests)
    {
        // The count is shared by the copies of `done`, which serves as both success and failure
        // callback, so a request counts down however it ends. The last one stops the queue. The
        // list must not be empty: with nothing to count down, run would not return.
        auto left = std::make_shared<size_t>(requests.size());
        const auto done = [left](const std::shared_ptr<net::Request>&) {
            if (--*left == 0)
                gcd::mainQueue().quit();
        };
        for (const auto& request : requests)
            request->start(done, done);
        gcd::mainQueue().run();
    }

    std::shared_ptr<TestRequest> request(const std::string& url)
    {
        auto made = std::make_shared<TestRequest>();
        made->base = url;
        return made;
    }

    // Declared before `thread`, which keeps a reference to it; members are destroyed in reverse
    // order, so the thread goes first.
    httplib::Server server;
    devserver::ServerThread thread{server};
    std::string base;
};

TEST_F(CurlTransportTest, SeveralFormPostsInFlightAtOnce)
{
    std::vector<std::shared_ptr<TestRequest>> requests;
    for (int i = 0; i < 4; ++i) {
        auto post = request(base + "/echo");
        post->method = net::HttpMethod::Post;
        // These characters have meanings of their own in a form body: an unescaped + would arrive
        // as a space, and & would split the field in two.
        post->arguments = {{"index", std::to_string(i)}, {"request", "a+b/c=="}, {"text", "空 &="}};
        requests.push_back(post);
    }
    runToCompletion(requests);
    for (int i = 0; i < 4; ++i) {
        const auto& reply = requests[static_cast<size_t>(i)]->responseJSONObject();
        EXPECT_EQ(reply, (nlohmann::json{{"index", std::to_string(i)}, {"request", "a+b/c=="}, {"text", "空 &="}}));
        EXPECT_EQ(requests[static_cast<size_t>(i)]->responseStatusCode(), 200);
    }
}

TEST_F(CurlTransportTest, FailuresReachTheFailureCallback)
{
    // A port that was free a moment ago refuses the connection.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind picks a free one and getsockname reads it back. The socket never
    // listens and is closed before the request is made.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(probe);

    auto refused = request("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    auto large = request(base + "/large");
    // The reply is 65536 bytes, far over this limit of 1024.
    large->cap = 1024;
    auto missing = request(base + "/missing");
    auto notHttp = request("file:///etc/passwd");
    runToCompletion({refused, large, missing, notHttp});

    EXPECT_EQ(refused->error()->kind, Kind::Network);
    // Status 0 means that no HTTP reply arrived, unlike the 404 below, which has both a status and
    // a readable body.
    EXPECT_EQ(refused->responseStatusCode(), 0);
    EXPECT_EQ(large->error()->kind, Kind::ResponseTooLarge);
    // A reply over the limit is dropped whole; the part that had fitted is not handed out.
    EXPECT_TRUE(large->responseString().empty());
    EXPECT_EQ(missing->error()->kind, Kind::HttpStatus);
    EXPECT_EQ(missing->responseStatusCode(), 404);
    EXPECT_EQ(missing->responseJSONObject()["error"], "no such thing");
    // A file address counts as a failed transfer, and none of the file's contents may show up as a
    // response.
    EXPECT_EQ(notHttp->error()->kind, Kind::Network);
    EXPECT_TRUE(notHttp->responseString().empty());
}

TEST_F(CurlTransportTest, ATransferThatCannotStartIsLoggedWithoutItsQuery)
{
    // Created before the request starts, so that the message about the failed start is captured.
    LogCapture log;
    // Longer than libcurl takes a URL: the one-time code in its query must not reach the log.
    auto tooLong = request(base + "/echo?code=0a1b2c3d&pad=" + std::string(8 * 1024 * 1024, 'a'));
    runToCompletion({tooLong});
    EXPECT_EQ(tooLong->error()->kind, Kind::Network);
    // The line break right after the path makes sure that the query was cut off and not merely
    // shortened. Failure messages print 300 characters at most, because the address alone is over
    // 8 million long.
    EXPECT_TRUE(log.contains("error cannot start a transfer to " + base + "/echo\n")) << log.text().substr(0, 300);
    EXPECT_FALSE(log.contains("0a1b2c3d")) << log.text().substr(0, 300);
}

} // namespace
} // namespace kvr::test
