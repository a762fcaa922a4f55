/*
 * Drives the filter for gods and the result list it pushes, from taps on option buttons to the
 * SearchGods requests that reach a fake transport. Sub categories come from the archived city
 * cache, so they must be stored before a filter is opened. The tests then confirm or search, let
 * the app run until idle, and read both the pushed list and the request bodies. Others open the
 * list directly to follow its paging through full, empty, failed and refused pages.
 */
#include "ViewControllers/SearchGodViewController/SearchGodViewController.h"

#include "KvrNestCacheManager.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/SearchedGodListViewController/SearchedGodListViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "app/AppTest.h"
#include "app/TablePlaces.h"
#include "support/FakeTransport.h"

#include "ui/NavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

/// A city with one category of `count` sub categories, ids 11, 12, ...
void godFilterCategories(int count)
{
    nlohmann::json subs = nlohmann::json::array();
    for (int index = 0; index < count; ++index)
        subs.push_back({{"cat_id", std::to_string(11 + index)}, {"cat_name", "分类" + std::to_string(index + 1)}});
    // This is a copy of the stored cache, so the update takes effect only once the copy is
    // archived again below.
    auto cache = KvrNestCacheManager::defaultManager().getCityCategoryCache();
    cache.updateCityCategoryList(KvrModelMapper::modelsFromJson<CityCategory>(nlohmann::json::array(
                                     {{{"cat_name", "线上游戏"}, {"cat_parent_id", "1"}, {"sub_cat_list", subs}}})),
                                 "上海");
    KvrNestCacheManager::defaultManager().archiveCityCategoryCache(cache);
}

// Numbers the gods from `first`, so successive pages hold different tokens: godsPage(20, 20) gives
// god20 to god39. A count of 0 gives an empty array, which is still a successful reply.
FakeTransport::Reply godsPage(int count, int first = 0)
{
    nlohmann::json gods = nlohmann::json::array();
    for (int index = first; index < first + count; ++index)
        gods.push_back({{"token", "god" + std::to_string(index)}, {"nickname", "大神" + std::to_string(index)}, {"gender", "0"}});
    return FakeTransport::envelope(gods);
}

class GodFilterTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
    }

    // Pushes the filter above a plain root controller, as the tests later pop back to the filter
    // and look at what is on top. Each call replaces the navigation and window of the call before.
    std::shared_ptr<SearchGodViewController> openFilter()
    {
        auto filter = std::make_shared<SearchGodViewController>();
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(filter, false);
        runUntilIdle();
        return filter;
    }

    // The default is one empty id, not an empty vector; this is also what the filter hands over
    // when no category is chosen.
    std::shared_ptr<SearchedGodListViewController> openList(std::vector<std::string> categoryIds = {""})
    {
        auto list = std::make_shared<SearchedGodListViewController>("", std::move(categoryIds), "", "");
        navigation = std::make_shared<ui::NavigationController>(list);
        window = show(navigation);
        runUntilIdle();
        return list;
    }

    // Returns void because the ASSERT macros need it. A failed ASSERT leaves just this helper, and
    // the calling test goes on.
    static void tap(SearchGodViewController& filter, long row, long tag)
    {
        const auto cell = filter.tableView()->cellForRow({0, row});
        ASSERT_TRUE(cell);
        const auto option = std::dynamic_pointer_cast<ui::Button>(cell->contentView()->viewWithTag(tag));
        ASSERT_TRUE(option) << tag;
        option->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    }

    // Null when the top controller is of another class, so callers assert on it before use where a
    // push may not have happened.
    std::shared_ptr<SearchedGodListViewController> pushedList() const
    {
        return std::dynamic_pointer_cast<SearchedGodListViewController>(navigation->topViewController());
    }

    std::vector<std::string> sentPages() const
    {
        std::vector<std::string> pages;
        for (const auto& request : transport->receivedFor("SearchGods"))
            pages.push_back(request.body["pageno"]);
        return pages;
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(GodFilterTest, TheChoicesBecomeTheListsConditions)
{
    // Tags count up from the first option of a row: 2000 for gender, 2100 for categories, 3100 for
    // the last online time. Tag 2103 is thus the third sub category, id 13, because 2100 stands
    // for all of them.
    struct Case {
        std::vector<std::pair<long, long>> taps;  // row, tag
        std::string gender;
        std::vector<std::string> categoryIds;
        std::string lastOnline;
    };
    godFilterCategories(3);
    transport->reply("SearchGods", godsPage(0));
    // The second case taps 2103 before 2101 and still expects 11 before 13, so the ids follow the
    // option order and not the tap order. The last case taps 2102 and then 2100, which must drop
    // the category again and leave the single empty id.
    for (const auto& [taps, gender, categoryIds, lastOnline] :
         {Case{{}, "", {""}, ""}, Case{{{0, 2001}, {1, 2103}, {1, 2101}, {2, 3102}}, "0", {"11", "13"}, "15"},
          Case{{{0, 2002}, {2, 3101}}, "1", {""}, "1440"}, Case{{{1, 2102}, {1, 2100}, {2, 3100}}, "", {""}, ""}}) {
        const auto filter = openFilter();
        for (const auto& [row, tag] : taps)
            tap(*filter, row, tag);
        filter->confirmButtonAction();
        runUntilIdle();
        const auto list = pushedList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->gender(), gender);
        EXPECT_EQ(list->categoryIds(), categoryIds);
        EXPECT_EQ(list->lastOnlineTime(), lastOnline);
        EXPECT_EQ(list->keyword(), "");
        // The transport keeps the requests of earlier cases too, so the newest one is taken.
        const auto sent = transport->receivedFor("SearchGods").back().body;
        EXPECT_EQ(sent["cat_id"], SearchedGodListViewController::categoryIdText(categoryIds));
        EXPECT_EQ(sent["max_minutes"], lastOnline);

        // Goes back to the same filter, rebuilds its rows and confirms without a tap. The choices
        // must therefore live outside the cells, or the reload would lose them.
        navigation->popViewController(false);
        runUntilIdle();
        filter->tableView()->reloadData();
        filter->confirmButtonAction();
        runUntilIdle();
        EXPECT_EQ(pushedList()->categoryIds(), categoryIds) << "coming back keeps the choices";
    }
    EXPECT_EQ(SearchedGodListViewController::categoryIdText({"12", "15"}), "12,15");
}

