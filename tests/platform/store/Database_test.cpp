/*
 * Checks how plain structs are stored as SQLite rows, read back, filtered, rolled back and carried
 * from one schema to the next. KVR_STORE_RECORD names the fields to keep, and a record's
 * primaryKey member picks the column for lookups. DatabaseTest works on the process-wide default
 * database, while DatabaseFileTest opens the file at the default path under changing schemas.
 * Changes go through write(), which wraps them in a transaction, and RawFile then looks at the
 * same file past the store's own code.
 */
#include "store/Database.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "support/PlatformTest.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace storetest {

// Has no primary key: its rows belong to the list that holds them, and they are replaced or
// deleted together with the owning record.
struct Choice {
    std::optional<std::string> categoryID{};
    int64_t index = 0;
    bool operator==(const Choice&) const = default;
};
KVR_STORE_RECORD(Choice, (categoryID, index))

struct Place {
    std::optional<std::string> poiName{};
    bool operator==(const Place&) const = default;
};
KVR_STORE_RECORD(Place, (poiName))

struct Profile {
    // Optional although it is the key, so a test can build a record without one and make a write
    // fail.
    std::optional<std::string> token{};
    std::optional<std::string> name{};
    bool verified = false;
    store::Date seen{};
    // The link and the list below are held by value, so comparing two profiles also compares their
    // parts. In the file the list has a table of its own, Profile.choices.
    store::Link<Place> place{};
    store::List<Choice> choices{};
    // A pointer to the member, from which the store takes the key column. The file gets an index
    // for it named Profile#key.
    static constexpr auto primaryKey = &Profile::token;
    bool operator==(const Profile&) const = default;
};
KVR_STORE_RECORD(Profile, (token, name, verified, seen, place, choices))

// Two builds of one record class, for schema changes.
namespace v1 {
// The table is called Note without the namespace, so this struct and v2::Note describe the same
// table and the second can take over the first one's rows.
struct Note {
    std::optional<std::string> id{};
    std::optional<std::string> text{};
    int64_t obsolete = 0;
    static constexpr auto primaryKey = &Note::id;
};
KVR_STORE_RECORD(Note, (id, text, obsolete))
} // namespace v1
namespace v2 {
struct Note {
    std::optional<std::string> id{};
    std::optional<std::string> text{};
    std::optional<std::string> added{};
    static constexpr auto primaryKey = &Note::id;
};
// The order here is the column order in the file, after the store's own _id column.
KVR_STORE_RECORD(Note, (id, text, added))
} // namespace v2
// A build whose key moved to another column and whose list went.
namespace v3 {
// Shares the table of the first Profile, so opening with it has to move the key index from token
// to name and remove what is no longer declared.
struct Profile {
    std::optional<std::string> token{};
    std::optional<std::string> name{};
    static constexpr auto primaryKey = &Profile::name;
};
KVR_STORE_RECORD(Profile, (token, name))
} // namespace v3

// Keyed by its name, without the token column the first build was keyed by.
namespace v4 {
struct Profile {
    std::optional<std::string> name{};
    static constexpr auto primaryKey = &Profile::name;
};
KVR_STORE_RECORD(Profile, (name))
} // namespace v4

} // namespace storetest

