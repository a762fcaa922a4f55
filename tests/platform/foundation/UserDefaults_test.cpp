/*
 * Settings are stored under keys, written to a JSON file in the private folder and read back after
 * a simulated relaunch. The relaunch drops the shared instance and asks for it again, so what it
 * returns must come from disk. On that path the tests check conversion between types, values that
 * cannot be stored, a damaged file and a place that cannot be written. References taken before a
 * relaunch are not used after it.
 */
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/UserDefaults.h"

#include "support/PlatformTest.h"

#include <cmath>
#include <limits>

namespace {

class UserDefaultsTest : public kvr::test::PlatformTest {
protected:
    static std::filesystem::path file() { return ns::DataRoot::privateFolder() / "UserDefaults.json"; }

    /// The shared defaults as a fresh launch would read them from disk.
    static ns::UserDefaults& relaunched()
    {
        // Without the reset the values would come from memory, and the test would prove nothing
        // about the file.
        ns::UserDefaults::resetStandardUserDefaults();
        return ns::UserDefaults::standardUserDefaults();
    }
};

TEST_F(UserDefaultsTest, ValuesSurviveARelaunch)
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setBool(true, "SP_MSG_PUSH");
    defaults.setInteger(-7, "count");
    defaults.setDouble(2.5, "ratio");
    defaults.setString("PO123", "PlayOrderIdtoken");
    defaults.setObject({{"list", {1, "二"}}}, "json");
    defaults.setString("gone", "removed");
    // The key is set and removed before the relaunch, so the file must not bring it back.
    defaults.removeObjectForKey("removed");

    auto& again = relaunched();
    EXPECT_TRUE(again.boolForKey("SP_MSG_PUSH"));
    EXPECT_EQ(again.integerForKey("count"), -7);
    EXPECT_EQ(again.doubleForKey("ratio"), 2.5);
    EXPECT_EQ(again.stringForKey("PlayOrderIdtoken"), "PO123");
    EXPECT_EQ(again.objectForKey("json"), (nlohmann::json{{"list", {1, "二"}}}));
    EXPECT_FALSE(again.hasObjectForKey("removed"));
    EXPECT_TRUE(again.hasObjectForKey("count"));

    // Storing null removes the key, and the removal reaches the disk like any other change.
    again.setObject(nullptr, "count");
    EXPECT_FALSE(relaunched().hasObjectForKey("count"));
}

TEST_F(UserDefaultsTest, ReadingAsAnotherTypeFollowsTheDocumentedRules)
{
    constexpr auto kMax = std::numeric_limits<int64_t>::max();
    // One stored value with what each of the four typed readers must make of it.
    struct Case {
        nlohmann::json stored;
        bool asBool;
        int64_t asInteger;
        double asDouble;
        std::optional<std::string> asString;
    };
    // Text counts as a number as far as its start is one: "12px" gives 12, and " -3.9" gives the
    // integer -3, cut toward zero, while its string keeps the blank. Numbers beyond 64 bits stop
    // at kMax as integers but keep their size as doubles. Arrays and objects give false, zero and
    // no string.
    const Case cases[] = {
        {"1", true, 1, 1, "1"},
        {"0", false, 0, 0, "0"},
        {"yes", true, 0, 0, "yes"},
        {"no", false, 0, 0, "no"},
        {"12px", true, 12, 12, "12px"},
        {" -3.9", true, -3, -3.9, " -3.9"},
        {"007", true, 7, 7, "007"},
        {"99999999999999999999", true, kMax, 1e20, "99999999999999999999"},
        {5, true, 5, 5, "5"},
        {1.5, true, 1, 1.5, "1.5"},
        {3.0, true, 3, 3, "3"},
        {0.25, true, 0, 0.25, "0.25"},
        {1e30, true, kMax, 1e30, "1e+30"},
        {true, true, 1, 1, "1"},
        {false, false, 0, 0, "0"},
        {nlohmann::json::array({1}), false, 0, 0, std::nullopt},
        {nlohmann::json::object({{"a", 1}}), false, 0, 0, std::nullopt},
    };
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    for (const auto& c : cases) {
        // The same key is overwritten for each row, so the previous row's type must leave no
        // trace.
        defaults.setObject(c.stored, "key");
        EXPECT_EQ(defaults.boolForKey("key"), c.asBool) << c.stored;
        EXPECT_EQ(defaults.integerForKey("key"), c.asInteger) << c.stored;
        EXPECT_EQ(defaults.doubleForKey("key"), c.asDouble) << c.stored;
        EXPECT_EQ(defaults.stringForKey("key"), c.asString) << c.stored;
    }
    // A missing key reads like an array does: false, zero and no string.
    EXPECT_FALSE(defaults.boolForKey("missing"));
    EXPECT_EQ(defaults.integerForKey("missing"), 0);
    EXPECT_EQ(defaults.doubleForKey("missing"), 0);
    EXPECT_FALSE(defaults.stringForKey("missing").has_value());
}