TEST_F(GodFilterTest, TheSearchKeyPushesTheTypedNicknameAndIgnoresBlanks)
{
    godFilterCategories(2);
    transport->reply("SearchGods", godsPage(1));
    const auto filter = openFilter();
    // Chooses a gender first, so that the empty gender checked on the list below proves the search
    // does not use the rows.
    tap(*filter, 0, 2001);
    const auto& bar = filter->searchBar();
    filter->searchBarShouldBeginEditing(*bar);
    EXPECT_FALSE(filter->searchBackgroundView()->isHidden());
    EXPECT_EQ(filter->searchBackgroundView()->alpha(), 0.5);
    bar->setText("  \n ");
    filter->searchBarSearchButtonClicked(*bar);
    EXPECT_EQ(navigation->topViewController(), filter) << "blanks only";
    // The blanks around the name are kept in the keyword; only a text made up entirely of blanks
    // stops the search.
    bar->setText(" 阿狸 ");
    filter->searchBarSearchButtonClicked(*bar);
    runUntilIdle();
    const auto list = pushedList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->keyword(), " 阿狸 ");
    EXPECT_EQ(list->gender(), "") << "the rows are ignored";

    filter->searchBarShouldEndEditing(*bar);
    EXPECT_FALSE(filter->searchBackgroundView()->isHidden()) << "fades out first";
    // The background is hidden when the fade ends, not when editing ends, so the clock has to move
    // on before the check.
    advance(0.25);
    EXPECT_TRUE(filter->searchBackgroundView()->isHidden());
    filter->searchBarShouldBeginEditing(*bar);
    EXPECT_EQ(bar->text(), "") << "a new search starts empty";
}

TEST_F(GodFilterTest, TheListsFirstRowStartsBelowTheBarFromTheConfirmAndFromTheSearchKey)
{
    godFilterCategories(2);
    // Only the first request fails. The first list therefore opens without rows and gets them from
    // the footer refresh, while the second list gets its rows at once from the unscripted reply.
    transport->replyOnce("SearchGods", FakeTransport::failure());
    transport->replyToUnscripted(godsPage(3));
    auto filter = openFilter();
    filter->confirmButtonAction();
    runUntilIdle();
    ASSERT_TRUE(pushedList());
    pushedList()->tableViewFooterRefresh();  // the first rows after a failed first page
    runUntilIdle();
    EXPECT_DOUBLE_EQ(firstRowTop(*window, *pushedList()->tableView()), navigationBarBottom()) << "from the confirm";

    filter = openFilter();
    filter->searchBar()->setText("阿狸");
    filter->searchBarSearchButtonClicked(*filter->searchBar());
    runUntilIdle();
    ASSERT_TRUE(pushedList());
    EXPECT_DOUBLE_EQ(firstRowTop(*window, *pushedList()->tableView()), navigationBarBottom()) << "from the search key";
}

