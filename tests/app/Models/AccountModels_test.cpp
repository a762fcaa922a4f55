#include "Models/AccountModels.h"
#include "Models/KvrModelMapper.h"
#include "Models/UploadModels.h"

#include "devserver/Fixtures.h"
#include "devserver/World.h"
#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "support/PlatformTest.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using nlohmann::json;
using testing::ElementsAre;

// Good and bad entries are mixed: numbers where the model keeps text, a bare string inside
// cat_list, null and an object inside citys. Changing an entry shifts the sizes and values
// expected by both tests that use the record.
const json kMember = json::parse(R"({
    "avatar": "http://img.example/upload/a.jpg", "birthday": "1995-06-18", "cash_balance": 12.5,
    "cat_list": [{"cat_id": 3, "cat_name": "王者荣耀"}, "junk", {"cat_id": "7"}],
    "apply_god_cat_list": [],
    "citys": ["上海", "北京", null, {"x": 1}],
    "dongtai_list": [{"id": "1"}, "kept"],
    "god_model": {"god_id": 12, "love_count": "3"},
    "id": 10086, "is_auth": 2, "is_signed": "0", "nickname": null, "source": "h5",
    "photo_list": [{"id": "5", "picurl": "http://img.example/upload/p.jpg"}],
    "store_list": [{"store_id": "88", "store_name": "静安店"}],
    "cert_list": [{"cert_id": "2", "pic_urls": ["http://img.example/upload/c.jpg"], "status": 1}],
    "unknown_key": {"anything": true}
})");

TEST(AccountModelsTest, MyselfTakesScalarsListsAndNestedModels)
{
    const auto myself = KvrModelMapper::modelFromJson<Myself>(kMember);
    ASSERT_TRUE(myself);
    // Numbers arrive as text, so 10086 becomes "10086" and 12.5 becomes "12.5". A null (nickname)
    // and a key the record lacks (token) both leave the property unset.
    EXPECT_EQ(myself->id, "10086");
    EXPECT_EQ(myself->is_auth, "2");
    EXPECT_EQ(myself->cash_balance, "12.5");
    EXPECT_FALSE(myself->nickname);
    EXPECT_FALSE(myself->token);

    // Three entries give two models: the string "junk" is dropped without leaving a gap, so cat_id
    // "7" sits at index 1. The size is asserted first because the indexing below relies on it.
    ASSERT_EQ(myself->cat_list.size(), 2u);
    EXPECT_EQ(myself->cat_list[0]->cat_id, "3");
    EXPECT_EQ(myself->cat_list[1]->cat_id, "7");
    EXPECT_TRUE(myself->apply_god_cat_list.empty());
    EXPECT_THAT(myself->citys, ElementsAre("上海", "北京"));
    // This list stays raw JSON, so the bare string "kept" survives, although a list of models such
    // as cat_list drops one.
    EXPECT_EQ(myself->dongtai_list, kMember["dongtai_list"]);
    ASSERT_TRUE(myself->god_model);
    EXPECT_EQ(myself->god_model->god_id, "12");
    ASSERT_EQ(myself->photo_list.size(), 1u);
    EXPECT_EQ(myself->photo_list[0]->id, "5");
    ASSERT_EQ(myself->store_list.size(), 1u);
    EXPECT_EQ(myself->store_list[0]->store_name, "静安店");
    ASSERT_EQ(myself->cert_list.size(), 1u);
    EXPECT_EQ(myself->cert_list[0]->status, "1");
    EXPECT_THAT(myself->cert_list[0]->pic_urls, ElementsAre("http://img.example/upload/c.jpg"));
}

TEST(AccountModelsTest, ResultsOfTheWrongShapeLeaveThePropertiesUnset)
{
    // A model needs an object at the root; an array, a string, null or a number gives an empty
    // result.
    for (const char* text : {"[]", "\"8000\"", "null", "12"})
        EXPECT_FALSE(KvrModelMapper::modelFromJson<Myself>(json::parse(text))) << text;

    const auto myself = KvrModelMapper::modelFromJson<Myself>(json::parse(R"({
        "cat_list": {"cat_id": "3"}, "citys": "上海", "god_model": [1, 2], "nickname": {"a": 1},
        "photo_list": [1, "x", null], "cert_list": [{"pic_urls": "not a list"}], "is_god": true
    })"));
    ASSERT_TRUE(myself);
    EXPECT_TRUE(myself->cat_list.empty());
    EXPECT_TRUE(myself->citys.empty());
    EXPECT_FALSE(myself->god_model);
    EXPECT_FALSE(myself->nickname);
    // None of 1, "x" and null is an object, so nothing is left. The cert_list entry is an object
    // and stays, losing only its pic_urls.
    EXPECT_TRUE(myself->photo_list.empty());
    ASSERT_EQ(myself->cert_list.size(), 1u);
    EXPECT_TRUE(myself->cert_list[0]->pic_urls.empty());
    // A JSON boolean becomes a digit: true is stored as "1", not as "true".
    EXPECT_EQ(myself->is_god, "1");
}