namespace {

using namespace storetest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Gives the permission bits alone, without the file type. lstat() looks at a link itself and not
// at its target; if it fails, the zeroed struct gives 0, which does not match the expected 0600.
mode_t modeOf(const std::filesystem::path& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

/// Reads one integer or the column names of a table straight from the file.
class RawFile {
public:
    // Opened read-only, so looking at the file cannot create or change it.
    explicit RawFile(const std::filesystem::path& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
    ~RawFile() { sqlite3_close(db_); }
    // Returns the first column of each row as text, numbers included, so a user_version of 2 comes
    // back as "2". A statement that does not prepare stays null, steps to no row and gives an
    // empty list.
    std::vector<std::string> column(const char* sql)
    {
        std::vector<std::string> values;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // Has to come before the destructor's sqlite3_close(), which refuses to close a connection
        // with open statements. It also ends the read, so the reader holds no lock between calls.
        sqlite3_finalize(statement);
        return values;
    }

private:
    sqlite3* db_ = nullptr;
};

class DatabaseTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The configuration has to be set before defaultDatabase() is called, since that call
        // opens the file with it.
        store::Database::setDefaultConfiguration({.schemaVersion = 35, .schema = store::Schema::of<Profile>()});
        db = store::Database::defaultDatabase();
        ASSERT_NE(db, nullptr);
    }
    void TearDown() override
    {
        // The default database outlives a single test unless it is reset, and db must not be used
        // after this.
        store::Database::resetDefault();
        PlatformTest::TearDown();
    }

    static Profile profile(std::string token, std::vector<Choice> choices = {})
    {
        // Fills every field, so that one equality check covers text beyond ASCII, a flag, a date,
        // a link and a list.
        return Profile{.token = std::move(token),
                       .name = "林",
                       .verified = true,
                       .seen = store::Date(std::chrono::seconds(1'700'000'000)),
                       .place = Place{.poiName = "西湖"},
                       .choices = std::move(choices)};
    }

    // Borrowed from the store, which keeps ownership; the fixture does not delete it.
    store::Database* db = nullptr;
};

// u1 has every part set, u2 has nothing but its key and has to come back with the rest still
// empty, and u3 was never stored.
TEST_F(DatabaseTest, DefaultFileIsPrivateAndRecordsComeBackByPrimaryKey)
{
    const auto stored = profile("u1", {{"a", 1}, {"b", 2}});
    ASSERT_TRUE(db->write([&] {
        db->addOrUpdate(stored);
        db->addOrUpdate(Profile{.token = "u2"});
    }));

    EXPECT_EQ(db->objectForPrimaryKey<Profile>("u1"), stored);
    EXPECT_EQ(db->objectForPrimaryKey<Profile>("u2"), Profile{.token = "u2"});
    EXPECT_EQ(db->objectForPrimaryKey<Profile>("u3"), std::nullopt);

    EXPECT_EQ(db->path(), ns::DataRoot::documents() / "KvrNest.realm");
    // Goes through the whole folder, so files that SQLite keeps beside the database have to be
    // private too.
    for (const auto& entry : std::filesystem::directory_iterator(ns::DataRoot::documents()))
        EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
}

// An update starts from one place and the choices a=1 and b=2, and has to end with the new place
// and a=1, b=7, not with old and new rows side by side.
TEST_F(DatabaseTest, AddOrUpdateReplacesLinkedPartsWithoutLeavingOrphans)
{
    ASSERT_TRUE(db->write([&] { db->addOrUpdate(profile("u1", {{"a", 1}, {"b", 2}})); }));

    // The saving of a list choice: change the one match in place, store the owner again.
    auto user = db->objectForPrimaryKey<Profile>("u1").value();
    // The matches point into user.choices, so setting the index through one changes user itself,
    // and storing user saves it.
    auto matches = store::objectsWhere(user.choices, &Choice::categoryID, "b");
    ASSERT_EQ(matches.size(), 1u);
    matches.front()->index = 7;
    user.place = Place{.poiName = "断桥"};
    ASSERT_TRUE(db->write([&] { db->addOrUpdate(user); }));

    // allObjects() lists rows whether or not a profile refers to them, so a left-over place would
    // appear as a second element.
    EXPECT_THAT(db->allObjects<Place>(), ElementsAre(Place{.poiName = "断桥"}));
    EXPECT_THAT(db->allObjects<Choice>(), ElementsAre(Choice{"a", 1}, Choice{"b", 7}));
    EXPECT_EQ(db->objectForPrimaryKey<Profile>("u1"), user);

    ASSERT_TRUE(db->write([&] { db->deleteObject(user); }));
    EXPECT_TRUE(db->allObjects<Profile>().empty());
    EXPECT_TRUE(db->allObjects<Place>().empty());
    EXPECT_TRUE(db->allObjects<Choice>().empty());
}

// The strings try to end a quoted value, open a comment or act as wildcards. With LIKE, "%" would
// match both profiles and "u_" would match u1; compared as values, they match nothing.
TEST_F(DatabaseTest, FiltersMatchValuesNeverSql)
{
    ASSERT_TRUE(db->write([&] {
        db->addOrUpdate(profile("u1", {{"a", 1}}));
        // This key holds quotes and a comment mark itself and differs from the first hostile
        // string by its ending, so only the full text may find it.
        db->addOrUpdate(profile("x' OR '1'='1\" --", {{"b", 2}}));
    }));

    for (const std::string hostile : {"x' OR '1'='1", "u1' --", "\" OR 1 --", "%", "u_"}) {
        SCOPED_TRACE(hostile);
        EXPECT_TRUE(db->objectsWhere(&Profile::token, hostile).empty());
        EXPECT_TRUE(db->objectsWhere(&Choice::categoryID, hostile).empty());
        EXPECT_EQ(db->objectForPrimaryKey<Profile>(hostile), std::nullopt);
    }
    EXPECT_THAT(db->objectForPrimaryKey<Profile>("x' OR '1'='1\" --")->choices, ElementsAre(Choice{"b", 2}));
    EXPECT_THAT(db->objectsWhere(&Choice::index, 1), ElementsAre(Choice{"a", 1}));
    // Both profiles are verified, so a filter on a flag finds two.
    EXPECT_EQ(db->objectsWhere(&Profile::verified, true).size(), 2u);
}

// write() has two ways to fail: a storage error makes it return false, and another exception
// leaves it after the rollback. In both cases the rows are as they were before the call.
TEST_F(DatabaseTest, FailedWriteRollsBackEveryChange)
{
    ASSERT_TRUE(db->write([&] { db->addOrUpdate(profile("kept")); }));

    // A storage failure part-way (a record without its key) is reported and undone.
    EXPECT_FALSE(db->write([&] {
        db->addOrUpdate(profile("lost"));
        db->deleteObject(profile("kept"));
        // The key is missing, so this call fails after an add and a delete have already run in the
        // same transaction; both have to be undone.
        db->addOrUpdate(Profile{});
    }));
    // Any other exception is undone and passed on.
    EXPECT_THROW(db->write([&] {
        db->addOrUpdate(profile("lost"));
        throw std::runtime_error("screen gone");
    }),
                 std::runtime_error);

    EXPECT_FALSE(db->inWriteTransaction());
    EXPECT_EQ(db->objectForPrimaryKey<Profile>("lost"), std::nullopt);
    EXPECT_EQ(db->objectForPrimaryKey<Profile>("kept"), profile("kept"));
    // The one place left belongs to "kept"; the places written along with "lost" were rolled back
    // as well.
    EXPECT_EQ(db->allObjects<Place>().size(), 1u);
    // Changes are refused outside write(), and this is a programming error that throws instead of
    // returning false.
    EXPECT_THROW(db->addOrUpdate(profile("outside")), std::logic_error);
}

// These tests choose schema and version for each open. The reset is still needed, because the last
// one sets a default configuration.
class DatabaseFileTest : public kvr::test::PlatformTest {
protected:
    void TearDown() override
    {
        store::Database::resetDefault();
        PlatformTest::TearDown();
    }
};

TEST_F(DatabaseFileTest, NewSchemaVersionAddsAndDropsColumnsAndKeepsRows)
{
    {
        // The inner scope ends this handle before the next schema opens the same file.
        auto db = store::Database::open({.schemaVersion = 1, .schema = store::Schema::of<v1::Note>()});
        ASSERT_TRUE(db->write([&] {
            db->addOrUpdate(v1::Note{.id = "n1", .text = "一", .obsolete = 5});
            db->addOrUpdate(v1::Note{.id = "n2", .text = "二"});
        }));
    }
    auto db = store::Database::open({.schemaVersion = 2, .schema = store::Schema::of<v2::Note>()});

    auto notes = db->allObjects<v2::Note>();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].text, "一");
    EXPECT_EQ(notes[1].text, "二");
    // Rows from before the change have no value in the new column until they are stored again.
    EXPECT_EQ(notes[0].added, std::nullopt);
    notes[0].added = "new";
    ASSERT_TRUE(db->write([&] { db->addOrUpdate(notes[0]); }));
    EXPECT_EQ(db->objectForPrimaryKey<v2::Note>("n1")->added, "new");

    RawFile file(store::Database::defaultPath());
    // The schema version is kept in SQLite's user_version. The column list shows obsolete gone and
    // added placed last.
    EXPECT_THAT(file.column("PRAGMA user_version"), ElementsAre("2"));
    EXPECT_THAT(file.column("SELECT name FROM pragma_table_info('Note')"), ElementsAre("_id", "id", "text", "added"));
}

TEST_F(DatabaseFileTest, OpeningBringsKeysAndListsToTheSchemaAndLeavesAMatchingFileUnchanged)
{
    // SQLite raises schema_version whenever a table or index is made, changed or dropped, so an
    // equal number before and after shows that the open left the structure alone.
    const auto schemaChanges = [] { return RawFile(store::Database::defaultPath()).column("PRAGMA schema_version"); };
    store::Database::open({.schemaVersion = 1, .schema = store::Schema::of<Profile>()});
    const auto made = schemaChanges();

    // Opened again by the same build: the file is already as declared, nothing is rewritten.
    store::Database::open({.schemaVersion = 1, .schema = store::Schema::of<Profile>()});
    EXPECT_EQ(schemaChanges(), made);

    // A list table and a key index that went missing are made again.
    {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(store::Database::defaultPath().c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        // Dropping the table also drops its owner index. The names hold a dot or a hash sign and
        // therefore need the quotes.
        sqlite3_exec(raw, "DROP TABLE \"Profile.choices\"; DROP INDEX \"Profile#key\"", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    // The version is still 1, so the repair has to come from comparing the file with the schema
    // and not from a higher number.
    store::Database::open({.schemaVersion = 1, .schema = store::Schema::of<Profile>()});
    RawFile repaired(store::Database::defaultPath());
    EXPECT_THAT(repaired.column("SELECT name FROM pragma_index_info('Profile#key')"), ElementsAre("token"));
    EXPECT_THAT(repaired.column("SELECT name FROM pragma_index_info('Profile.choices#owner')"), ElementsAre("owner"));

    // A build keyed by another column, without the list: the key index follows, the list's table goes.
    auto db = store::Database::open({.schemaVersion = 2, .schema = store::Schema::of<v3::Profile>()});
    ASSERT_TRUE(db->write([&] { db->addOrUpdate(v3::Profile{.token = "t", .name = "林"}); }));
    EXPECT_EQ(db->objectForPrimaryKey<v3::Profile>("林")->token, "t");
    RawFile file(store::Database::defaultPath());
    EXPECT_THAT(file.column("SELECT name FROM pragma_index_info('Profile#key')"), ElementsAre("name"));
    // The pattern needs the dot, so it matches Profile.choices and its owner index but not
    // Profile#key, which has to stay.
    EXPECT_THAT(file.column("SELECT name FROM sqlite_master WHERE name LIKE 'Profile.%'"), ElementsAre());
}

// SQLite does not drop a column that an index still uses, so the old index on token cannot simply
// stay while that column goes.
TEST_F(DatabaseFileTest, ABuildThatDropsTheOldKeyColumnOpensTheFileKeyedByTheNewOne)
{
    store::Database::open({.schemaVersion = 1, .schema = store::Schema::of<Profile>()});
    auto db = store::Database::open({.schemaVersion = 2, .schema = store::Schema::of<v4::Profile>()});
    ASSERT_TRUE(db->write([&] { db->addOrUpdate(v4::Profile{.name = "林"}); }));
    EXPECT_TRUE(db->objectForPrimaryKey<v4::Profile>("林"));
    RawFile file(store::Database::defaultPath());
    EXPECT_THAT(file.column("SELECT name FROM pragma_index_info('Profile#key')"), ElementsAre("name"));
}

// open() throws a store::Error, while defaultDatabase() turns the same failure into a null
// pointer. Neither may replace or empty the file.
TEST_F(DatabaseFileTest, FileThatIsNotADatabaseIsReportedAndLeftAlone)
{
    const auto path = store::Database::defaultPath();
    ASSERT_TRUE(ns::Files::writeAtomically(path, std::string(4096, 'x')));

    try {
        store::Database::open({.schemaVersion = 1, .schema = store::Schema::of<Profile>()});
        ADD_FAILURE() << "opened a file that is not a database";
    } catch (const store::Error& error) {
        EXPECT_THAT(error.what(), HasSubstr("not a database"));
    }
    store::Database::setDefaultConfiguration({.schemaVersion = 1, .schema = store::Schema::of<Profile>()});
    EXPECT_EQ(store::Database::defaultDatabase(), nullptr);
    EXPECT_EQ(ns::Files::read(path), std::string(4096, 'x'));
}

} // namespace
