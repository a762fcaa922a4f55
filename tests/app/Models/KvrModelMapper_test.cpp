/*
 * Checks the mapping of JSON onto described structs and the archiving of the mapped result. The
 * small structs at the top cover the property kinds involved: optional text, lists, nested models,
 * raw JSON, flags and numbers, plus inheritance and a renamed key. Most tests parse a JSON
 * literal, map it and compare the fields, including what happens to values of the wrong type. The
 * archive tests then write a mapped model to a file and restore it, and also restore a file
 * written by hand with underscored names.
 */
#include "Models/KvrModelMapper.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"

#include "support/PlatformTest.h"

#include <gmock/gmock.h>

namespace mapper_test {

using kvr::KvrModel;

struct Category : KvrModel {
    std::optional<std::string> cat_id;
    std::optional<std::string> cat_name;
};
// The macro repeats the base and the field names by hand, so a new field has to be added here as
// well as in the struct.
KVR_DESCRIBE_STRUCT(Category, (KvrModel), (cat_id, cat_name))

struct Person : KvrModel {
    std::optional<std::string> nickname;
};
KVR_DESCRIBE_STRUCT(Person, (KvrModel), (nickname))

struct Profile : Person {
    std::optional<std::string> status;
    std::vector<std::string> citys;
    std::vector<std::shared_ptr<Category>> cat_list;
    std::shared_ptr<Category> god_model;
    // Kept as raw JSON, so its elements can have any shape and are not filtered like those of the
    // typed lists.
    nlohmann::json command_list;
    // The flag and the numbers are not optional: an unreadable value cannot be told apart from a
    // real false or 0.
    bool is_free = false;
    std::int64_t count = 0;
    double distance = 0;
};
KVR_DESCRIBE_STRUCT(Profile, (Person), (status, citys, cat_list, god_model, command_list, is_free, count, distance))

struct GuideItem : KvrModel {
    std::optional<std::string> descriptionText;
    std::optional<std::string> title;
    // Pairs the property name with the JSON key that is read in its place.
    static constexpr kvr::SubstitutedKey substitutedKeys[] = {{"descriptionText", "description"}};
};
KVR_DESCRIBE_STRUCT(GuideItem, (KvrModel), (descriptionText, title))

} // namespace mapper_test

namespace {

using kvr::KvrModelMapper;
using mapper_test::Category;
using mapper_test::GuideItem;
using mapper_test::Profile;
using nlohmann::json;
using testing::ElementsAre;

// Gives null when the text is valid JSON but not an object. Malformed text makes json::parse throw
// instead.
std::shared_ptr<Profile> profileFrom(const char* text)
{
    return KvrModelMapper::modelFromJson<Profile>(json::parse(text));
}

TEST(KvrModelMapperTest, ScalarsBecomeTextAndOtherValuesLeaveTheTextUnset)
{
    // Small numbers are written without an exponent, and 100.0 loses its fraction.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, and 18446744073709551615 is the
    // unsigned 64-bit maximum, so integers must not pass through double or a signed type. An empty
    // text counts as a value, while null leaves the field unset.
    const struct {
        const char* json;
        std::optional<std::string> status;
    } cases[] = {
        {R"({"status": 2})", "2"},
        {R"({"status": "2"})", "2"},
        {R"({"status": -7})", "-7"},
        {R"({"status": 2.5})", "2.5"},
        {R"({"status": 100.0})", "100"},
        {R"({"status": 1e-7})", "0.0000001"},
        {R"({"status": 9007199254740993})", "9007199254740993"},
        {R"({"status": 18446744073709551615})", "18446744073709551615"},
        {R"({"status": true})", "1"},
        {R"({"status": false})", "0"},
        {R"({"status": ""})", ""},
        {R"({"status": null})", std::nullopt},
        {R"({})", std::nullopt},
        {R"({"status": {"a": 1}})", std::nullopt},
        {R"({"status": [1]})", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto profile = profileFrom(c.json);
        ASSERT_TRUE(profile) << c.json;
        EXPECT_EQ(profile->status, c.status) << c.json;
    }
}

TEST(KvrModelMapperTest, ListsNestedModelsAndInheritedProperties)
{
    // Unknown keys are ignored. In citys the number 3 becomes text, while null and the object are
    // dropped; in cat_list only the two objects survive, so the second category is at index 1.
    const auto profile = profileFrom(R"({
        "nickname": "小王", "unknown": {"x": 1},
        "citys": ["上海", "北京", 3, null, {"x": 1}],
        "cat_list": [{"cat_id": 1, "cat_name": "台球"}, "text", 5, {"cat_id": "2"}],
        "god_model": {"cat_id": "9", "extra": true},
        "command_list": [{"a": 1}, "b"]
    })");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->nickname, "小王");
    EXPECT_THAT(profile->citys, ElementsAre("上海", "北京", "3"));
    ASSERT_EQ(profile->cat_list.size(), 2u);
    EXPECT_EQ(profile->cat_list[0]->cat_id, "1");
    EXPECT_EQ(profile->cat_list[0]->cat_name, "台球");
    EXPECT_EQ(profile->cat_list[1]->cat_id, "2");
    EXPECT_FALSE(profile->cat_list[1]->cat_name.has_value());
    ASSERT_TRUE(profile->god_model);
    EXPECT_EQ(profile->god_model->cat_id, "9");
    EXPECT_EQ(profile->command_list, json::parse(R"([{"a": 1}, "b"])"));
}

TEST(KvrModelMapperTest, ValuesOfTheWrongShapeForListsAndModelsLeaveThemEmpty)
{
    // A lone value is not wrapped into a list of one, and a wrong shape in one property does not
    // stop the others from being mapped.
    const auto profile = profileFrom(R"({"citys": "上海", "cat_list": {"cat_id": 1}, "god_model": [1], "status": "1"})");
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->citys.empty());
    EXPECT_TRUE(profile->cat_list.empty());
    EXPECT_FALSE(profile->god_model);
    EXPECT_EQ(profile->status, "1");
}

