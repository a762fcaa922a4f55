/*
 * Checks the local record store: last cities, conversation drafts, the daily report date, list
 * selections and order defaults. KvrRecordStore reads and writes through the default database,
 * which SetUp() configures for each test; the tests then look into that same database to count
 * rows and find leftovers. The order of calls matters for selections, because they are kept just
 * for a user whose record was made beforehand with ensureUserInfo().
 */
#include "Models/Records/KvrRecordStore.h"

#include "app/AppTest.h"

#include "store/Database.h"

namespace kvr::test {
namespace {

class KvrRecordStoreTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Has to come after the base set-up and before any record call, since db() dereferences
        // the default database without a check.
        KvrRecordStore::configureDefaultDatabase();
    }

    // Asks for the default database on every call and keeps no reference, so it stays right after
    // a reset.
    static store::Database& db() { return *store::Database::defaultDatabase(); }
};

TEST_F(KvrRecordStoreTest, CityRowIsCreatedOnceWithTheWholeCountryAndKeepsLaterChoices)
{
    // The first read creates the row with its defaults; the later calls update that row, which is
    // why the table still holds one at the end.
    const auto first = KvrRecordStore::cityInfo();
    EXPECT_EQ(first.lastDisplayCityName, "全国");
    EXPECT_EQ(first.lastGPSCityName, "");

    KvrRecordStore::saveCities("上海", "杭州");
    // Saving the display city alone must leave the located city at 杭州.
    KvrRecordStore::saveDisplayCity("北京");
    const auto again = KvrRecordStore::cityInfo();
    EXPECT_EQ(again.lastDisplayCityName, "北京");
    EXPECT_EQ(again.lastGPSCityName, "杭州");
    EXPECT_EQ(db().allObjects<CityInfoRLM>().size(), 1u);
}

TEST_F(KvrRecordStoreTest, RecordsSurviveAHigherBuildNumber)
{
    KvrRecordStore::saveDraft("session-1", "hello");
    // Acts out a new start of the app after an update. The database is dropped first, then the
    // higher build number is set, and the configuration comes last because it has to see the new
    // number.
    store::Database::resetDefault();
    auto settings = testSettings();
    settings.buildNumber = "36";
    KvrSettings::setCurrent(settings);
    KvrRecordStore::configureDefaultDatabase();
    EXPECT_EQ(KvrRecordStore::draft("session-1"), "hello");
}

TEST_F(KvrRecordStoreTest, DailyActiveReportIsDueOncePerCalendarDay)
{
    const auto fresh = KvrRecordStore::userDAU("token-a");
    // A token that has not been reported yet is due at once.
    EXPECT_TRUE(KvrRecordStore::isDailyActiveReportDue(fresh, ns::Date::now()));

    struct Case {
        const char* reported;
        const char* now;
        bool due;
    };
    // The calendar date decides, not the time passed: nearly sixteen hours within one day are not
    // due, while an hour and a second across midnight are.
    const Case cases[] = {
        {"2024-05-20 08:00:00", "2024-05-20 23:59:59", false},
        {"2024-05-20 23:00:00", "2024-05-21 00:00:01", true},   // next day, under 24 hours later
        {"2024-05-19 10:00:00", "2024-05-20 10:00:00", true},
    };
    for (const auto& c : cases) {
        KvrRecordStore::setLastOnlineDate("token-a", localTime(c.reported));
        EXPECT_EQ(KvrRecordStore::isDailyActiveReportDue(KvrRecordStore::userDAU("token-a"), localTime(c.now)), c.due)
            << c.reported << " -> " << c.now;
    }
}

