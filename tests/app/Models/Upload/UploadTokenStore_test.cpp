// The archived upload tokens: used until their expiry day, replaced only by a usable token.
#include "app/AppTest.h"

#include "Models/Upload/MediaUploader.h"
#include "Models/Upload/UploadTokenStore.h"
#include "Models/UploadModels.h"
#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"
#include "support/FakeTransport.h"

namespace kvr::test {
namespace {

// Puts a token in the archive, sets the clock and the fake reply, then checks both the token that
// fetch() hands back and whether a request went out for it.
class UploadTokenStoreTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
    }

    static void archive(const UploadTokenStore& store, std::optional<std::string> expires, std::optional<std::string> token)
    {
        QiNiuToken stored;
        stored.ExpiresDate = std::move(expires);
        stored.UploadToken = std::move(token);
        // Written straight to the store's file, so that expired or incomplete tokens can be put
        // there. A failing ASSERT returns from this helper alone, not from the test.
        ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(stored, store.archivePath()));
    }

    std::optional<std::string> fetch(const UploadTokenStore& store)
    {
        // A value no reply uses, so a completion that is not called cannot pass for a missing
        // token.
        std::optional<std::string> token = "not called";
        store.fetchToken("session-token", [&](const std::optional<std::string>& given) { token = given; });
        runUntilIdle();
        return token;
    }

    // The envelope of a successful answer; just its result differs between cases.
    static FakeTransport::Reply tokenReply(const nlohmann::json& result)
    {
        return FakeTransport::json({{"code", "8000"}, {"msg", ""}, {"result", result}});
    }

    std::shared_ptr<FakeTransport> transport;
};

TEST_F(UploadTokenStoreTest, AnArchivedTokenIsUsedUntilItsExpiryDayBegins)
{
    struct Case {
        const char* now;
        std::optional<std::string> expires;
        std::optional<std::string> token;
        bool reused;
    };
    // The expiry day itself is excluded: with 2024-05-20 the token serves at 23:59:59 on the 19th
    // and no longer at 00:00:00 on the 20th. An unreadable or missing date, or a missing or empty
    // token, leads to a request.
    const Case cases[] = {
        {"2024-05-19 23:59:59", "2024-05-20", "stored-token", true},
        {"2024-05-20 00:00:00", "2024-05-20", "stored-token", false},
        {"2024-06-02 12:00:00", "2024-05-20", "stored-token", false},
        {"2024-05-19 10:00:00", "2024-5-20x", "stored-token", false},
        {"2024-05-19 10:00:00", std::nullopt, "stored-token", false},
        {"2024-05-19 10:00:00", "2024-05-20", std::nullopt, false},
        {"2024-05-19 10:00:00", "2024-05-20", "", false},
    };
    transport->reply("GetQiNiuUploadToken", tokenReply({{"ExpiresDate", "2024-06-30"}, {"UploadToken", "new-token"}}));
    const auto store = UploadTokenStore::picture();
    for (const auto& c : cases) {
        // Written anew for each case, because a case that fetches leaves new-token in the archive.
        archive(store, c.expires, c.token);
        setNow(localTime(c.now));
        // The log of requests grows over the loop, so each case counts from here.
        const auto before = transport->receivedFor("GetQiNiuUploadToken").size();
        EXPECT_EQ(fetch(store), c.reused ? "stored-token" : "new-token") << c.now << " " << c.expires.value_or("-");
        const auto asked = transport->receivedFor("GetQiNiuUploadToken");
        EXPECT_EQ(asked.size() - before, c.reused ? 0u : 1u) << c.now;
        if (!c.reused) {
            EXPECT_EQ(asked.back().body.at("token"), "session-token");
            EXPECT_EQ(store.archivedToken(), "new-token"); // archived for the next upload
        }
    }

    // A missing archive is fetched too, and the video token has its own archive and method.
    std::filesystem::remove(store.archivePath());
    // The clock still stands at 2024-05-19, before the fetched token's 2024-06-30, so this token
    // can be reused by the last fetch of the test.
    EXPECT_EQ(fetch(store), "new-token");
    transport->reply("GetQiNiuVideoUploadToken", tokenReply({{"ExpiresDate", "2024-06-30"}, {"UploadToken", "video-token"}}));
    EXPECT_EQ(fetch(UploadTokenStore::video()), "video-token");
    EXPECT_EQ(fetch(UploadTokenStore::video()), "video-token");
    EXPECT_EQ(transport->receivedFor("GetQiNiuVideoUploadToken").size(), 1u);
    // The video token was archived in between, yet the picture token is unchanged: neither
    // overwrites the other.
    EXPECT_EQ(fetch(store), "new-token");
}

TEST_F(UploadTokenStoreTest, ARepliesWithoutAUsableTokenGiveNone)
{
    const auto store = UploadTokenStore::picture();
    archive(store, "2024-01-01", "expired-token");
    setNow(localTime("2024-05-19 10:00:00"));
    // In order: no token, an empty one, an unreadable date, no date, a result that is not an
    // object, a refusing code, HTTP status 500 in spite of code 8000, and a failed transport.
    const FakeTransport::Reply replies[] = {
        tokenReply({{"ExpiresDate", "2024-06-30"}}),
        tokenReply({{"ExpiresDate", "2024-06-30"}, {"UploadToken", ""}}),
        tokenReply({{"ExpiresDate", "next month"}, {"UploadToken", "new-token"}}),
        tokenReply({{"UploadToken", "new-token"}}),
        tokenReply("not a token"),
        FakeTransport::json({{"code", "8020"}, {"msg", "not signed in"}}),
        FakeTransport::json({{"code", "8000"}}, 500),
        FakeTransport::failure(),
    };
    for (const auto& reply : replies) {
        transport->replyOnce("GetQiNiuUploadToken", reply);
        EXPECT_EQ(fetch(store), std::nullopt) << reply.body;
        EXPECT_EQ(store.archivedToken(), std::nullopt) << reply.body; // never the expired one
    }
    // Read from the file itself, since archivedToken() holds back an expired token. The eight
    // replies left the old archive untouched.
    const auto kept = ns::KeyedArchiver::unarchiveObjectWithFile<QiNiuToken>(store.archivePath());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->UploadToken, "expired-token");

    // Without a token nothing is put: a video stops at once, a picture fails without a status.
    transport->reply("GetQiNiuVideoUploadToken", FakeTransport::failure());
    transport->reply("GetQiNiuUploadToken", FakeTransport::failure());
    // Empty until a completion runs, so the ASSERT below also proves that both were called.
    std::optional<MediaUploader::VideoResult> video;
    std::optional<svc::upload::PutResult> picture;
    const MediaUploader uploader("session-token");
    uploader.uploadVideo(dataRoot() / "trimmed.mp4", nullptr, [&](const MediaUploader::VideoResult& done) { video = done; });
    uploader.uploadPicture("jpeg", [&](const svc::upload::PutResult& done) { picture = done; });
    runUntilIdle();
    ASSERT_TRUE(video && picture);
    EXPECT_EQ(video->outcome, MediaUploader::VideoResult::Outcome::NoToken);
    EXPECT_FALSE(picture->succeeded());
    // Status 0 sets this failure apart from a refusal by the store, which carries its HTTP status,
    // such as 401.
    EXPECT_EQ(picture->statusCode, 0);
    for (const auto& sent : transport->received())
        EXPECT_NE(sent.route, KvrSettings::current()->uploadHost);
}

} // namespace
} // namespace kvr::test
