/*
 * Exercises the shared cache manager in two areas: the archives it keeps in the documents folder
 * and the per-second countdown of an order. The archive tests either plant raw bytes or store
 * through the manager, then read back through its getters and compare with the stored values or
 * the defaults. Favourite places are written in the background, so those tests run the loop until
 * idle, or hold the workers on a latch to look at the moment before the write. The countdown tests
 * install handlers that record order id and remaining seconds, then move time with `advance`. The
 * manager is shared state, so the fixture resets it before a test body runs.
 */
#include "KvrNestCacheManager.h"

#include "app/AppTest.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <string>
#include <utility>
#include <vector>

namespace kvr::test {
namespace {

class KvrNestCacheManagerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        KvrNestCacheManager::resetDefaultManager();
    }

    // Looks the manager up on each call instead of keeping a reference, which the reset in `SetUp`
    // could leave stale.
    static KvrNestCacheManager& manager() { return KvrNestCacheManager::defaultManager(); }
    /// Adds the favourite place "A" of 上海's category 7 to `cache`.
    static std::shared_ptr<KVRMapPOIViewModel> storePlaceA(FavoritePOICacheList& cache)
    {
        auto place = std::make_shared<KVRMapPOIViewModel>();
        place->vurnShopNameText = "A";
        storeFavoritePlaces(cache, "上海", "7", {place});
        // Handed back so that a test can change the place after the list has been given to the
        // manager.
        return place;
    }
    /// Whether `cache` holds exactly the place "A" of 上海's category 7.
    static bool holdsOnlyPlaceA(const FavoritePOICacheList& cache)
    {
        const auto places = favoritePlaces(cache, "上海", "7");
        // The size is checked first, so `front()` is not reached on an empty result.
        return places.size() == 1 && places.front()->vurnShopNameText == "A";
    }
    // Bypasses the manager's own archive methods, which makes damaged, foreign or older content
    // possible. A failed write ends this helper but not the calling test, because ASSERT returns
    // from the function it stands in.
    static void plant(const std::string& file, std::string_view bytes)
    {
        ASSERT_TRUE(ns::Files::writeAtomically(ns::DataRoot::documents() / file, bytes));
    }
};

// The table below is built outside the fixture, where the protected `manager()` cannot be reached.
KvrNestCacheManager& m() { return KvrNestCacheManager::defaultManager(); }

// Each archive with the check that its default was given.
struct ArchiveDefault {
    const char* file;
    // Kept as a function and run once the file is in place, so that it reads through the getter at
    // that moment. It returns a bool so that the loop can report the file name with a failure.
    std::function<bool()> readsDefault;
};