// The stand-in server's members map whole: every list and the god part filled.
TEST(AccountModelsTest, StandInMembersMapWhole)
{
    const devserver::Fixtures fixtures(devserver::defaultFixturesFolder());
    devserver::World world(devserver::defaultFixturesFolder());
    // The account's record holds the god's aptitudes in every state.
    const std::tuple<json, size_t> replies[] = {
        {world.answer("SignIn", {{"mobile", "13800138000"}, {"password", "e14fcd72fc01736928c70c08a0328de5"}}), 3},
        {world.answer("GetMemberInfo", {{"token", "9f86d081884c7d659a2feaa0c55ad015"}}), 3},
    };
    for (const auto& [reply, aptitudes] : replies) {
        // ASSERT ends the test on a refused reply, before a missing result could be mapped.
        ASSERT_EQ(reply.at("code"), "8000");
        const auto myself = KvrModelMapper::modelFromJson<Myself>(reply.at("result"));
        ASSERT_TRUE(myself);
        EXPECT_EQ(myself->mobile, "13800138000");
        EXPECT_EQ(myself->token->size(), 32u);
        EXPECT_EQ(myself->cat_list.size(), 2u) << "小柯 serves 王者荣耀 and 陪唱";
        ASSERT_TRUE(myself->god_model);
        EXPECT_TRUE(myself->god_model->god_id);
        EXPECT_EQ(myself->photo_list.size(), 1u);
        EXPECT_EQ(myself->store_list.size(), 2u) << "小柯 manages two stores";
        EXPECT_EQ(myself->cert_list.size(), aptitudes);
    }
    const auto token = KvrModelMapper::modelFromJson<QiNiuToken>(fixtures.replyFor("GetQiNiuUploadToken", {})["result"]);
    ASSERT_TRUE(token);
    EXPECT_TRUE(token->UploadToken);
}

class AccountArchiveTest : public PlatformTest {};

TEST_F(AccountArchiveTest, MyselfKeepsItsListsAndNestedModelsThroughTheArchive)
{
    const auto myself = KvrModelMapper::modelFromJson<Myself>(kMember);
    const auto path = ns::DataRoot::documents() / ".myselfNewArchiver";
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(MyselfCache{myself}, path));

    const auto restored = ns::KeyedArchiver::unarchiveObjectWithFile<MyselfCache>(path);
    ASSERT_TRUE(restored && restored->myself);
    // Comparing the encoded forms covers whatever the coding writes in one step. A property the
    // coding left out would be missing on both sides and pass unnoticed, so a few values are also
    // read directly.
    EXPECT_EQ(ns::ArchiveCoding<Myself>::encode(*restored->myself), ns::ArchiveCoding<Myself>::encode(*myself));
    EXPECT_EQ(restored->myself->cat_list.at(0)->cat_name, "王者荣耀");
    EXPECT_EQ(restored->myself->god_model->god_id, "12");
    EXPECT_FALSE(restored->myself->nickname);
}

TEST_F(AccountArchiveTest, UploadTokenRestoresAlsoFromAnOlderArchive)
{
    const auto path = ns::DataRoot::documents() / ".qiniuTokenArchiver";
    QiNiuToken token;
    token.ExpiresDate = "2024-05-21";
    token.UploadToken = "upload-credential";
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(token, path));
    const auto restored = ns::KeyedArchiver::unarchiveObjectWithFile<QiNiuToken>(path);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->ExpiresDate, "2024-05-21");
    EXPECT_EQ(restored->UploadToken, "upload-credential");

    // The older form holds its value under a key with a leading underscore. The token passed in
    // still holds "upload-credential", so reading "old" afterwards proves that decode replaced it.
    const auto older = ns::ArchiveCoding<QiNiuToken>::decode(json{{"_UploadToken", "old"}}, token);
    EXPECT_TRUE(older);
    EXPECT_EQ(token.UploadToken, "old");
}

} // namespace
} // namespace kvr::test
