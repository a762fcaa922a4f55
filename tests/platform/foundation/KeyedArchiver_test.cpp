/*
 * Archives object graphs to JSON files and restores them, using described structs as the model.
 * archiveRootObject writes a root under the names listed in KVR_DESCRIBE_STRUCT, and
 * unarchiveObjectWithFile rebuilds the type given as its template argument. Failure has two
 * levels: a file without a usable root gives no value, while a single entry of the wrong shape is
 * skipped and its field keeps its default. Several tests write the file by hand to reach states
 * that archiving would not produce.
 */
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"

#include "support/PlatformTest.h"

#include <gmock/gmock.h>

namespace archive_test {

struct Place {
    std::optional<std::string> name;
    double lat = 0;
};
// The listed names are the keys in the stored file, so renaming a field changes which entries of
// existing archives are found.
KVR_DESCRIBE_STRUCT(Place, (), (name, lat))

struct Person {
    virtual ~Person() = default;
    std::optional<std::string> token;
    std::optional<std::string> nickname;
};
KVR_DESCRIBE_STRUCT(Person, (), (token, nickname))

struct Member : Person {
    bool first_load = false;
    std::int64_t count = 0;
    std::vector<std::string> citys;
    std::shared_ptr<Place> home;
    std::vector<std::shared_ptr<Place>> places;
    nlohmann::json extra;
};
// Naming Person as the base brings its fields along: token and nickname are stored beside Member's
// own entries, not in a nested object.
KVR_DESCRIBE_STRUCT(Member, (Person), (first_load, count, citys, home, places, extra))

} // namespace archive_test

namespace {

using archive_test::Member;
using archive_test::Place;
using testing::ElementsAre;

class KeyedArchiverTest : public kvr::test::PlatformTest {
protected:
    std::filesystem::path file() const { return ns::DataRoot::documents() / ".memberArchiver"; }

    // The outer optional is empty when the file holds no usable root; the pointer inside can be
    // null on its own, so callers check both before dereferencing.
    std::optional<std::shared_ptr<Member>> restore() const
    {
        return ns::KeyedArchiver::unarchiveObjectWithFile<std::shared_ptr<Member>>(file());
    }
};

TEST_F(KeyedArchiverTest, RoundTripKeepsTheWholeGraphAndWritesNoEntryForUnsetValues)
{
    auto member = std::make_shared<Member>();
    member->token = "t-1";
    member->first_load = true;
    // One beyond 2^53 in size, which a double cannot hold exactly; a detour through floating point
    // would change the last digit.
    member->count = -9007199254740993;
    member->citys = {"上海", "北京"};
    member->home = std::make_shared<Place>(Place{"家", 31.25});
    // The null in the middle is not stored as a place, so the three entries come back as two and
    // the one without a name moves to index 1.
    member->places = {std::make_shared<Place>(Place{"a", 1}), nullptr, std::make_shared<Place>(Place{std::nullopt, 2})};
    member->extra = {{"k", {1, "2"}}};
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(member, file()));

    // Reads the raw file, because a restored object cannot show whether an unset value was left
    // out or written as null.
    const auto stored = nlohmann::json::parse(*ns::Files::read(file()));
    EXPECT_FALSE(stored.contains("nickname"));
    EXPECT_EQ(stored["token"], "t-1");

    const auto restored = restore();
    ASSERT_TRUE(restored && *restored);
    const Member& back = **restored;
    EXPECT_EQ(back.token, "t-1");
    EXPECT_FALSE(back.nickname.has_value());
    EXPECT_TRUE(back.first_load);
    EXPECT_EQ(back.count, -9007199254740993);
    EXPECT_THAT(back.citys, ElementsAre("上海", "北京"));
    ASSERT_TRUE(back.home);
    EXPECT_EQ(back.home->name, "家");
    EXPECT_EQ(back.home->lat, 31.25);
    ASSERT_EQ(back.places.size(), 2u);
    EXPECT_EQ(back.places[0]->name, "a");
    EXPECT_FALSE(back.places[1]->name.has_value());
    EXPECT_EQ(back.extra, member->extra);
}

TEST_F(KeyedArchiverTest, RestoresPropertiesStoredUnderTheirNameWithALeadingUnderscore)
{
    // The underscored key is a fallback: "_nickname" is used because there is no plain entry,
    // while "token" wins over "_token" when both are present.
    ASSERT_TRUE(ns::Files::writeAtomically(file(), R"({"_nickname": "老", "token": "new", "_token": "old"})"));
    const auto restored = restore();
    ASSERT_TRUE(restored && *restored);
    EXPECT_EQ((*restored)->nickname, "老");
    EXPECT_EQ((*restored)->token, "new");
}

TEST_F(KeyedArchiverTest, EntriesOfTheWrongShapeAreSkippedAndTheRestRestored)
{
    // 1e300 does not fit a 64-bit integer, so count stays 0 instead of taking a wrapped value. In
    // the list only the bad element is dropped and "a" survives.
    ASSERT_TRUE(ns::Files::writeAtomically(
        file(), R"({"token": 5, "nickname": "n", "count": 1e300, "first_load": "yes", "citys": ["a", 2], "home": "x"})"));
    const auto restored = restore();
    ASSERT_TRUE(restored && *restored);
    const Member& back = **restored;
    EXPECT_FALSE(back.token.has_value());
    EXPECT_EQ(back.nickname, "n");
    EXPECT_EQ(back.count, 0);
    EXPECT_FALSE(back.first_load);
    EXPECT_THAT(back.citys, ElementsAre("a"));
    EXPECT_FALSE(back.home);
}

TEST_F(KeyedArchiverTest, MissingDamagedOrForeignFilesGiveNothing)
{
    EXPECT_FALSE(restore().has_value());
    // The last two are valid JSON, but a Member needs an object at the root, so a list or a text
    // gives nothing here.
    for (const char* bytes : {"", "{\"token\": \"t\"", "\xff\xfe garbage", "[1, 2]", "\"text\""}) {
        ASSERT_TRUE(ns::Files::writeAtomically(file(), bytes));
        EXPECT_FALSE(restore().has_value()) << bytes;
    }
}

TEST_F(KeyedArchiverTest, RootsMayBeListsAndTexts)
{
    const auto listFile = ns::DataRoot::documents() / ".list";
    const std::vector<std::shared_ptr<Place>> places{std::make_shared<Place>(Place{"p", 3})};
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(places, listFile));
    // A list is accepted as the root this time because the requested type is a vector; the type
    // asked for decides which shape fits.
    const auto restored = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::shared_ptr<Place>>>(listFile);
    ASSERT_TRUE(restored && restored->size() == 1);
    EXPECT_EQ(restored->front()->name, "p");

    const auto dayFile = ns::DataRoot::documents() / ".day";
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(std::string("2024-05-01"), dayFile));
    EXPECT_EQ(ns::KeyedArchiver::unarchiveObjectWithFile<std::string>(dayFile), "2024-05-01");
}

TEST_F(KeyedArchiverTest, AnUnwritableFileIsReported)
{
    ASSERT_TRUE(ns::Files::writeAtomically(ns::DataRoot::documents() / "blocker", "x"));
    // The parent of the target is a plain file, so the write fails and archiveRootObject passes
    // that on as false.
    EXPECT_FALSE(ns::KeyedArchiver::archiveRootObject(std::string("v"), ns::DataRoot::documents() / "blocker" / ".a"));
}

} // namespace
