/*
 * Opens the filter from the lists of nearby users and nearby groups and checks what is saved and
 * handed back. A list pushes its filter with a done block; confirming stores a record in the cache
 * manager, gives it to the list through that block and pops the filter. Going back asks first when
 * something changed. Users choose a gender and a last online time, while groups choose tags, which
 * are restored by name because the tag list can change between visits.
 */
#include "ViewControllers/FilterViewController/FilterViewController.h"

#include "KvrNestCacheManager.h"
#include "ViewControllers/NearGroupsViewController/NearGroupsViewController.h"
#include "ViewControllers/NearUsersViewController/NearUsersViewController.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "foundation/DataRoot.h"
#include "ui/NavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

class NearbyFilterTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        // An empty list answers every request without a script of its own, so the lists can load
        // while the tests look at the filter alone.
        transport->replyToUnscripted(FakeTransport::envelope(nlohmann::json::array()));
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
    }

    /// Opens `list` and its filter; the done block's records are kept in `done`.
    template <typename List>
    std::shared_ptr<FilterViewController> openFilter(const std::shared_ptr<List>& list)
    {
        navigation = std::make_shared<ui::NavigationController>(list);
        window = show(navigation);
        list->filterButtonAction();
        runUntilIdle();
        auto filter = std::dynamic_pointer_cast<FilterViewController>(navigation->topViewController());
        // ASSERT cannot be used in a function that returns a value, so a missing filter is
        // reported here and returned as null.
        EXPECT_TRUE(filter);
        if (!filter)
            return filter;
        // Keeps the block the list installed and calls it from the counting one, so the list still
        // receives its record. Without the forwarding, the checks on the list's own values would
        // fail.
        auto done = filter->done();
        filter->setDone([this, done](const FilterViewController::Setting& setting) {
            ++doneCalls;
            done(setting);
        });
        return filter;
    }

    static void tap(FilterViewController& filter, long row, long tag)
    {
        const auto cell = filter.tableView()->cellForRow({0, row});
        ASSERT_TRUE(cell);
        const auto option = std::dynamic_pointer_cast<ui::Button>(cell->contentView()->viewWithTag(tag));
        ASSERT_TRUE(option) << tag;
        option->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    }

    // Starts from an empty cache, so the names replace the stored tags and do not add to them.
    static void tags(std::vector<std::string> names)
    {
        TagListCache cache;
        cache.updateTagList(std::move(names));
        KvrNestCacheManager::defaultManager().archiveTagListCache(cache);
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    // Counts over all filters a test opens; it starts at 0 for each test, as gtest builds a new
    // fixture every time.
    int doneCalls = 0;
};

TEST_F(NearbyFilterTest, UsersSaveTheChosenGenderAndLastOnlineTime)
{
    struct Case {
        std::vector<std::pair<long, long>> taps;  // row, tag
        std::string gender;
        std::string lastOnline;
        bool filtered;
    };
    // The record saved by one case is still stored when the next one opens, so the last case taps
    // 2000 to ask for the empty gender explicitly. It still counts as filtered because its time is
    // not the default "259200".
    for (const auto& [taps, gender, lastOnline, filtered] :
         {Case{{}, "", "259200", false}, Case{{{0, 2001}}, "0", "259200", true}, Case{{{0, 2002}, {1, 3101}}, "1", "86400", true},
          Case{{{0, 2000}, {1, 3102}}, "", "900", true}}) {
        const auto list = std::make_shared<NearUsersViewController>();
        const auto filter = openFilter(list);
        ASSERT_TRUE(filter);
        for (const auto& [row, tag] : taps)
            tap(*filter, row, tag);
        filter->confirm();
        runUntilIdle();
        const auto saved = KvrNestCacheManager::defaultManager().getNearUsersSetting();
        EXPECT_EQ(saved.genderString, gender);
        EXPECT_EQ(saved.lastOnlineTime, lastOnline);
        EXPECT_EQ(saved.isFiltered, filtered) << gender << "/" << lastOnline;
        EXPECT_EQ(navigation->topViewController(), list);
        EXPECT_EQ(list->genderString(), gender) << "the list takes the record";
    }
    EXPECT_EQ(doneCalls, 4);
}