// An archive is covered by the default test through its row here, so a new archive needs a row
// with its file name and a check that calls its getter.
std::vector<ArchiveDefault> archiveDefaults()
{
    return {
        {".viewControllerFirstLoadSettingsArchiver",
         [] {
             // With no readable archive the three flags are raised. This differs from a readable
             // archive that lacks a flag, which gives false, as the read-back test shows.
             const auto s = m().getViewControllerFirstLoadSettings();
             return s.timeLineFirstLoad && s.newFriendFirstLoad && s.followersFirstLoad;
         }},
        {".timelineSettingsArchiver",
         [] {
             const auto s = m().getTimeLineSettings();
             return s.selectedIndex == 0 && s.currentOffsetYArray == std::vector<double>{0, 0, 0};
         }},
        {".groupFilterSettingsArchiver",
         [] {
             // The default arrays hold one element, 0 and an empty string, so index 0 exists in
             // both before anything has been stored.
             const auto s = m().getGroupFilterSettings();
             return s.selectedIndexArray == std::vector<int64_t>{0} && s.selectedArray == std::vector<std::string>{""} &&
                    !s.isFiltered;
         }},
        {".nearUserSettingArchiver",
         [] {
             const auto s = m().getNearUsersSetting();
             return s.genderString == "" && s.lastOnlineTime == "259200" && !s.isFiltered;
         }},
        {".teamActivitySettingArchiver", [] { return m().getTeamActivityListSetting().dataSource.empty(); }},
        {".bannerArchiver", [] { return m().getBannerListCache().empty(); }},
        {".MyselfGodInfoCityAllCategoryArchiver", [] { return m().getMyselfGodInfoCityAllCategoryCache().empty(); }},
        {".feedInfinityLoveArchiver", [] { return m().getFeedInfinityLoveCache() == nlohmann::json::object(); }},
        {".contactSettingArchiver", [] { return m().getContactSettingCache().dataSource.is_null(); }},
        {".orderListArchiver", [] { return m().getOrderListCache().contentOffset == ScrollPoint{}; }},
        {".applicationSettingsArchiver", [] { return !m().getApplicationSettings().service_phone; }},
        {".godListSettingsArchive", [] { return m().getGodListSettings().selectedCategoryIndex == 0; }},
        {".feedAllSettingsArchive", [] { return m().getFeedListAllSettings().dataSource == nlohmann::json::array(); }},
        {".feedNearSettingsArchive", [] { return m().getFeedListNearSettings().dataSource == nlohmann::json::array(); }},
        {".feedFavouriteSettingsArchive",
         [] { return m().getFeedListFavouriteSettings().dataSource == nlohmann::json::array(); }},
        {".newFriendSettingsArchive", [] { return m().getNewFriendSettings().dataSource == nlohmann::json::array(); }},
        {".SelectGodArchive", [] { return m().getSelectGodSettings().selectGodViewModel.is_null(); }},
        {".cityListArchive", [] { return m().getGodCityCache().cityAndDistrictList.empty(); }},
        {".receiveOrderCityListArchive",
         [] {
             const auto c = m().getVURNCityCache();
             return c.cityAndDistrictList.empty() && c.displayCityName == "全国";
         }},
        {".CityCategoryArchive", [] { return m().getCityCategoryCache().shouldAddDefaultSubCityCategoryList; }},
        {".myselfNewArchiver", [] { return m().getMyself() && !m().getMyself()->token; }},
        {".favoritePOICacheList", [] { return m().getFavoritePOICacheList().empty(); }},
        {".tagListCacheArchive",
         [] {
             const auto c = m().getTagListCache();
             return c.lastUpdateDate == 0 && c.tagList.empty();
         }},
        {".newlyCategoryOnlineCacheArchive",
         [] { return m().getNewlyCategoryOnlineCache().newlyCategoryOnlineList == nlohmann::json::array(); }},
        {".kvrEventMainArchive", [] { return m().getKvrEventMainCache() == nullptr; }},
        {".HomePageCachePath", [] { return m().getHomePageCache().pageIndex == 0; }},
        {".AptitudeListCachePath", [] { return m().getAptitudeListCache().empty(); }},
        {".orderShareInfoArchiver", [] { return m().getOrderShareInfo() && !m().getOrderShareInfo()->title; }},
    };
}

TEST_F(KvrNestCacheManagerTest, EveryArchiveReadsItsDefaultWhenMissingDamagedOrOfAnotherShape)
{
    // A null content means no file. The truncated text breaks off inside a key and does not parse,
    // while the last one is valid JSON but an array of numbers, so a successful parse is not
    // enough to accept an archive.
    const std::pair<const char*, const char*> contents[] = {
        {"missing", nullptr},
        {"truncated", R"({"selectedIndex": 2, "currentOff)"},
        {"not JSON", "\x01\x02 garbage"},
        {"wrong shape", "[1, 2, 3]"},
    };
    for (const auto& [label, bytes] : contents) {
        for (const auto& archive : archiveDefaults()) {
            const auto path = ns::DataRoot::documents() / archive.file;
            // Removed before each case, so the missing case really finds no file and bytes from
            // the previous content cannot linger.
            ns::Files::remove(path);
            if (bytes)
                plant(archive.file, bytes);
            // EXPECT lets the loop go on, so one run names all the archives that fail and the
            // content that broke them.
            EXPECT_TRUE(archive.readsDefault()) << archive.file << " " << label;
        }
    }
}

