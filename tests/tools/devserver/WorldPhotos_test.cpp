/*
 * Exercises the photo and cover methods of World through the same JSON calls a client would make.
 * Each test starts from its own World over the default fixtures with a fixed clock, sends requests
 * by method name, and then reads the member's record back, so both the reply and the state left
 * behind are checked. Calls within one test share that World, so their order matters.
 */
#include "devserver/World.h"
#include "devserver/WebPages.h"

#include "tools/devserver/ReplyCode.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace devserver {
namespace {

using test::code;

constexpr const char* kAlbumOwner = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, with one photo in his album
constexpr const char* kSecondMember = "3c59dc048e8850243be8079a5c74d079"; // 小鹿
constexpr const char* kSeedPhotoOfXiaoKe = "501";
constexpr const char* kNoAccount = "00000000000000000000000000000000";
// In UTC this is 02:00, so the expected 10:00 needs an offset of eight hours. The upload test
// compares create_time with that exact text.
constexpr std::time_t kPhotosNow = 1716170400; // 2024-05-20 10:00 in the service's zone

class WorldPhotosTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The clock always returns the same instant, which lets a test expect an exact
        // create_time.
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [] { return kPhotosNow; });
    }

    nlohmann::json call(const std::string& method, nlohmann::json body) { return world->answer(method, std::move(body)); }

    // Drops the reply's code, so a refused GetMemberInfo shows up only through the missing record.
    nlohmann::json record(const std::string& token) { return call("GetMemberInfo", {{"token", token}})["result"]; }

    // The ids of the album `token`'s own record shows, in its order.
    std::vector<std::string> albumIds(const std::string& token)
    {
        std::vector<std::string> ids;
        // A record without photo_list gives no ids, but a result that is not an object makes
        // value() throw. value() returns a copy, so the loop does not depend on the temporary
        // record.
        for (const auto& photo : record(token).value("photo_list", nlohmann::json::array()))
            ids.push_back(textOf(photo, "id"));
        return ids;
    }

    nlohmann::json upload(const std::string& token, const std::string& key)
    {
        return call("UploadUserPhoto", {{"token", token}, {"photo_key", key}});
    }

    nlohmann::json remove(const std::string& token, const std::string& id)
    {
        return call("DeleteUserPhoto", {{"token", token}, {"photo_id", id}});
    }

    std::unique_ptr<World> world;
};

TEST_F(WorldPhotosTest, AnUploadedPhotoJoinsItsOwnersAlbumUnderANewId)
{
    ASSERT_EQ(albumIds(kAlbumOwner), std::vector<std::string>{kSeedPhotoOfXiaoKe});
    const auto first = upload(kAlbumOwner, "upload/photo-a.jpg");
    ASSERT_EQ(code(first), "8000") << first;
    EXPECT_EQ(textOf(first, "msg"), "上传成功");
    // A reference into first, which is const: nlohmann's const operator[] needs the key to exist,
    // hence the assertion on the code before it.
    const auto& photo = first["result"];
    EXPECT_EQ(textOf(photo, "picurl"), fixtureFileAddress("upload/photo-a.jpg"));
    EXPECT_EQ(textOf(photo, "user_id"), textOf(record(kAlbumOwner), "user_id"));
    // The album held one photo, so the new one is second.
    EXPECT_EQ(textOf(photo, "orderno"), "2");
    EXPECT_EQ(textOf(photo, "status"), "1");
    EXPECT_EQ(textOf(photo, "create_time"), "2024-05-20 10:00:00");
    const auto firstId = textOf(photo, "id");
    EXPECT_NE(firstId, kSeedPhotoOfXiaoKe);

    // Another member's upload takes another id and stays in his own album.
    const auto second = upload(kSecondMember, "upload/photo-b.jpg");
    ASSERT_EQ(code(second), "8000") << second;
    const auto secondId = textOf(second["result"], "id");
    EXPECT_NE(secondId, firstId);
    EXPECT_NE(secondId, kSeedPhotoOfXiaoKe);
    // Places are counted per album: this one was empty, so its first photo gets 1 although the
    // other album already reached 2.
    EXPECT_EQ(textOf(second["result"], "orderno"), "1");

    EXPECT_EQ(albumIds(kAlbumOwner), (std::vector<std::string>{kSeedPhotoOfXiaoKe, firstId}));
    EXPECT_EQ(albumIds(kSecondMember), std::vector<std::string>{secondId});
    EXPECT_EQ(record(kAlbumOwner)["photo_list"][1], photo) << "the record shows the photo as the upload answered it";

    // A photo added after a deletion takes the place after the last, not one already taken.
    ASSERT_EQ(code(remove(kAlbumOwner, kSeedPhotoOfXiaoKe)), "8000");
    // The deletion leaves one photo, with orderno 2. Counting photos and adding one would give 2
    // again; going on from the last gives 3.
    EXPECT_EQ(textOf(upload(kAlbumOwner, "upload/photo-c.jpg")["result"], "orderno"), "3");
}

