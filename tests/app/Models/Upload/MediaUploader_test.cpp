// Uploads of pictures and videos through libcurl to the stand-in service and its store, with the
// store's answer to chosen uploads replaced where a test needs another one.
#include "app/DevServerTest.h"
#include "support/TestVideo.h"

#include "Models/Upload/MediaUploader.h"
#include "Models/Upload/PictureUrl.h"
#include "Models/Upload/UploadTokenStore.h"
#include "foundation/Files.h"
#include "net/CurlTransport.h"
#include "net/NetworkConfig.h"

#include <sys/stat.h>

#include <cctype>
#include <deque>

namespace kvr::test {
namespace {

/// The real transport, except that the store's answers to the next uploads may be scripted: such
/// an upload does not go out and gets the scripted answer, with "key" set to the key it carried.
class ScriptedStore final : public net::Transport {
public:
    // A reply for one upload. The body needs no key: send() fills in the one the upload carried.
    struct Answer {
        long status;
        nlohmann::json body;
    };

    void answerNextUpload(Answer answer) { answers_.push_back(std::move(answer)); }
    /// Lets the next upload through to the stand-in store.
    void passNextUpload() { answers_.push_back(std::nullopt); }

    // Passes on whatever is not an upload, and uploads too when nothing is queued; otherwise this
    // upload uses up the oldest queued entry. Token requests do not end in /upload, so they take
    // no entry.
    void send(net::HttpExchange exchange, Completion completion) override
    {
        if (!exchange.url.ends_with("/upload") || answers_.empty())
            return real_.send(std::move(exchange), std::move(completion));
        // Copied, because pop_front ends the life of the element that front() refers to.
        const auto answer = answers_.front();
        answers_.pop_front();
        if (!answer)
            return real_.send(std::move(exchange), std::move(completion));
        auto body = answer->body;
        // The uploader makes the key itself, so a scripted answer cannot know it beforehand.
        body["key"] = keyIn(exchange.body);
        completion(net::HttpResult{std::nullopt, answer->status, "application/json", body.dump(), {}});
    }

private:
    static std::string keyIn(const std::string& form)
    {
        // In a multipart form a field's value follows the blank line after its header and ends at
        // the next line break, so a key field holding upload/A.jpg gives exactly that text. The
        // form has to carry the field.
        const std::string field = "name=\"key\"\r\n\r\n";
        const auto start = form.find(field) + field.size();
        return form.substr(start, form.find("\r\n", start) - start);
    }