TEST_F(NearbyFilterTest, UsersBackAsksOnlyWhenTheValuesChanged)
{
    const auto list = std::make_shared<NearUsersViewController>();
    auto filter = openFilter(list);
    // Two taps that end at the starting value. The users' filter compares values, so this is no
    // change and no question appears.
    tap(*filter, 0, 2001);
    tap(*filter, 0, 2000);
    filter->goBack();
    runUntilIdle();
    EXPECT_TRUE(alerts().empty()) << "changed and changed back";
    EXPECT_EQ(navigation->topViewController(), list);

    filter = openFilter(list);
    tap(*filter, 1, 3102);
    filter->goBack();
    EXPECT_THAT(alerts(), ElementsAre("提示|是否保存"));
    // Button 0 is Cancel: the filter is left, the stored time keeps its default and the done block
    // is not called.
    filter->clickedButtonAtIndex(*std::dynamic_pointer_cast<ui::AlertView>(ui::visibleMessages().front()), 0);
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), list);
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getNearUsersSetting().lastOnlineTime, "259200") << "Cancel saves nothing";
    EXPECT_EQ(doneCalls, 0);
}

TEST_F(NearbyFilterTest, GroupsRestoreTheSavedTagsByName)
{
    struct Case {
        std::vector<std::string> tagsNow;
        std::vector<std::string> saved;
        std::vector<long> shown;  // chosen option indexes
    };
    // Option 0 is "All", so a tag's option is its place in the list plus one. In the third case
    // "运动" is now the third tag and gives 3, while "电影" no longer exists and is dropped. If no
    // saved name is left, the choice falls back to option 0.
    for (const auto& [tagsNow, saved, shown] :
         {Case{{"游戏", "运动"}, {""}, {0}}, Case{{"游戏", "运动", "音乐"}, {"运动", "音乐"}, {2, 3}},
          Case{{"音乐", "旅行", "运动"}, {"运动", "电影"}, {3}}, Case{{"旅行"}, {"电影"}, {0}}, Case{{}, {"运动"}, {0}}}) {
        tags(tagsNow);
        // The stored indexes are 1 and 2 in every case, whatever the names are. The expected
        // options differ from them, which shows that the names decide and not the indexes.
        KvrNestCacheManager::defaultManager().archiveGroupFilterSettings({{1, 2}, saved, true, {0, 40}});
        const auto filter = openFilter(std::make_shared<NearGroupsViewController>());
        ASSERT_TRUE(filter);
        const auto& model = filter->dataSource().at(0);
        EXPECT_EQ(model.contentArray.size(), tagsNow.size() + 1) << "\"All\" and the tags";
        EXPECT_EQ(std::vector<long>(filter->selectedIndexArray().begin(), filter->selectedIndexArray().end()), shown);
        filter->confirm();
        runUntilIdle();
        const auto record = KvrNestCacheManager::defaultManager().getGroupFilterSettings();
        // Confirming works the flag out anew: it was stored as true, but is false once only "All"
        // is chosen.
        EXPECT_EQ(record.isFiltered, shown != std::vector<long>{0});
        EXPECT_EQ(record.contentOffset, (ScrollPoint{0, 40})) << "the offset is carried over";
    }
}

