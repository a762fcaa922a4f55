/*
 * Stores, replaces, reads and removes texts under a service and an account, all kept in one JSON
 * file in the private folder. Some tests go around the keychain and damage that file or its folder
 * directly, then check what the next get and set make of it.
 */
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Keychain.h"

#include "support/PlatformTest.h"

#include <sys/stat.h>

namespace {

class KeychainTest : public kvr::test::PlatformTest {
protected:
    static std::filesystem::path file() { return ns::DataRoot::privateFolder() / "Keychain.json"; }
};

TEST_F(KeychainTest, ItemsByServiceAndAccountInAPrivateFile)
{
    EXPECT_TRUE(ns::Keychain::set("com.app", "device", "id-1"));
    EXPECT_TRUE(ns::Keychain::set("com.app", "other", "x"));
    EXPECT_TRUE(ns::Keychain::set("com.else", "device", "y"));
    // Same service and account as the first item, so this replaces "id-1"; "com.else" has an equal
    // account name and must keep its own value.
    EXPECT_TRUE(ns::Keychain::set("com.app", "device", "id-2"));
    EXPECT_EQ(ns::Keychain::get("com.app", "device"), "id-2");
    EXPECT_EQ(ns::Keychain::get("com.else", "device"), "y");
    EXPECT_FALSE(ns::Keychain::get("com.none", "device").has_value());

    EXPECT_TRUE(ns::Keychain::remove("com.app", "device"));
    // Removing an item that is already gone still counts as success.
    EXPECT_TRUE(ns::Keychain::remove("com.app", "device"));
    EXPECT_FALSE(ns::Keychain::get("com.app", "device").has_value());
    EXPECT_EQ(ns::Keychain::get("com.app", "other"), "x");

    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(KeychainTest, CorruptOrMisshapenFileHoldsNoItemsAndCanBeWrittenAgain)
{
    // The damage sits at a different level each time: cut-off text, a root that is no object, a
    // service that is no object and an item that is no text. Each reads as no item, and set must
    // then succeed over it.
    for (const std::string bad : {"{\"com.app\": {\"device\": ", "[]", "{\"com.app\": \"flat\"}",
                                  "{\"com.app\": {\"device\": 5}}"}) {
        ASSERT_TRUE(ns::Files::writeAtomically(file(), bad));
        EXPECT_FALSE(ns::Keychain::get("com.app", "device").has_value()) << bad;
        EXPECT_TRUE(ns::Keychain::set("com.app", "device", "id")) << bad;
        EXPECT_EQ(ns::Keychain::get("com.app", "device"), "id") << bad;
    }
}

TEST_F(KeychainTest, UnwritableOrUnstorableItemsFailCleanly)
{
    // A lone 0xff byte is not valid UTF-8, so it cannot be a JSON string; set reports this by
    // returning false and stores nothing.
    EXPECT_FALSE(ns::Keychain::set("com.app", "device", "\xff"));
    EXPECT_FALSE(ns::Keychain::get("com.app", "device").has_value());

    ns::Files::remove(dataRoot() / "Private");
    // With a plain file where the folder belongs, the keychain file can be neither created nor
    // read.
    ASSERT_TRUE(ns::Files::writeAtomically(dataRoot() / "Private", "not a folder"));
    EXPECT_FALSE(ns::Keychain::set("com.app", "device", "id"));
    EXPECT_FALSE(ns::Keychain::get("com.app", "device").has_value());
}

} // namespace
