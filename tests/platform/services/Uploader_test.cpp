// The object store's uploader: form uploads through libcurl to the stand-in store, and the
// store's answers that must not count as stored.
#include "ServicesTest.h"

#include "devserver/DevServer.h"
#include "foundation/Files.h"
#include "services/upload/Uploader.h"
#include "support/FakeTransport.h"

namespace kvr::test {
namespace {

using svc::upload::PutResult;
using svc::upload::Uploader;

// Each test runs its own DevServer that keeps uploads below dataRoot()/store, so it can compare
// the uploader's answer, the requests the server recorded and the bytes on disk.
class UploaderTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        devserver::Options options;
        options.files = dataRoot() / "store";
        server = std::make_unique<devserver::DevServer>(options);
        server->start();
    }

    Uploader uploader() const { return Uploader(server->baseUrl() + "/upload"); }
    // A test starts an upload and then blocks in run() until a callback calls quit(), so each
    // callback that can end the upload has to reach quit().
    static void quit() { gcd::mainQueue().quit(); }
    static void run() { gcd::mainQueue().run(); }
    // Reads the store's folder directly, without asking the server; the result is empty when no
    // such file was written.
    std::optional<std::string> stored(const std::string& key) const { return ns::Files::read(dataRoot() / "store" / key); }

    std::unique_ptr<devserver::DevServer> server;
};

TEST_F(UploaderTest, PutsBytesAndFilesAsTheStoresFormUpload)
{
    // Bytes that look like the form's own syntax and hold a zero byte still arrive unchanged.
    const std::string bytes = std::string("\xff\xd8--kvr-boundary-\r\n\r\n", 22) + std::string(1, '\0') + std::string(200000, 'j');
    std::vector<double> progress;
    PutResult result;
    // The callbacks write to locals by reference, which holds because run() returns only after the
    // completion has called quit().
    uploader().putData(bytes, "upload/A.jpg", "picture-token", [&](const PutResult& done) { result = done; quit(); },
                       {[&](double fraction) { progress.push_back(fraction); }});
    run();
    ASSERT_TRUE(result.succeeded()) << result.error;
    EXPECT_EQ(result.statusCode, 200);
    EXPECT_EQ(result.key, "upload/A.jpg");
    EXPECT_EQ(result.body->at("key"), "upload/A.jpg");
    // Compares 200,023 bytes: 22 from the literal, whose count takes in its terminating zero, one
    // more zero and 200,000 letters.
    EXPECT_EQ(stored("upload/A.jpg"), bytes);
    ASSERT_FALSE(progress.empty());
    // Fractions may repeat but not fall, and the last one has to reach the whole.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);

    const auto video = dataRoot() / "trimmed.mp4";
    ASSERT_TRUE(ns::Files::writeAtomically(video, "mp4 bytes"));
    uploader().putFile(video, "B.mp4", "video-token", [&](const PutResult& done) { result = done; quit(); });
    run();
    ASSERT_TRUE(result.succeeded()) << result.error;
    EXPECT_EQ(stored("B.mp4"), "mp4 bytes");

    // The server's record has the form's token, key and byte count but not the content, which is
    // why the bytes themselves are checked through stored().
    const auto calls = server->received();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].body, (nlohmann::json{{"token", "picture-token"}, {"key", "upload/A.jpg"}, {"size", bytes.size()}}));
    EXPECT_EQ(calls[1].body.at("token"), "video-token");
}