TEST_F(NearbyFilterTest, GroupsSaveTheChosenTagsInOptionOrderAndBackAsksAfterAnyTap)
{
    tags({"游戏", "运动", "音乐"});
    const auto list = std::make_shared<NearGroupsViewController>();
    auto filter = openFilter(list);
    // Tapped in reverse, 3 before 1, yet both arrays must come out in option order, so that index
    // and name stay paired.
    tap(*filter, 0, 2103);
    tap(*filter, 0, 2101);
    filter->confirm();
    runUntilIdle();
    auto saved = KvrNestCacheManager::defaultManager().getGroupFilterSettings();
    EXPECT_THAT(saved.selectedIndexArray, ElementsAre(1, 3));
    EXPECT_THAT(saved.selectedArray, ElementsAre("游戏", "音乐"));
    EXPECT_TRUE(saved.isFiltered);
    EXPECT_THAT(list->tags(), ElementsAre("游戏", "音乐"));

    filter = openFilter(list);
    // "All" replaces the two tags restored from the record. It is saved as index 0 with one empty
    // name, not as empty arrays.
    tap(*filter, 0, 2100);
    filter->confirm();
    runUntilIdle();
    saved = KvrNestCacheManager::defaultManager().getGroupFilterSettings();
    EXPECT_THAT(saved.selectedIndexArray, ElementsAre(0));
    EXPECT_THAT(saved.selectedArray, ElementsAre(""));
    EXPECT_FALSE(saved.isFiltered);

    filter = openFilter(list);
    tap(*filter, 0, 2100);
    filter->goBack();
    EXPECT_THAT(alerts(), ElementsAre("提示|是否保存")) << "a tap that keeps the choice still counts";
    // Button 1 saves and leaves. Together with the two confirms above this makes the three done
    // calls counted below.
    filter->clickedButtonAtIndex(*std::dynamic_pointer_cast<ui::AlertView>(ui::visibleMessages().front()), 1);
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), list);
    EXPECT_EQ(doneCalls, 3);
}

TEST_F(NearbyFilterTest, OnlyTheListsBelowDecideWhatIsSaved)
{
    // Built by hand and pushed above a plain controller. With neither list beneath it, confirming
    // just pops the filter: the done block stays uncalled and no record is written.
    auto filter = std::make_shared<FilterViewController>(nlohmann::json::array(), FilterViewController::kNearUsersFilter);
    filter->setDone([this](const FilterViewController::Setting&) { ++doneCalls; });
    navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    window = show(navigation);
    navigation->pushViewController(filter, false);
    runUntilIdle();
    filter->confirm();
    runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(doneCalls, 0);
    EXPECT_FALSE(std::filesystem::exists(ns::DataRoot::documents() / ".nearUserSettingArchiver"));
}

TEST_F(NearbyFilterTest, AFailedWriteStillHandsTheRecordToTheList)
{
    tags({"游戏"});
    // A directory that is not empty stands where the archive file belongs, so the write cannot
    // succeed. The list must get the chosen tags all the same, as it takes the record from the
    // done block and not from the file.
    std::filesystem::create_directories(ns::DataRoot::documents() / ".groupFilterSettingsArchiver" / "blocked");
    const auto list = std::make_shared<NearGroupsViewController>();
    auto filter = openFilter(list);
    tap(*filter, 0, 2101);
    filter->confirm();
    runUntilIdle();
    EXPECT_EQ(doneCalls, 1);
    EXPECT_THAT(list->tags(), ElementsAre("游戏"));
}

TEST_F(NearbyFilterTest, ARowIsNeverShorterThanItsButtons)
{
    // The narrow screen and twelve options, "All" and eleven tags, make the buttons wrap over
    // several rows. The last button then has the lowest edge, which the row height has to cover.
    ui::Screen::main().set({320, 568}, 2);
    std::vector<std::string> many;
    for (int tag = 0; tag < 11; ++tag)
        many.push_back("标签" + std::to_string(tag));
    tags(many);
    const auto filter = openFilter(std::make_shared<NearGroupsViewController>());
    const auto cell = std::dynamic_pointer_cast<FilterOptionCell>(filter->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    const double lastButtonBottom = cell->optionButtons().back()->frame().maxY();
    EXPECT_GE(filter->dataSource()[0].cellHeight, lastButtonBottom);
}

} // namespace
} // namespace kvr::test