TEST_F(WorldPhotosTest, OnlyTheAlbumsOwnerDeletesAPhotoOfIt)
{
    const auto others = textOf(upload(kSecondMember, "upload/photo-b.jpg")["result"], "id");
    struct Case {
        const char* what;
        const char* token;
        // A std::string because one id is known only once the upload has answered.
        std::string id;
        const char* code;
    };
    // The rows run in order against one World. An id in another's album gives 8020, an id in no
    // album 8022. The owner's successful deletion must come after the refusals that use the same
    // photo, and its repeat must come last, since by then the id is gone.
    const Case cases[] = {
        {"another's photo", kSecondMember, kSeedPhotoOfXiaoKe, "8020"},
        {"another's photo the other way", kAlbumOwner, others, "8020"},
        {"an id nobody holds", kAlbumOwner, "999999", "8022"},
        {"no id", kAlbumOwner, "", "8022"},
        {"a caller who is no account", kNoAccount, kSeedPhotoOfXiaoKe, "10001"},
        {"his own photo", kAlbumOwner, kSeedPhotoOfXiaoKe, "8000"},
        {"his own photo once more", kAlbumOwner, kSeedPhotoOfXiaoKe, "8022"},
    };
    for (const auto& attempt : cases) {
        const auto reply = remove(attempt.token, attempt.id);
        EXPECT_EQ(code(reply), attempt.code) << attempt.what << reply;
        EXPECT_FALSE(textOf(reply, "msg").empty()) << attempt.what;
    }
    EXPECT_TRUE(albumIds(kAlbumOwner).empty());
    EXPECT_EQ(albumIds(kSecondMember), std::vector<std::string>{others}) << "no refused deletion took his photo";
}

TEST_F(WorldPhotosTest, TheCoverImageShowsOnTheOwnersRecordAndProfile)
{
    // Read before the change, to compare with at the end.
    const auto othersCover = textOf(record(kAlbumOwner), "cover_image");
    const auto reply = call("SetUserCoverImage", {{"token", kSecondMember}, {"photo_key", "upload/cover-new.jpg"}});
    ASSERT_EQ(code(reply), "8000") << reply;
    const auto address = fixtureFileAddress("upload/cover-new.jpg");
    EXPECT_EQ(textOf(record(kSecondMember), "cover_image"), address);
    // token is the caller and user_token the member whose profile is wanted, so this checks what
    // another member sees.
    const auto profile = call("GetUserProfile", {{"token", kAlbumOwner}, {"user_token", kSecondMember}});
    EXPECT_EQ(textOf(profile["result"], "cover_image"), address) << profile;
    EXPECT_EQ(textOf(record(kAlbumOwner), "cover_image"), othersCover) << "another's cover stays his";
}

TEST_F(WorldPhotosTest, APictureMethodRefusesAStrangerAndAMissingKeyAndKeepsNothing)
{
    const auto coverBefore = textOf(record(kAlbumOwner), "cover_image");
    for (const char* method : {"UploadUserPhoto", "SetUserCoverImage"}) {
        EXPECT_EQ(code(call(method, {{"token", kNoAccount}, {"photo_key", "upload/x.jpg"}})), "10001") << method;
        // An empty key and an absent one get the same code.
        EXPECT_EQ(code(call(method, {{"token", kAlbumOwner}, {"photo_key", ""}})), "8020") << method;
        EXPECT_EQ(code(call(method, {{"token", kAlbumOwner}})), "8020") << method;
    }
    // After six refused calls, three for each method, the album and the cover must be as they
    // were.
    EXPECT_EQ(albumIds(kAlbumOwner), std::vector<std::string>{kSeedPhotoOfXiaoKe});
    EXPECT_EQ(textOf(record(kAlbumOwner), "cover_image"), coverBefore);
}

} // namespace
} // namespace devserver
