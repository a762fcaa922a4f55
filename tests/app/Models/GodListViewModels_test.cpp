/*
 * Checks the rows built for lists of gods and for the home page: their distance and time texts,
 * colours, counts, picture addresses and heights, and the cells that show categories and events. A
 * test fills a model, wraps it in its view model and compares the finished text. Distance texts
 * also depend on the GPS city and position held by the shared AppDelegate, so these are set before
 * the view model is made. The last test drives two real cells through configuration, scrolling and
 * a reload with fewer items.
 */
#include "Models/CategoryGodViewModel.h"
#include "Models/HomePageViewModel.h"
#include "Models/KvrModelMapper.h"
#include "Models/SearchedGodViewModel.h"
#include "ViewControllers/HomePageViewController/HomePageKvrEventTableViewCell.h"
#include "ViewControllers/HomePageViewController/HomePageNavigationTableViewCell.h"
#include "Views/GodRowViews/GodRowViews.h"

#include "AppDelegate.h"
#include "app/AppTest.h"

#include "foundation/KeyedArchiver.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class GodListViewModelsTest : public AppTest {
protected:
    // The position stays the same whatever the city, so a case with an empty city shows that a
    // position alone does not bring up a distance.
    void locate(const std::string& gpsCity)
    {
        AppDelegate::shared().setGpsCity(gpsCity);
        AppDelegate::shared().setLocationCoordinate2D({31.2304, 121.4737});
    }
};

// Keeps a null apart from an empty text: null becomes a field without a value, "" a field that is
// present but empty. The rows below treat the two differently.
std::optional<std::string> field(const char* text)
{
    return text ? std::optional<std::string>(text) : std::nullopt;
}

TEST_F(GodListViewModelsTest, HomeAndCategoryRowsShowDistanceAndTimeByGpsCityPositionAndHideFlags)
{
    struct Case {
        const char* gpsCity;
        const char* lat;
        const char* hideDistance;
        const char* hideTime;
        const char* expected;
    };
    // A god about 1.2 km north of the fix.
    const Case cases[] = {
        {"上海", "31.2412", "0", "0", "1.2km | 3分钟前"},
        {"上海", "31.2412", "1", "0", "隐身 | 3分钟前"},
        {"上海", "31.2412", "0", "1", "1.2km | 隐身"},
        {"上海", "31.2412", "1", "1", "隐身"},
        {"上海", "31.2412", "1", "", "1.2km | 3分钟前"},
        {"上海", "31.2412", nullptr, nullptr, "1.2km | 3分钟前"},
        {"上海", nullptr, "0", "0", "3分钟前"},   // no position: as without a GPS city
        {"上海", "north", "0", "1", "隐身"},      // an unreadable position too
        {"", "31.2412", "0", "0", "3分钟前"},
        {"", "31.2412", "0", "1", "隐身"},
        {"", "31.2412", "1", "0", "3分钟前"},
    };
    // A lone "1" hides its own part, and two of them shrink to a single 隐身. If the time flag is
    // empty, the distance flag is ignored too: "1" with "" still shows "1.2km | 3分钟前". Without a
    // usable distance, just the time part is left and no bar.
    for (const auto& c : cases) {
        locate(c.gpsCity);
        auto home = std::make_shared<HomePageGod>();
        home->lat = field(c.lat);
        // The longitude equals that of the fix, so the distance comes from the latitude alone:
        // 0.0108 degrees is about 1.2 km.
        home->lng = "121.4737";
        home->is_hidden_distance = field(c.hideDistance);
        home->is_hidden_time = field(c.hideTime);
        home->time_hint = "3分钟前";
        EXPECT_EQ(HomePageGodViewModel(home).distanceAndTimeText, c.expected) << c.gpsCity << " " << (c.lat ? c.lat : "-");

        // The listed god gets the same values as the home god, so one expected text holds both
        // view models to the same rules.
        auto listed = std::make_shared<CategoryGod>();
        listed->lat = home->lat;
        listed->lng = home->lng;
        listed->is_hidden_distance = home->is_hidden_distance;
        listed->is_hidden_time = home->is_hidden_time;
        listed->time_hint = home->time_hint;
        EXPECT_EQ(CategoryGodViewModel(listed, false).distanceAndTimeText, c.expected);
    }
}