TEST_F(UserDefaultsTest, UnstorableValuesAreRefusedWithoutBlockingLaterWrites)
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    // JSON text must be valid UTF-8 and has no NaN. One such value kept in memory could make the
    // writing of the whole file fail, so the good value set last shows that the others did not get
    // in the way.
    defaults.setString("bad \xff text", "text");
    defaults.setBool(true, "bad key \xfe");
    defaults.setDouble(std::nan(""), "nan");
    defaults.setBool(true, "ok");

    auto& again = relaunched();
    EXPECT_TRUE(again.boolForKey("ok"));
    EXPECT_FALSE(again.hasObjectForKey("text"));
    EXPECT_FALSE(again.hasObjectForKey("nan"));
}

TEST_F(UserDefaultsTest, CorruptFileReadsAsEmptyAndIsKeptAside)
{
    // Brackets nested 200,000 deep, which a reader that calls itself for each level might not
    // survive.
    const std::string tooDeep = "{\"a\": " + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    // The others are an object cut short, an array, an empty file, a bare string and a text with a
    // broken byte. Valid JSON is not enough: the top level must be an object.
    for (const std::string corrupt : {"{\"SP_MSG_PUSH\": tr", "[1, 2]", "", "\"text\"", "{\"a\": \"\xff\"}", tooDeep.c_str()}) {
        ASSERT_TRUE(ns::Files::writeAtomically(file(), corrupt));
        auto& defaults = relaunched();
        EXPECT_FALSE(defaults.hasObjectForKey("SP_MSG_PUSH")) << corrupt;
        // A new value must be stored and read back although the file found at launch was unusable.
        defaults.setBool(true, "SP_MSG_PUSH");
        EXPECT_TRUE(relaunched().boolForKey("SP_MSG_PUSH")) << corrupt;
        auto aside = file();
        aside += ".corrupt";
        // The copy set aside still holds this round's damaged bytes, even after a good file was
        // written and read in the meantime.
        EXPECT_EQ(ns::Files::read(aside), corrupt);
    }
}

TEST_F(UserDefaultsTest, FileOrFolderInTheWayGivesEmptyDefaultsThatStillWork)
{
    const auto privateFolder = dataRoot() / "Private";
    // First a file stands where the folder belongs, then a folder where the file belongs.
    const auto cases = {privateFolder, privateFolder / "UserDefaults.json"};
    for (const auto& blocked : cases) {
        // Clears the last round's obstacle, since no folder can be created where a plain file
        // stands.
        ns::Files::remove(privateFolder);
        if (blocked == privateFolder)
            ASSERT_TRUE(ns::Files::writeAtomically(blocked, "not a folder"));
        else
            std::filesystem::create_directories(blocked);

        auto& defaults = relaunched();
        EXPECT_FALSE(defaults.hasObjectForKey("a")) << blocked;
        defaults.setInteger(3, "a");
        // The value lives in memory although it cannot be saved, and synchronize() then reports
        // the failed write.
        EXPECT_EQ(defaults.integerForKey("a"), 3) << blocked;
        EXPECT_FALSE(defaults.synchronize()) << blocked;
    }
}

} // namespace