TEST_F(KvrRecordStoreTest, GodListSelectionIsPerUserAndCategoryAndMatchesIdsExactly)
{
    // Both users get a record first; the unregistered guest further down shows what happens
    // without one.
    KvrRecordStore::ensureUserInfo("user-a");
    KvrRecordStore::ensureUserInfo("user-b");
    KvrRecordStore::saveCategorySelection("user-a", "12", 2);
    KvrRecordStore::saveCategorySelection("user-a", "12", 1);  // changes the one selection
    KvrRecordStore::saveCategorySelection("user-a", "7", 3);
    KvrRecordStore::saveCategorySelection("user-b", "12", 0);

    // The last argument is the number of tabs and the stored index must lie below it: 1 of 3 is
    // returned, while 3 of 3 is refused.
    EXPECT_EQ(KvrRecordStore::categorySelection("user-a", "12", 3), 1);
    EXPECT_EQ(KvrRecordStore::categorySelection("user-a", "7", 3), std::nullopt);  // not below the tab count
    EXPECT_EQ(KvrRecordStore::categorySelection("user-b", "12", 3), 0);
    // Used as part of a query, this id would match other rows. Compared as plain text it matches
    // none.
    EXPECT_EQ(KvrRecordStore::categorySelection("user-a", "12' OR '1'='1", 3), std::nullopt);
    EXPECT_EQ(db().objectForPrimaryKey<UserInfoRLM>("user-a")->userCategorySelectionList.size(), 2u);

    // An id with quotes is stored and found as plain text.
    KvrRecordStore::saveCategorySelection("user-a", "x'); DROP TABLE UserInfoRLM; --", 2);
    EXPECT_EQ(KvrRecordStore::categorySelection("user-a", "x'); DROP TABLE UserInfoRLM; --", 3), 2);
    EXPECT_EQ(KvrRecordStore::categorySelection("user-a", "12", 3), 1);

    // A visitor has no record: nothing is stored and no record is made.
    KvrRecordStore::saveCategorySelection("guest", "12", 1);
    EXPECT_FALSE(db().objectForPrimaryKey<UserInfoRLM>("guest").has_value());
    EXPECT_EQ(KvrRecordStore::categorySelection("guest", "12", 3), std::nullopt);

    // Two selections of one category: neither is changed nor used.
    auto record = *db().objectForPrimaryKey<UserInfoRLM>("user-b");
    // user-b already has index 0 for category 12, so this makes a second entry for it. It is
    // written straight to the database because saveCategorySelection() would change the existing
    // entry instead.
    record.userCategorySelectionList.push_back({.categoryID = "12", .index = 2});
    db().write([&] { db().addOrUpdate(record); });
    KvrRecordStore::saveCategorySelection("user-b", "12", 1);
    EXPECT_EQ(KvrRecordStore::categorySelection("user-b", "12", 3), std::nullopt);
    const auto kept = db().objectForPrimaryKey<UserInfoRLM>("user-b")->userCategorySelectionList;
    ASSERT_EQ(kept.size(), 2u);
    // Both entries keep their old index, 0 and 2, so the save of 1 above was dropped and not
    // applied to either of them.
    EXPECT_EQ(kept[0].index, 0);
    EXPECT_EQ(kept[1].index, 2);
}

TEST_F(KvrRecordStoreTest, OrderDefaultsAreReplacedWithoutLeavingOldParts)
{
    KvrRecordStore::saveOrderDefaults("user-a", {.categoryID = "1", .categoryName = "英雄联盟"},
                                      {.key = "k1", .value = "黄金"}, {.genderType = "0", .genderName = "女"},
                                      {.poiName = "A", .poiLatitude = "31.2", .poiLongitude = "121.4"});
    // The second save replaces the whole set for user-a, so the four parts of the first one must
    // go as well.
    KvrRecordStore::saveOrderDefaults("user-a", {.categoryID = "2", .categoryName = "王者荣耀"},
                                      {.key = "k2", .value = "钻石"}, {.genderType = "1", .genderName = "男"},
                                      {.poiName = "B"});

    const auto stored = KvrRecordStore::orderDefaults("user-a");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->userOrderCategoryDefaultsRLM->categoryID, "2");
    EXPECT_EQ(stored->userOrderLevelDefaultsRLM->key, "k2");
    EXPECT_EQ(stored->userOrderGenderDefaultsRLM->genderType, "1");
    EXPECT_EQ(stored->userOrderPOIDefaultsRLM->poiName, "B");
    EXPECT_EQ(db().allObjects<UserOrderDefaultsRLM>().size(), 1u);
    // The parts have tables of their own. A count of 2 here would mean that the old part stayed
    // behind when its parent was replaced.
    EXPECT_EQ(db().allObjects<UserOrderCategoryDefaultsRLM>().size(), 1u);
    EXPECT_EQ(db().allObjects<UserOrderPOIDefaultsRLM>().size(), 1u);
    EXPECT_FALSE(KvrRecordStore::orderDefaults("user-b").has_value());
}

TEST_F(KvrRecordStoreTest, InviteDefaultsAreKeptPerGod)
{
    KvrRecordStore::saveInviteOrderDefaults("user", "god-a", {.categoryID = "1"}, {.poiName = "A"});
    KvrRecordStore::saveInviteOrderDefaults("user", "god-b", {.categoryID = "2"}, {.poiName = "B"});

    const auto a = KvrRecordStore::inviteOrderDefaults("user", "god-a");
    ASSERT_TRUE(a.has_value());
    // The key joins the user's token and the god's with an underscore, so one user holds separate
    // defaults for each god.
    EXPECT_EQ(a->userWithGodToken, "user_god-a");
    EXPECT_EQ(a->userOrderCategoryDefaultsRLM->categoryID, "1");
    EXPECT_EQ(a->userOrderPOIDefaultsRLM->poiName, "A");
    EXPECT_EQ(KvrRecordStore::inviteOrderDefaults("user", "god-b")->userOrderPOIDefaultsRLM->poiName, "B");
}

TEST_F(KvrRecordStoreTest, DraftsAreTrimmedAndBlankInputDeletesThem)
{
    // Spaces and line breaks at both ends are cut before the draft is stored, so a draft made of
    // spaces alone is empty and counts as a wish to delete.
    KvrRecordStore::saveDraft("s1", "  word \n");
    EXPECT_EQ(KvrRecordStore::draft("s1"), "word");
    KvrRecordStore::saveDraft("s1", "   ");
    EXPECT_EQ(KvrRecordStore::draft("s1"), std::nullopt);
    // The row itself is gone; an empty draft left in the table would pass the check above but not
    // this one.
    EXPECT_TRUE(db().allObjects<DraftConversationRLM>().empty());
}

} // namespace
} // namespace kvr::test