TEST_F(GodFilterTest, RowHeightsFitTheButtonGrid)
{
    // `grid` is the height of the button block alone. With 17 sub categories it is 206 = 30 + 4 ×
    // 44 on the narrow screen and 162 = 30 + 3 × 44 on the wider one, which wraps one row less.
    // With none the block is still 30 high, since the option for all remains.
    struct Case {
        ui::Size screen;
        int subCategories;
        double grid;
    };
    for (const auto& [screen, subCategories, grid] : {Case{{320, 568}, 2, 30}, Case{{375, 667}, 2, 30}, Case{{320, 568}, 17, 206},
                                                      Case{{375, 667}, 17, 162}, Case{{320, 568}, 0, 30}}) {
        // Has to be set before the filter is opened, because the heights depend on the screen
        // width.
        ui::Screen::main().set(screen, 2);
        godFilterCategories(subCategories);
        const auto filter = openFilter();
        const auto& model = filter->viewModel();
        EXPECT_EQ(model.categoryContentDictionary.displayTextArray.size(), static_cast<size_t>(subCategories + 1));
        const double title = SearchGodViewModel::titleHeight(model.categoryCellTitle);
        // Title, then 1 and 14 points, the button block and 17 points below it. A change to the
        // cell's spacing has to be made in the height calculation as well.
        EXPECT_DOUBLE_EQ(model.categoryCellHeight, title + 1 + 14 + grid + 17) << screen.width << " " << subCategories;
        const auto cell = filter->searchGodCategoryCell();
        // The returned cell is not needed; the row is asked for so that it is set up before its
        // buttons are measured.
        filter->tableView()->cellForRow({0, 1});
        EXPECT_LE(cell->optionButtons().back()->frame().maxY(), model.categoryCellHeight);
        EXPECT_EQ(model.genderCellHeight, model.lastOnlineTimeHeight);
    }
}

TEST_F(GodFilterTest, TheListPagesOnEvenPastAnEmptyPageAndAsksAFailedFirstPageAgain)
{
    // Opening the list takes page 0 and the three footer refreshes take pages 1 to 3: 20 + 20 + 0
    // + 1 = 41 gods. The empty third page must neither stop the paging nor hold back the page
    // number.
    transport->replyOnce("SearchGods", godsPage(20));
    transport->replyOnce("SearchGods", godsPage(20, 20));
    transport->replyOnce("SearchGods", godsPage(0));
    transport->replyOnce("SearchGods", godsPage(1, 40));
    // Answers whatever the profile screen asks for at the end of the test, with an object in place
    // of a list.
    transport->replyToUnscripted(FakeTransport::envelope(nlohmann::json::object()));
    const auto list = openList({"12", "15"});
    EXPECT_EQ(list->title(), "大神");
    for (int more = 0; more < 3; ++more) {
        list->tableViewFooterRefresh();
        runUntilIdle();
    }
    EXPECT_THAT(sentPages(), ElementsAre("0", "1", "2", "3"));
    EXPECT_EQ(list->dataSource().size(), 41u);
    EXPECT_EQ(transport->receivedFor("SearchGods").front().body["cat_id"], "12,15");
    EXPECT_EQ(transport->receivedFor("SearchGods").front().body["pagesize"], "20");

    list->didSelectRow(*list->tableView(), {0, 0});
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->topViewController()));
}

TEST_F(GodFilterTest, AFailedFirstPageIsAskedAgainAndRefusedPagesShowTheirMessage)
{
    // Three answers for the same page: a failed request, a refusal with a message and two gods.
    // The page number may move on only after a success, so "0" is sent three times.
    transport->replyOnce("SearchGods", FakeTransport::failure());
    transport->replyOnce("SearchGods", FakeTransport::envelope("", "8020", "城市暂无大神"));
    transport->replyOnce("SearchGods", godsPage(2));
    const auto list = openList();
    EXPECT_TRUE(hudTexts(*list->view()).empty()) << "the spinner went away";
    list->tableViewFooterRefresh();
    runUntilIdle();
    EXPECT_THAT(hudTexts(*list->view()), ElementsAre("城市暂无大神"));
    advance(0.5);
    list->tableViewFooterRefresh();
    runUntilIdle();
    EXPECT_THAT(sentPages(), ElementsAre("0", "0", "0"));
    EXPECT_EQ(list->dataSource().size(), 2u);
    EXPECT_FALSE(list->tableView()->refreshFooter()->isRefreshing());
    EXPECT_EQ(transport->receivedFor("SearchGods").front().body["cat_id"], "") << "one empty id";
}

} // namespace
} // namespace kvr::test