TEST_F(GodListViewModelsTest, SearchedRowsTellAbsentFromEmptyTimesAndNeedAGpsCityForTheDistance)
{
    // The distance arrives in metres and is cut to one decimal of a kilometre, 2340 giving
    // "2.3km". A present `times` wins over the hint even when it is empty, which leaves "1.5km|".
    // If distance and hint are both empty, one 隐身 stands for the whole text, whatever `times`
    // holds. Without a GPS city the distance is blank but the bar stays, as in "|hint".
    struct Case {
        const char* gpsCity;
        const char* distance;
        const char* timeHint;
        const char* times;
        const char* expected;
    };
    const Case cases[] = {
        {"上海", "1500", "hint", nullptr, "1.5km|hint"},
        {"上海", "2340", "", nullptr, "2.3km|隐身"},
        {"上海", "", "", "when", "隐身"},
        {"上海", nullptr, "hint", nullptr, "隐身|hint"},
        {"上海", "1500", "hint", "when", "1.5km|when"},
        {"上海", "1500", "hint", "", "1.5km|"},
        {"", "800", "hint", nullptr, "|hint"},
    };
    for (const auto& c : cases) {
        locate(c.gpsCity);
        auto god = std::make_shared<God>();
        god->distance = field(c.distance);
        god->time_hint = field(c.timeHint);
        god->times = field(c.times);
        EXPECT_EQ(SearchedGodViewModel(god).extraInfoText, c.expected) << (c.distance ? c.distance : "-");
    }
}

TEST_F(GodListViewModelsTest, GenderColoursRatingsOrderCountsAndThumbnails)
{
    const auto blue = GodRowViews::genderColor("1");
    EXPECT_EQ(blue, ui::Color::hex(0x009BDD));
    for (const auto* other : {"0", "", "2"})
        EXPECT_EQ(GodRowViews::genderColor(other), ui::Color::hex(0xFF88A0)) << other;
    // The default is the other way round from the helper above. Here "0" gives pink and the other
    // cases, among them an absent or unreadable gender, give blue; the helper gives blue for "1"
    // and pink for the rest.
    for (const auto& [gender, colour] : std::vector<std::pair<std::optional<std::string>, uint32_t>>{
             {"0", 0xFF88A0}, {"1", 0x009BDD}, {"", 0x009BDD}, {std::nullopt, 0x009BDD}, {"x", 0x009BDD}}) {
        auto god = std::make_shared<God>();
        god->gender = gender;
        EXPECT_EQ(SearchedGodViewModel(god).genderColor, ui::Color::hex(colour)) << gender.value_or("-");
    }

    auto god = std::make_shared<CategoryGod>();
    god->order_count = "128";
    god->unit = "单";
    god->comment_rate = "4.83";
    god->avatar = "http://img/a.jpg";
    // The second constructor argument decides whether the unit follows the count: "128" with 单
    // reads 接单128单 when true and 接单128 when false.
    EXPECT_EQ(CategoryGodViewModel(god, true).orderCountText, "接单128单");
    EXPECT_EQ(CategoryGodViewModel(god, false).orderCountText, "接单128");
    EXPECT_EQ(CategoryGodViewModel(god, false).commentRateText, "4.8");
    EXPECT_EQ(CategoryGodViewModel(god, false).avatarURL, "http://img/a.jpg?imageView2/0/w/160/h/160");
    // A rating that is no number reads "0.0", the same as one that was never set.
    god->comment_rate = "good";
    EXPECT_EQ(CategoryGodViewModel(god, false).commentRateText, "0.0");
    EXPECT_EQ(HomePageGodViewModel(std::make_shared<HomePageGod>()).commentRateText, "0.0");
}

TEST_F(GodListViewModelsTest, RecommendedGodsAreTheObjectsOfTheCommandList)
{
    auto god = KvrModelMapper::modelFromJson<CategoryGod>(nlohmann::json{
        {"god_id", "command_list_item"},
        {"command_list", {{{"god_token", "t1"}, {"god_nickname", "小鹿"}, {"is_vip", "1"}, {"god_avatar", "http://a"}}, 7, "x",
                          {{"god_token", "t2"}}}}});
    ASSERT_TRUE(god);
    const CategoryGodViewModel row(god, false);
    const auto commands = row.commandGods();
    // Four entries were sent; the 7 and the "x" are no objects and are dropped, which leaves t1
    // and t2 in their order.
    ASSERT_EQ(commands.size(), 2u);
    const CommandGodViewModel first(commands[0]);
    EXPECT_EQ(first.nickNameText, "小鹿");
    EXPECT_EQ(first.is_vip, "1");
    EXPECT_EQ(first.avatarImageUrl, "http://a?imageView2/0/w/160/h/160");

    // Archived whole: the list read back keeps the recommended gods.
    const auto archived = ns::ArchiveCoding<CategoryGodViewModel>::encode(row);
    ASSERT_TRUE(archived);
    CategoryGodViewModel restored;
    ASSERT_TRUE(ns::ArchiveCoding<CategoryGodViewModel>::decode(*archived, restored));
    EXPECT_EQ(restored.commandGods().size(), 2u);
}