// In the second case 4.jpg is stored, ../5.jpg is answered with 400 and 6.jpg is not tried, so the
// failure callback runs in place of the final one.
TEST_F(UploaderTest, SeveralFilesGoInOrderAndStopAtTheFirstFailure)
{
    struct Case {
        std::vector<std::string> keys;
        std::vector<std::string> done;
        bool allDone;
        // The keys the server recorded. A refused key is not among them, so the second case
        // expects one entry although two files were tried.
        std::vector<std::string> sent;
    };
    // The store refuses a key that would leave its folder.
    const Case cases[] = {
        {{"upload/1.jpg", "upload/2.jpg", "upload/3.jpg"}, {"upload/1.jpg", "upload/2.jpg", "upload/3.jpg"}, true,
         {"upload/1.jpg", "upload/2.jpg", "upload/3.jpg"}},
        {{"upload/4.jpg", "../5.jpg", "upload/6.jpg"}, {"upload/4.jpg"}, false, {"upload/4.jpg"}},
    };
    // The server's list grows across the cases, so each case reads on from where the last one
    // ended: index 0 first, then index 3.
    size_t before = 0;
    for (const auto& c : cases) {
        std::vector<svc::upload::UploadFile> files;
        for (const auto& key : c.keys)
            files.push_back({"bytes of " + key, key});
        std::vector<std::string> done;
        std::optional<PutResult> failed;
        bool allDone = false;
        uploader().putFiles(files, "picture-token",
                            {[&](const PutResult& file) { done.push_back(file.key); },
                             [&](const PutResult& file) { failed = file; quit(); },
                             [&] { allDone = true; quit(); }});
        run();
        // Drains what is still queued after quit(), so that an upload or callback following the
        // failure would show in the checks below.
        runUntilIdle();
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(allDone, c.allDone);
        EXPECT_EQ(failed.has_value(), !c.allDone);
        if (failed) {
            EXPECT_EQ(failed->statusCode, 400);
        }
        const auto calls = server->received();
        std::vector<std::string> sent;
        for (size_t i = before; i < calls.size(); ++i)
            sent.push_back(calls[i].body.at("key"));
        before = calls.size();
        EXPECT_EQ(sent, c.sent);
        for (const auto& key : c.sent)
            EXPECT_EQ(stored(key), "bytes of " + key);
    }
    EXPECT_FALSE(stored("upload/6.jpg"));
}

// Each reply is scripted, and an answer counts as stored only with status 200 and a JSON body
// whose key equals the requested one.
TEST_F(UploaderTest, OnlyAnAnswerOf200NamingTheKeyCountsAsStored)
{
    using Reply = FakeTransport::Reply;
    struct Case {
        const char* what;
        Reply reply;
        // The status the result has to carry; 0 stands for a request that got no HTTP answer.
        long status;
    };
    const Case cases[] = {
        {"rejected token", FakeTransport::json({{"key", "upload/K.jpg"}, {"error", "expired token"}}, 401), 401},
        {"no key", FakeTransport::json({{"w", 100}, {"h", 80}}), 200},
        {"another key", FakeTransport::json({{"key", "upload/other.jpg"}}), 200},
        {"no body", FakeTransport::text(""), 200},
        {"not JSON", FakeTransport::text("stored", "application/json"), 200},
        {"other success status", FakeTransport::json({{"key", "upload/K.jpg"}}, 201), 201},
        {"network failure", FakeTransport::failure(), 0},
    };
    auto transport = FakeTransport::install();
    const Uploader fake("http://store.invalid/upload");
    for (const auto& c : cases) {
        transport->replyOnce(fake.uploadUrl(), c.reply);
        std::optional<PutResult> result;
        // This completion does not call quit(), because runUntilIdle() returns by itself once the
        // queue is empty.
        fake.putData("jpeg", "upload/K.jpg", "token", [&](const PutResult& done) { result = done; });
        runUntilIdle();
        ASSERT_TRUE(result) << c.what;
        EXPECT_FALSE(result->succeeded()) << c.what;
        EXPECT_FALSE(result->error.empty()) << c.what;
        EXPECT_EQ(result->statusCode, c.status) << c.what;
        // The result names the requested key even when the reply names upload/other.jpg.
        EXPECT_EQ(result->key, "upload/K.jpg") << c.what;
    }

    std::optional<PutResult> unreadable;
    fake.putFile(dataRoot() / "missing.mp4", "M.mp4", "token", [&](const PutResult& done) { unreadable = done; });
    runUntilIdle();
    ASSERT_TRUE(unreadable);
    EXPECT_FALSE(unreadable->succeeded());
    // A file that cannot be read fails before a request is made, so the transport has still seen
    // just the seven requests of the cases.
    EXPECT_EQ(transport->received().size(), std::size(cases));
}

} // namespace
} // namespace kvr::test