TEST(KvrModelMapperTest, ClientSideFlagsAndNumbersReadTextAndNumbers)
{
    // Numeric text is read from its start, so " 12" gives 12 and "2.5km" gives 2.5, while text
    // with no number gives 0. Fractions are cut, 3.9 to 3. A double beyond the 64-bit range is
    // clamped to the nearest limit, since converting it directly is undefined in C++.
    const struct {
        const char* json;
        bool is_free;
        std::int64_t count;
        double distance;
    } cases[] = {
        {R"({"is_free": "yes", "count": " 12", "distance": "2.5km"})", true, 12, 2.5},
        {R"({"is_free": "true", "count": 3.9, "distance": 7})", true, 3, 7},
        {R"({"is_free": "no", "count": "x", "distance": "x"})", false, 0, 0},
        {R"({"is_free": "false", "count": 1e30, "distance": true})", false, INT64_MAX, 1},
        {R"({"is_free": 1, "count": true, "distance": null})", true, 1, 0},
        {R"({"is_free": "0", "count": -1e30, "distance": {}})", false, INT64_MIN, 0},
    };
    for (const auto& c : cases) {
        const auto profile = profileFrom(c.json);
        ASSERT_TRUE(profile) << c.json;
        EXPECT_EQ(profile->is_free, c.is_free) << c.json;
        EXPECT_EQ(profile->count, c.count) << c.json;
        EXPECT_EQ(profile->distance, c.distance) << c.json;
    }
}

TEST(KvrModelMapperTest, SubstitutedKeyReplacesThePropertyName)
{
    // Both keys are present to show that the property's own name is no longer read once a
    // substitute exists.
    const auto item = KvrModelMapper::modelFromJson<GuideItem>(
        json::parse(R"({"description": "说明", "descriptionText": "ignored", "title": "t"})"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->descriptionText, "说明");
    EXPECT_EQ(item->title, "t");
}

TEST(KvrModelMapperTest, NonObjectsGiveNoModelAndListsSkipThem)
{
    for (const char* text : {"null", "[]", "\"x\"", "3"})
        EXPECT_FALSE(KvrModelMapper::modelFromJson<Category>(json::parse(text))) << text;
    const auto models = KvrModelMapper::modelsFromJson<Category>(json::parse(R"([{"cat_id": "a"}, 1, null, [], {"cat_id": "b"}])"));
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[1]->cat_id, "b");
    // A single object where a list is expected gives no models, not a list of one.
    EXPECT_TRUE(KvrModelMapper::modelsFromJson<Category>(json::parse(R"({"cat_id": "a"})")).empty());
    EXPECT_THAT(KvrModelMapper::textsFromJson(json::parse(R"(["a", 1, false, 2.25])")), ElementsAre("a", "1", "0", "2.25"));
}

// Uses the platform fixture because these tests write files under the documents directory.
class KvrModelArchiveTest : public kvr::test::PlatformTest {};

TEST_F(KvrModelArchiveTest, MappedModelArchivesEveryPropertyThatHasAValueUnderItsName)
{
    const auto path = ns::DataRoot::documents() / ".profileArchiver";
    const auto profile = profileFrom(
        R"({"nickname": null, "status": 2, "citys": ["上海"], "cat_list": [{"cat_id": "1"}], "god_model": {"cat_name": "n"}})");
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(profile, path));
    // The archive is itself JSON text, so the test can look at the stored keys directly.
    const auto stored = json::parse(*ns::Files::read(path));
    // The unset text and the untouched raw JSON are left out of the file, not stored as null.
    EXPECT_FALSE(stored.contains("nickname"));
    EXPECT_FALSE(stored.contains("command_list"));

    const auto restored = ns::KeyedArchiver::unarchiveObjectWithFile<std::shared_ptr<Profile>>(path);
    // There are two levels to check: whether the file could be read, and whether the pointer it
    // held is set.
    ASSERT_TRUE(restored && *restored);
    const Profile& back = **restored;
    EXPECT_FALSE(back.nickname.has_value());
    EXPECT_EQ(back.status, "2");
    EXPECT_THAT(back.citys, ElementsAre("上海"));
    ASSERT_EQ(back.cat_list.size(), 1u);
    EXPECT_EQ(back.cat_list[0]->cat_id, "1");
    EXPECT_EQ(back.god_model->cat_name, "n");
}

TEST_F(KvrModelArchiveTest, ArchivesOfAnOlderClientRestoreFromUnderscoredNames)
{
    const auto path = ns::DataRoot::documents() / ".old";
    // Written by hand in the older layout, where names start with an underscore; the ordinary
    // unarchive call must accept it without being told.
    ASSERT_TRUE(ns::Files::writeAtomically(path, R"({"_nickname": "旧", "_status": "3"})"));
    const auto restored = ns::KeyedArchiver::unarchiveObjectWithFile<std::shared_ptr<Profile>>(path);
    ASSERT_TRUE(restored && *restored);
    EXPECT_EQ((*restored)->nickname, "旧");
    EXPECT_EQ((*restored)->status, "3");
}

} // namespace