TEST_F(KvrNestCacheManagerTest, ArchivesReadBackAndAMissingPropertyStaysZero)
{
    auto flags = manager().getViewControllerFirstLoadSettings();
    // Lowers one flag out of three. Since a property absent from the file reads as false, the
    // other flag still being true below shows that it was written too.
    flags.followersFirstLoad = false;
    ASSERT_TRUE(manager().archiveViewControllerFirstLoadSettings(flags));
    EXPECT_FALSE(manager().getViewControllerFirstLoadSettings().followersFirstLoad);
    EXPECT_TRUE(manager().getViewControllerFirstLoadSettings().timeLineFirstLoad);

    // The archive still holds the lowered flag from the step above, so reading true afterwards
    // proves that the stored value was raised.
    ASSERT_TRUE(ViewControllerFirstLoadSettings::raiseAllArchived());
    EXPECT_TRUE(manager().getViewControllerFirstLoadSettings().followersFirstLoad);

    // An archive written before a flag existed reads that flag as NO.
    plant(".viewControllerFirstLoadSettingsArchiver", R"({"timeLineFirstLoad": true})");
    const auto old = manager().getViewControllerFirstLoadSettings();
    EXPECT_TRUE(old.timeLineFirstLoad);
    // The planted object has one key. Without the file this flag would read true; with the file
    // but no such key it reads false.
    EXPECT_FALSE(old.newFriendFirstLoad);

    ASSERT_TRUE(manager().archiveTimeLineSettings(TimeLineSettings::leftOnTab(2)));
    EXPECT_EQ(manager().getTimeLineSettings().selectedIndex, 2u);
    EXPECT_EQ(manager().getTimeLineSettings().currentOffsetYArray, (std::vector<double>{0, 0, 0}));
}

TEST_F(KvrNestCacheManagerTest, CityArchivesHoldingTheOtherCityCacheReadAsNew)
{
    // Filled with a city first, because an empty source would give an empty list below whether or
    // not the other cache accepted it.
    auto vurn = VURNCityCache::init();
    auto city = std::make_shared<City>();
    city->name = "上海";
    vurn.updateCityList({city});
    vurn.updateDisplayCityName("上海");
    ASSERT_TRUE(manager().archiveVURNCityCache(vurn));
    EXPECT_EQ(manager().getVURNCityCache().displayCityName, "上海");

    // Copies the bytes unchanged into the other cache's file. Both caches have a
    // `cityAndDistrictList`, so a reader going by field names alone could return 上海 here instead
    // of an empty list.
    ns::Files::writeAtomically(ns::DataRoot::documents() / ".cityListArchive",
                               *ns::Files::read(ns::DataRoot::documents() / ".receiveOrderCityListArchive"));
    EXPECT_TRUE(manager().getGodCityCache().cityAndDistrictList.empty());
}

TEST_F(KvrNestCacheManagerTest, CategoryGodListFileNamesStayInTheDocumentsFolder)
{
    // The name is a dot, the kind, an underscore and the id, so "Normal" and "12" give
    // ".Normal_12".
    EXPECT_EQ(KvrNestCacheManager::categoryGodListCachePath("Normal", "12"), ns::DataRoot::documents() / ".Normal_12");
    // An empty id yields no path rather than the name ".Normal_", so callers must handle the empty
    // optional.
    EXPECT_FALSE(KvrNestCacheManager::categoryGodListCachePath("Normal", "").has_value());
    EXPECT_FALSE(KvrNestCacheManager::categoryGodListCachePath("Normal", "../../etc").has_value());
}

