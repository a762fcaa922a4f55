// Through libcurl to the stand-in server on 127.0.0.1 and back.
#include "app/DevServerTest.h"

#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/DownloadUpdateScriptRequest.h"
#include "Models/HttpRequest/KvrResult.h"
#include "foundation/Files.h"

namespace kvr::test {
namespace {

// Runs real requests one after another, blocking the test on the main queue while each is under
// way.
class EndToEndTest : public DevServerTest {
protected:
    /// Starts the request and runs the main queue until one of its callbacks has run.
    static void runToCompletion(const std::shared_ptr<net::Request>& request)
    {
        // Serves as both success and failure callback, so a failing request ends the wait as well.
        const auto quit = [](const std::shared_ptr<net::Request>&) { gcd::mainQueue().quit(); };
        request->start(quit, quit);
        gcd::mainQueue().run();
    }
};

TEST_F(EndToEndTest, SignInThenReadTheProfile)
{
    auto signIn = std::make_shared<SignInRequest>("13800138000", "123456", "1", "1", "1", "udid-1");
    runToCompletion(signIn);
    const auto signedIn = KvrResult::of(*signIn);
    ASSERT_EQ(signedIn.code, "8000") << signIn->responseString();
    const auto token = signedIn.result.at("token").get<std::string>();

    // Uses the token the server has just issued, which ties the second call to the first.
    auto profile = std::make_shared<GetMyselfInfoRequest>(token);
    runToCompletion(profile);
    const auto read = KvrResult::of(*profile);
    EXPECT_EQ(read.code, "8000");
    EXPECT_EQ(read.result.at("nickname"), "小柯");

    const auto calls = server->received();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "SignIn");
    EXPECT_TRUE(calls[0].signatureValid);
    // The MD5 hex digest of "123456": the typed password itself does not go out.
    EXPECT_EQ(calls[0].body.at("password"), "e14fcd72fc01736928c70c08a0328de5");
    EXPECT_EQ(calls[1].body.at("token"), token);
}

TEST_F(EndToEndTest, AWrongSignatureGetsAFailureEnvelope)
{
    // The server was given its secret in SetUp(), so this changes only what the client signs with
    // and the two disagree.
    changeSettings([](KvrSettings& s) { s.signatureSecret = "not-the-secret-the-server-holds-0036"; });
    auto signIn = std::make_shared<SignInRequest>("13800138000", "123456", "1", "1", "1", "udid-1");
    runToCompletion(signIn);
    // The refusal travels inside an ordinary HTTP 200, so callers have to look at the code in the
    // envelope.
    EXPECT_EQ(signIn->responseStatusCode(), 200);
    const auto read = KvrResult::of(*signIn);
    EXPECT_EQ(read.code, "8020");
    EXPECT_EQ(read.msg, "signature mismatch");
    ASSERT_EQ(server->received().size(), 1u);
    EXPECT_FALSE(server->received().front().signatureValid);
}

TEST_F(EndToEndTest, UpdateScriptDownloadResumesFromThePartAlreadyHere)
{
    std::string script;
    // Numbered lines make a lost, repeated or shifted piece visible. The script is 10 × 16 + 90 ×
    // 17 + 100 × 18 = 3490 bytes long.
    for (int line = 0; line < 200; ++line)
        script += "console.log(" + std::to_string(line) + ");\n";
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "served" / "patch.js", script));
    const auto local = dataRoot() / "patch.js";
    // The first 1000 bytes end in the middle of a line, so the remaining 2490 must be joined at
    // the exact byte.
    ASSERT_TRUE(ns::Files::writeAtomically(net::partialDownloadPath(local), script.substr(0, 1000)));

    auto download = std::make_shared<DownloadUpdateScriptRequest>(server->filesUrl() + "patch.js", local);
    runToCompletion(download);
    // 206 is HTTP's Partial Content: the server sent a range and not the whole file again.
    EXPECT_EQ(download->responseStatusCode(), 206);
    EXPECT_EQ(ns::Files::read(local), script);
}

} // namespace
} // namespace kvr::test