    net::CurlTransport real_;
    // Oldest first; an empty optional stands for an upload that is let through.
    std::deque<std::optional<Answer>> answers_;
};

/// Whether `text` is `prefix`, a UUID in upper case and `suffix`.
bool holdsUuid(std::string_view text, std::string_view prefix, std::string_view suffix)
{
    // 36 is 32 hex digits and 4 hyphens. The exact length also keeps prefix and suffix from
    // overlapping and the substr below in range.
    if (!text.starts_with(prefix) || !text.ends_with(suffix) || text.size() != prefix.size() + 36 + suffix.size())
        return false;
    const auto uuid = text.substr(prefix.size(), 36);
    for (size_t i = 0; i < uuid.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // isdigit is undefined for negative values other than EOF, which a plain char may hold.
        const auto c = static_cast<unsigned char>(uuid[i]);
        if (hyphen ? c != '-' : !(std::isdigit(c) || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// Runs a real MediaUploader against the local server, with ScriptedStore in between. Uploads are
// asynchronous, so the helpers run the main queue until the completion quits it and hand back the
// outcome like a plain call.
class MediaUploaderTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        net::NetworkConfig::shared().setTransport(store);
        // Both hosts point at the local server. The /upload ending is what ScriptedStore::send
        // looks for; with another path the scripted answers would not be used.
        changeSettings([this](KvrSettings& s) {
            s.imageHost = server->filesUrl();
            s.uploadHost = server->baseUrl() + "/upload";
        });
    }

    svc::upload::PutResult uploadPicture(const std::string& jpeg)
    {
        svc::upload::PutResult result;
        uploader.uploadPicture(jpeg, [&](const svc::upload::PutResult& done) {
            result = done;
            gcd::mainQueue().quit();
        });
        // Returns once the completion above has called quit(), so the local it captured by
        // reference is still alive when it is written.
        gcd::mainQueue().run();
        return result;
    }

    std::optional<std::vector<std::string>> uploadPictures(const std::vector<std::string>& jpegs)
    {
        std::optional<std::vector<std::string>> keys;
        uploader.uploadPictures(jpegs, [&](const std::optional<std::vector<std::string>>& done) {
            keys = done;
            gcd::mainQueue().quit();
        });
        gcd::mainQueue().run();
        return keys;
    }

    // Calls that reached the server, in the order of its log. An upload with a scripted answer
    // does not appear here, which the counts below rely on.
    std::vector<devserver::ReceivedCall> callsOf(const std::string& method) const
    {
        std::vector<devserver::ReceivedCall> calls;
        for (const auto& call : server->received())
            if (call.method == method)
                calls.push_back(call);
        return calls;
    }

    std::optional<std::string> stored(const std::string& key) const { return ns::Files::read(dataRoot() / "served" / key); }

    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
    MediaUploader uploader{"session-token"};
};

TEST_F(MediaUploaderTest, PicturesGoUnderNewKeysWithOneArchivedToken)
{
    // This upload fetches the token that the next three reuse from the archive.
    const auto one = uploadPicture("jpeg one");
    ASSERT_TRUE(one.succeeded()) << one.error;
    EXPECT_TRUE(holdsUuid(one.key, "upload/", ".jpg")) << one.key;
    EXPECT_EQ(stored(one.key), "jpeg one");
    EXPECT_EQ(pictureurl::imageUrl(one.key), server->filesUrl() + one.key);

    const auto keys = uploadPictures({"jpeg two", "jpeg three", "jpeg four"});
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->size(), 3u);
    EXPECT_EQ(stored((*keys)[0]), "jpeg two");
    EXPECT_EQ(stored((*keys)[2]), "jpeg four");

    const auto uploads = callsOf("upload");
    ASSERT_EQ(uploads.size(), 4u);
    // uploads[0] is the single picture, so the batch starts at 1: uploads[1] carries keys[0].
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(uploads[i].body.at("key"), (*keys)[i - 1]);
    for (const auto& upload : uploads)
        EXPECT_EQ(upload.body.at("token"), "devserver-upload-token");
    ASSERT_EQ(callsOf("GetQiNiuUploadToken").size(), 1u);
    EXPECT_EQ(callsOf("GetQiNiuUploadToken").front().body.at("token"), "session-token");

    // The word struct is needed, since stat also names the function. The mask below drops the file
    // type bits; 0600 lets just the owner read and write the token.
    struct stat status {};
    ASSERT_EQ(::stat(UploadTokenStore::picture().archivePath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(MediaUploaderTest, SeveralPicturesFailAsAWholeWhenOneFails)
{
    store->passNextUpload();
    store->answerNextUpload({503, {{"error", "store unavailable"}}});
    EXPECT_FALSE(uploadPictures({"first", "second", "third"}));
    // Lets work that is still queued finish, so a third upload would have reached the server
    // before the count.
    runUntilIdle();
    ASSERT_EQ(callsOf("upload").size(), 1u); // the third is never sent
    // A 503 says nothing against the token, so it stays archived, unlike after the 401 in the next
    // test.
    EXPECT_TRUE(std::filesystem::exists(UploadTokenStore::picture().archivePath()));
}

TEST_F(MediaUploaderTest, ARefusedTokenIsDeletedAndTheNextUploadAsksForANewOne)
{
    store->answerNextUpload({401, {{"error", "expired token"}}});
    const auto refused = uploadPicture("jpeg");
    EXPECT_FALSE(refused.succeeded());
    EXPECT_EQ(refused.statusCode, 401);
    EXPECT_FALSE(std::filesystem::exists(UploadTokenStore::picture().archivePath()));
    // The scripted 401 kept the first attempt out of the server's log; a retry would have found
    // the queue empty and shown up there.
    EXPECT_EQ(callsOf("upload").size(), 0u); // not retried

    EXPECT_TRUE(uploadPicture("jpeg").succeeded());
    EXPECT_EQ(callsOf("GetQiNiuUploadToken").size(), 2u);
    EXPECT_EQ(callsOf("upload").size(), 1u);
}

TEST_F(MediaUploaderTest, VideosUseTheirOwnTokenAndPostTheirUprightSize)
{
    const auto file = dataRoot() / "trimmed.mp4";
    // Not a playable video: the scripted answers below supply the size, so the content does not
    // matter.
    ASSERT_TRUE(ns::Files::writeAtomically(file, std::string(100000, 'v')));
    struct Case {
        nlohmann::json rotate;
        std::string width;
        std::string height;
    };
    // A quarter turn swaps the sides: 640 × 360 with rotate 90 or 270 is reported as 360 × 640,
    // while 0 and 180 keep it. Rotate may come as a number or as text, and the answer below mixes
    // both for w and h too.
    const Case cases[] = {{0, "640", "360"}, {90, "360", "640"}, {"180", "640", "360"}, {270, "360", "640"}};
    for (const auto& c : cases) {
        store->answerNextUpload({200, {{"w", 640}, {"h", "360"}, {"rotate", c.rotate}, {"persistentId", "job-1"}}});
        MediaUploader::VideoResult result;
        uploader.uploadVideo(file, nullptr, [&](const MediaUploader::VideoResult& done) {
            result = done;
            gcd::mainQueue().quit();
        });
        gcd::mainQueue().run();
        ASSERT_EQ(result.outcome, MediaUploader::VideoResult::Outcome::Uploaded) << c.rotate;
        EXPECT_EQ(result.video.width, c.width) << c.rotate;
        EXPECT_EQ(result.video.height, c.height) << c.rotate;
        EXPECT_EQ(result.video.persistentId, "job-1");
        // Unlike picture keys, video keys have no upload/ in front.
        EXPECT_TRUE(holdsUuid(result.video.key, "", ".mp4")) << result.video.key;
    }

    // Without its size or processing id no feed can be made of the video: a failed upload.
    for (const char* missing : {"w", "h", "persistentId"}) {
        // The status is 200 in these answers, so the failure comes from the body.
        nlohmann::json answer{{"w", 640}, {"h", 360}, {"persistentId", "job-2"}};
        answer.erase(missing);
        store->answerNextUpload({200, answer});
        MediaUploader::VideoResult result;
        uploader.uploadVideo(file, nullptr, [&](const MediaUploader::VideoResult& done) {
            result = done;
            gcd::mainQueue().quit();
        });
        gcd::mainQueue().run();
        EXPECT_EQ(result.outcome, MediaUploader::VideoResult::Outcome::UploadFailed) << missing;
    }

    // The stand-in store reads the size of a real video itself.
    const auto clip = dataRoot() / "clip.mp4";
    // The scripted answers are used up by now, so this upload goes out through curl.
    ASSERT_TRUE(writeTestVideo(clip, 3));
    std::vector<double> progress;
    MediaUploader::VideoResult sent;
    uploader.uploadVideo(clip, [&](double fraction) { progress.push_back(fraction); },
                         [&](const MediaUploader::VideoResult& done) {
                             sent = done;
                             gcd::mainQueue().quit();
                         });
    gcd::mainQueue().run();
    ASSERT_EQ(sent.outcome, MediaUploader::VideoResult::Outcome::Uploaded);
    EXPECT_EQ(stored(sent.video.key), ns::Files::read(clip));
    EXPECT_EQ(sent.video.width, "160");
    EXPECT_EQ(sent.video.height, "120");
    EXPECT_FALSE(sent.video.persistentId.empty());
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_EQ(callsOf("upload").back().body.at("token"), "devserver-video-upload-token");
    // One request covers all eight uploads: four rotations, three incomplete answers and the clip.
    // An incomplete answer thus does not cost the archived token.
    EXPECT_EQ(callsOf("GetQiNiuVideoUploadToken").size(), 1u);
    EXPECT_TRUE(callsOf("GetQiNiuUploadToken").empty());
    EXPECT_TRUE(std::filesystem::exists(UploadTokenStore::video().archivePath()));
}

TEST_F(MediaUploaderTest, PictureUrls)
{
    EXPECT_EQ(pictureurl::imageUrl("upload/A.jpg") + pictureurl::kThumbnailSuffix,
              server->filesUrl() + "upload/A.jpg?imageView2/0/w/160/h/160");
    // Sizes are rounded to whole numbers: 200.4 gives 200, 100.6 gives 101.
    EXPECT_EQ(pictureurl::filledUrl("http://h/a.jpg", 200.4, 100.6), "http://h/a.jpg?imageView2/1/w/200/h/101");
    const auto feed = pictureurl::feedThumbnailUrl("http://h/a.jpg", 375);
    // The feed thumbnail is asked for at twice the given width, 375 × 2 = 750. With the same width
    // fullPictureUrl takes that suffix off again; a URL without it comes back unchanged.
    EXPECT_EQ(feed, "http://h/a.jpg?imageMogr2/thumbnail/750.0x");
    EXPECT_EQ(pictureurl::fullPictureUrl(feed, 375), "http://h/a.jpg");
    EXPECT_EQ(pictureurl::fullPictureUrl("http://h/b.jpg", 375), "http://h/b.jpg");
}

} // namespace
} // namespace kvr::test