TEST_F(GodListViewModelsTest, RowHeightsPagerPlacesAndEventTiles)
{
    for (const auto& [categories, events, pagerHeight, eventsHeight] :
         std::vector<std::tuple<size_t, size_t, double, double>>{{0, 0, 94, 0}, {5, 1, 94, 112}, {6, 0, 174, 0}}) {
        // The lists repeat one shared object, which is enough because the heights follow from the
        // counts.
        std::vector<std::shared_ptr<HomePageCategory>> list(categories, std::make_shared<HomePageCategory>());
        std::vector<std::shared_ptr<HomePageKvrEvent>> tiles(events, std::make_shared<HomePageKvrEvent>());
        const HomePageViewModel model(list, tiles);
        EXPECT_EQ(model.homePageNavigationTableViewCellHeight, pagerHeight) << categories;
        EXPECT_EQ(model.homePageKvrEventTableViewCellHeight, eventsHeight) << events;
    }

    // Five columns have their centres 38 points from either edge, so the step is (320 - 76) / 4 =
    // 61. At 375 it is 299 / 4 = 74.75.
    const HomePageCategoryGrid narrow{320};
    EXPECT_EQ(narrow.columnStep(), 61);
    for (size_t column = 0; column < 5; ++column)
        EXPECT_EQ(narrow.centreX(column), 38 + 61 * static_cast<double>(column));
    const HomePageCategoryGrid wide{375};
    EXPECT_DOUBLE_EQ(wide.columnStep(), 74.75);
    EXPECT_EQ(wide.centreX(5), 38) << "the lower line starts under the first column";
    // A page holds two lines of five. Item 5 starts the lower line, while item 10 is back in an
    // upper line, one screen width further right.
    EXPECT_TRUE(HomePageCategoryGrid::inLowerLine(5));
    EXPECT_FALSE(HomePageCategoryGrid::inLowerLine(10));
    EXPECT_EQ(wide.centreX(10), 375 + 38);
    for (const auto& [items, pages] : std::vector<std::pair<size_t, size_t>>{{0, 0}, {5, 1}, {6, 1}, {10, 1}, {11, 2}})
        EXPECT_EQ(HomePageCategoryGrid::pages(items), pages) << items;
    EXPECT_EQ(wide.pageAt(0), 0);
    // The page changes at half a width: 187.5 of 375 already counts as the second one.
    EXPECT_EQ(wide.pageAt(187.4), 0);
    EXPECT_EQ(wide.pageAt(187.5), 1);

    EXPECT_EQ(HomePageKvrEventTableViewCell::tileWidth(1, 375), 354);
    EXPECT_EQ(HomePageKvrEventTableViewCell::tileWidth(2, 375), 171.5);
    // Five tiles of this width need about 558 points, more than the screen, so the strip has to
    // scroll. Two tiles of 171.5 still fit.
    EXPECT_NEAR(HomePageKvrEventTableViewCell::tileWidth(5, 375), 111.67, 0.01);
}

TEST_F(GodListViewModelsTest, BothHomeStripsKeepNoOffsetBeyondTheirEndWhenReloadedWithLess)
{
    const auto model = [](size_t categories, size_t events) {
        return std::make_shared<HomePageViewModel>(
            std::vector<std::shared_ptr<HomePageCategory>>(categories, std::make_shared<HomePageCategory>()),
            std::vector<std::shared_ptr<HomePageKvrEvent>>(events, std::make_shared<HomePageKvrEvent>()));
    };
    for (const size_t fewer : {size_t{1}, size_t{0}}) {
        SCOPED_TRACE(fewer);
        auto categories = std::make_shared<HomePageNavigationTableViewCell>(ui::TableViewCellStyle::Default, "pager");
        categories->setFrame({0, 0, 375, 174});
        // The model is a temporary that is gone after this statement, so the cell cannot hold on
        // to a reference to it for the later layout.
        categories->configWithHomePageViewModel(*model(15, 0));
        categories->layoutIfNeeded();
        // Fifteen categories make two pages, and 375 is the start of the second. The reload takes
        // that page away, so the offset has to return to 0.
        categories->scrollView()->setContentOffset({375, 0});
        categories->configWithHomePageViewModel(*model(fewer, 0));
        categories->layoutIfNeeded();
        EXPECT_EQ(categories->scrollView()->contentOffset().x, 0) << "one page left";

        auto events = std::make_shared<HomePageKvrEventTableViewCell>(ui::TableViewCellStyle::Default, "events");
        events->setFrame({0, 0, 375, 112});
        events->layoutIfNeeded();
        events->configWithHomePageViewModel(model(0, 6));
        const auto strip = events->collectionView();
        strip->setContentOffset(strip->maximumContentOffset());
        // Makes sure the strip really was scrolled; otherwise the check for 0 after the reload
        // would prove nothing.
        ASSERT_GT(strip->contentOffset().x, 0);
        events->configWithHomePageViewModel(model(0, fewer));
        // No layout pass comes between the reload and this check, so the configuration itself must
        // have pulled the offset back.
        EXPECT_EQ(strip->contentOffset().x, 0) << "every tile fits";
    }
}

} // namespace
} // namespace kvr::test
