/*
 * Checks the per-user store of notification counters and texts. The token of the shared session
 * selects the store: signing in as someone else switches files at once, and a visitor or a session
 * without a token has no file. Values are kept as text in a dictionary on disk, and the counter
 * calls read that text as a number, change it and write it back. The fixture signs one user in
 * before each test.
 */
#include "NotifyMessageManager.h"

#include "app/AppTest.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

constexpr const char* kAlice = "9f86d081884c7d659a2feaa0c55ad015";
constexpr const char* kBob = "5f4dcc3b5aa765d61d8327deb882cf99";

class NotifyMessageManagerTest : public AppTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the sign-in acts on the session it leaves behind.
        AppTest::SetUp();
        signIn(kAlice);
    }

    static void signIn(const std::string& token) { MySelfSingleton::sharedInstance().setToken(token); }
    // Spells out the file name independently of the manager, so the tests can look at the disk
    // without relying on getPlistPath.
    static std::filesystem::path fileOf(const std::string& token)
    {
        return ns::DataRoot::documents() / ("." + token + "_notifymessage.plist");
    }
};

TEST_F(NotifyMessageManagerTest, CountersAddReplaceAndReadAsNumbers)
{
    // The first call finds nothing stored and counts from 0, so three steps of 1 give "3"; the -1
    // below then leaves 2.
    for (int i = 0; i < 3; ++i)
        NotifyMessageManager::updateNotifyMessage(NotifyMessageManager::kCoupon, 1);
    EXPECT_EQ(NotifyMessageManager::getNotifyMessageForString(NotifyMessageManager::kCoupon), "3");
    NotifyMessageManager::updateNotifyMessage(NotifyMessageManager::kCoupon, -1);
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kCoupon), 2);

    NotifyMessageManager::updateNotifyMessage(NotifyMessageManager::kFeedReplied, 5);
    // Replaces the count instead of adding to it: 5 followed by 0 reads "0", where adding would
    // have left 5.
    NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kFeedReplied, 0);
    EXPECT_EQ(NotifyMessageManager::getNotifyMessageForString(NotifyMessageManager::kFeedReplied), "0");

    NotifyMessageManager::updateNotifyMessageInfo(NotifyMessageManager::kGodOrder, "many");  // not a number
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kGodOrder), 0);
    // A stored text that is not a number counts as 0, so adding 2 overwrites "many" with "2".
    NotifyMessageManager::updateNotifyMessage(NotifyMessageManager::kGodOrder, 2);
    EXPECT_EQ(NotifyMessageManager::getNotifyMessageForString(NotifyMessageManager::kGodOrder), "2");
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage("never stored"), 0);
}

TEST_F(NotifyMessageManagerTest, AnEmptyInfoKeepsTheOlderOne)
{
    NotifyMessageManager::updateNotifyMessageInfo(NotifyMessageManager::kFeedRepliedAvatar, "http://a/1.png");
    // Neither an empty nor an absent text erases what is stored; an entry is removed with
    // deleteNotifyMessage.
    NotifyMessageManager::updateNotifyMessageInfo(NotifyMessageManager::kFeedRepliedAvatar, "");
    NotifyMessageManager::updateNotifyMessageInfo(NotifyMessageManager::kFeedRepliedAvatar, std::nullopt);
    EXPECT_EQ(NotifyMessageManager::getNotifyMessageForString(NotifyMessageManager::kFeedRepliedAvatar), "http://a/1.png");
}

TEST_F(NotifyMessageManagerTest, EachUserHasTheirOwnStoreAndVisitorsNone)
{
    NotifyMessageManager::updateNotifyMessage(NotifyMessageManager::kCoupon, 1);
    signIn(kBob);
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kCoupon), 0);
    // Reading a counter does not create a store, so the second user still has no dictionary at
    // all.
    EXPECT_FALSE(NotifyMessageManager::getNotifyMessageDict());
    signIn(kAlice);
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kCoupon), 1);

    // The guest token and the empty token both mean that there is no user to store for: updates
    // are dropped without error, reads give 0 and no file appears.
    for (const std::string& token : {testSettings().guestToken, std::string()}) {
        SCOPED_TRACE(token);
        signIn(token);
        NotifyMessageManager::updateNotifyMessage(NotifyMessageManager::kCoupon, 1);
        NotifyMessageManager::updateNotifyMessageInfo(NotifyMessageManager::kFeedRepliedAvatar, "x");
        EXPECT_FALSE(NotifyMessageManager::getPlistPath());
        EXPECT_FALSE(NotifyMessageManager::getNotifyMessageDict());
        EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kCoupon), 0);
        EXPECT_FALSE(std::filesystem::exists(fileOf(token)));
    }
    // The loop ended signed in with an empty token, which is reported as no token.
    EXPECT_FALSE(NotifyMessageManager::getCurrentToken());
}

TEST_F(NotifyMessageManagerTest, DeletingNeverCreatesTheFileAndAFileNameNeverLeavesTheFolder)
{
    NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kCoupon);
    EXPECT_FALSE(std::filesystem::exists(fileOf(kAlice)));
    NotifyMessageManager::updateNotifyMessage(NotifyMessageManager::kCoupon, 1);
    NotifyMessageManager::deleteNotifyMessage("not stored");
    // Deleting an unknown key leaves the other entries alone. The count is held as the text "1",
    // not as a number.
    EXPECT_EQ(NotifyMessageManager::getNotifyMessageDict(), (NotifyMessageManager::Dictionary{{"notify_coupon", "1"}}));
    NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kCoupon);
    // Removing the last entry leaves an empty dictionary, which differs from the missing one of a
    // user who never stored anything.
    EXPECT_EQ(NotifyMessageManager::getNotifyMessageDict(), NotifyMessageManager::Dictionary{});

    // A token containing path separators must still give a file directly in the documents folder,
    // and the count must be readable under the same token.
    signIn("../../escape");
    NotifyMessageManager::updateNotifyMessage(NotifyMessageManager::kCoupon, 1);
    EXPECT_EQ(NotifyMessageManager::getPlistPath()->parent_path(), ns::DataRoot::documents());
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kCoupon), 1);
}

TEST_F(NotifyMessageManagerTest, ADamagedFileIsSetAsideAndStartsAfresh)
{
    // Nothing has been stored in this test yet, so the folder is made here before the file is
    // placed in it.
    ns::Files::makePrivateFolder(ns::DataRoot::documents());
    ns::Files::writeAtomically(fileOf(kAlice), "not a dictionary");
    // Unreadable content counts as an empty store, so the read gives 0 and the next update starts
    // from there.
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kCoupon), 0);
    NotifyMessageManager::updateNotifyMessage(NotifyMessageManager::kCoupon, 2);
    EXPECT_EQ(NotifyMessageManager::getNotifyMessageDict(), (NotifyMessageManager::Dictionary{{"notify_coupon", "2"}}));
    // The old bytes survive under an added ".corrupt" suffix, apart from the new file.
    EXPECT_EQ(ns::Files::read(fileOf(kAlice).string() + ".corrupt"), "not a dictionary");
}

} // namespace
} // namespace kvr::test