TEST_F(KvrNestCacheManagerTest, FavouritePlacesAreWrittenFromACopyTakenAtTheCall)
{
    FavoritePOICacheList cache;
    const auto place = storePlaceA(cache);

    // Collects the callback's answers in a vector, so the comparison below also proves that it ran
    // exactly once.
    std::vector<bool> results;
    manager().archiveFavoritePOICacheList(cache, [&](bool written) { results.push_back(written); });
    // Both the place and the list are changed before the loop runs. Copying the list while sharing
    // its places would not be enough, as the new name could then reach the file.
    place->vurnShopNameText = "changed later";
    cache.clear();
    runUntilIdle();

    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(holdsOnlyPlaceA(manager().getFavoritePOICacheList()));
}

TEST_F(KvrNestCacheManagerTest, FavouritePlacesThatCouldNotBeWrittenAreStillTheOnesRead)
{
    std::filesystem::create_directories(ns::DataRoot::documents() / ".favoritePOICacheList"); // no file can go there
    FavoritePOICacheList cache;
    storePlaceA(cache);
    std::vector<bool> results;
    manager().archiveFavoritePOICacheList(cache, [&](bool written) { results.push_back(written); });
    runUntilIdle();

    // The failure reaches the callback, yet the getter still answers with the list, which must
    // come from memory since a directory stands where the file would be.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(holdsOnlyPlaceA(manager().getFavoritePOICacheList())) << "the list the user saw, not the unwritten file";
}

TEST_F(KvrNestCacheManagerTest, FavouritePlacesReadRightAfterStoringAreTheStoredOnes)
{
    // Real worker threads, held back until the list has been read, so the write is still on its way.
    // The gate is shared with the workers: one may reach its wait only after the test has ended.
    gcd::GlobalQueue::shared().setInline(false);
    const auto gate = std::make_shared<std::latch>(1);
    // These sixteen blocks are queued ahead of the write and occupy the workers until the gate
    // opens. The hold works as long as the pool has no more than sixteen workers.
    for (int worker = 0; worker < 16; ++worker)
        gcd::globalAsync([gate] { gate->wait(); });

    FavoritePOICacheList cache;
    storePlaceA(cache);
    // Atomic so that the loop below can read it whichever thread runs the callback.
    std::atomic<bool> written = false;
    manager().archiveFavoritePOICacheList(cache, [&](bool) { written = true; });
    // Must come before the gate opens; afterwards the write could finish first and the list would
    // be read from the file instead.
    const auto read = manager().getFavoritePOICacheList();
    gate->count_down();
    EXPECT_TRUE(holdsOnlyPlaceA(read));

    // Runs this thread's loop and also yields to the workers, since the write and its callback
    // need both. The gate has to be open by now or the loop would not end.
    while (!written) {
        runUntilIdle();
        std::this_thread::yield();
    }
    // The queue is shared and outlives the test, so inline running is restored for the tests that
    // follow.
    gcd::GlobalQueue::shared().setInline(true);
    EXPECT_EQ(favoritePlaces(manager().getFavoritePOICacheList(), "上海", "7").size(), 1u) << "now from the file";
}

// The order countdown.

using Tick = std::pair<std::string, uint64_t>;

class OrderCountDownTest : public KvrNestCacheManagerTest {
protected:
    // Returns the id needed to remove the handler. The handler keeps a reference to `into`, so no
    // tick may arrive after that vector is gone.
    KvrNestCacheManager::CountDownHandlerId listen(const std::string& orderId, std::vector<Tick>& into)
    {
        return manager().installOrderTimeCountDownBlock(
            orderId, [&into](const std::string& id, uint64_t remain) { into.emplace_back(id, remain); });
    }
};

TEST_F(OrderCountDownTest, CountsDownOncePerSecondFromOneLessAndStopsAtZero)
{
    std::vector<Tick> ticks;
    listen("o1", ticks);
    manager().orderStartTimeCount(5, "o1");
    runUntilIdle();
    // The first tick comes without any time passing and already shows one less: 5 seconds start at
    // 4.
    EXPECT_EQ(ticks, (std::vector<Tick>{{"o1", 4}}));
    // Four more seconds bring 3, 2, 1 and 0, five ticks in total. Zero is reported and then the
    // count ends, so the later three seconds add nothing.
    advance(4);
    EXPECT_EQ(ticks, (std::vector<Tick>{{"o1", 4}, {"o1", 3}, {"o1", 2}, {"o1", 1}, {"o1", 0}}));
    EXPECT_FALSE(manager().isCountDown());
    advance(3);
    EXPECT_EQ(ticks.size(), 5u);

    // The handler is not installed again: it outlives a finished countdown and hears the next one.
    manager().orderStartTimeCount(5, "o1");  // a new timer
    runUntilIdle();
    EXPECT_EQ(ticks.back(), (Tick{"o1", 4}));
    EXPECT_TRUE(manager().isCountDown());
}

TEST_F(OrderCountDownTest, RestartWhileCountingTakesTheNewOrderAndSeconds)
{
    std::vector<Tick> first;
    std::vector<Tick> second;
    listen("o1", first);
    manager().orderStartTimeCount(30, "o1");
    // Covers two ticks, the immediate 29 and the 28 one second later.
    advance(1);
    listen("o2", second);
    manager().orderStartTimeCount(120, "o2");
    advance(1);
    // A restart during a count gives the running timer new values instead of starting another. A
    // fresh timer would have reported 119 at once and 118 after this second; here the next beat
    // brings 119 alone.
    EXPECT_EQ(second, (std::vector<Tick>{{"o2", 119}}));
    EXPECT_EQ(first.size(), 2u);  // 29 and 28, none for the second order
}

TEST_F(OrderCountDownTest, RunsDownWithoutAHandler)
{
    manager().orderStartTimeCount(3, "o1");
    // Longer than the count needs, so the remaining seconds, an unsigned number, are also shown to
    // rest at 0 rather than wrap below it.
    advance(5);
    EXPECT_FALSE(manager().isCountDown());
    EXPECT_EQ(manager().currentOrderRemainSecond(), 0u);
}

TEST_F(OrderCountDownTest, ScreensLeavingInEitherOrderRestoreTheRightHandler)
{
    // Ticks go to the latest handler still installed. If the newer one leaves, the older hears the
    // next tick, giving 1 and 1; if the older leaves, the newer keeps hearing them, giving 0 and
    // 2.
    for (const bool newerLeavesFirst : {true, false}) {
        std::vector<Tick> older;
        std::vector<Tick> newer;
        const auto olderId = listen("o1", older);
        const auto newerId = listen("o1", newer);
        manager().orderStartTimeCount(10, "o1");
        runUntilIdle();
        EXPECT_EQ(older.size(), 0u);
        EXPECT_EQ(newer.size(), 1u);

        manager().removeOrderTimeCountDownBlock(newerLeavesFirst ? newerId : olderId);
        advance(1);
        EXPECT_EQ(older.size(), newerLeavesFirst ? 1u : 0u) << newerLeavesFirst;
        EXPECT_EQ(newer.size(), newerLeavesFirst ? 1u : 2u) << newerLeavesFirst;

        // With both handlers removed the count goes on unheard, so the sum must not change.
        const auto heard = older.size() + newer.size();
        manager().removeOrderTimeCountDownBlock(newerLeavesFirst ? olderId : newerId);
        advance(1);
        EXPECT_EQ(older.size() + newer.size(), heard) << newerLeavesFirst;
        // Lets the ten-second count run out, since 7 seconds remain here. Otherwise the second
        // pass would restart a running timer, and the immediate tick it expects would not come.
        advance(10);
    }
}

} // namespace
} // namespace kvr::test
