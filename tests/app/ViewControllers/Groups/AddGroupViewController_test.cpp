// Finding groups by keyword: only the search button searches, the three looks of the results, and
// a found group opening its page.
#include "app/ViewControllers/Groups/GroupListsFixture.h"

#include "ViewControllers/AddGroupViewController/AddGroupViewController.h"
#include "Views/NearGroupsTableViewCell/NearGroupsTableViewCell.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Drives the keyword search through the screen's search bar and results table, with a fake
// transport answering SearchGroup. SetUp pushes a new screen for each test, and the helpers all
// read that one screen, so they work only after SetUp has run. A test queues its reply first and
// then searches, because the search helper settles the driver before it returns and the checks
// follow at once.
class AddGroupViewControllerTest : public GroupListsTest {
protected:
    void SetUp() override
    {
        GroupListsTest::SetUp();
        screen = push(std::make_shared<AddGroupViewController>());
    }
    ui::SearchBar& bar() const { return *screen->searchBar(); }
    ui::TableView& results() const { return *screen->searchController().searchResultsTableView(); }
    // The field is cleared first so that the keyword is exactly `text`, even when an earlier
    // search left words there. The button's delegate method is called directly, and an empty
    // `text` stands for pressing it on an empty field.
    void searchFor(const std::string& text)
    {
        driver.clearText(*bar().searchField());
        driver.type(*bar().searchField(), text);
        screen->searchBarSearchButtonClicked(bar());
        driver.settle();
    }

    std::shared_ptr<AddGroupViewController> screen;
};

TEST_F(AddGroupViewControllerTest, OnlyTheSearchButtonWithAKeywordSearches)
{
    EXPECT_EQ(screen->title(), "添加群组");
    EXPECT_TRUE(bar().isEditing()) << "the keyboard is up";
    EXPECT_EQ(bar().placeholder(), "搜索群组关键字");
    results().refreshHeader()->beginRefreshing();
    driver.settle();
    EXPECT_FALSE(results().refreshHeader()->isRefreshing()) << "a pull before any keyword only ends";
    driver.type(*bar().searchField(), "台球");
    driver.settle();
    searchFor("");
    // One check covers three things that must not search: the pull before any keyword, typing 台球
    // without the button, and the button with an empty field.
    EXPECT_TRUE(transport->receivedFor("SearchGroup").empty());

    // This answer has to serve two requests, the search and the pull further down, hence reply()
    // and not replyOnce().
    transport->reply("SearchGroup", groups({listedGroup("301", "周末台球"), listedGroup("302", "夜场台球")}));
    searchFor("台球");
    const auto sent = transport->receivedFor("SearchGroup");
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so an extra field fails as well as a wrong one. The numbers
    // travel as strings and the first page is "0".
    EXPECT_EQ(sent[0].body, nlohmann::json({{"token", kViewer}, {"keyword", "台球"}, {"pageno", "0"}, {"pagesize", "20"}, {"v_num", "35"}}));
    ASSERT_EQ(results().numberOfRows(0), 2);
    const auto cell = std::dynamic_pointer_cast<NearGroupsTableViewCell>(results().cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "GroupSearchCellId");
    EXPECT_EQ(cell->groupNameLabel()->text(), "周末台球");
    // The fixture's distance of "1500" is divided by 1000 for display, giving 1.5km.
    EXPECT_EQ(cell->groupDistanceLabel()->text(), "1.5km");
    EXPECT_EQ(cell->groupPositionNameLabel()->text(), "人民广场");
    EXPECT_EQ(cell->groupTagLabel()->text(), "台球");
    EXPECT_EQ(results().rectForRow({0, 0}).height(), 86);

    // The pull repeats the kept keyword, whatever the bar now says.
    driver.type(*bar().searchField(), "x");
    results().refreshHeader()->beginRefreshing();
    driver.settle();
    EXPECT_EQ(transport->receivedFor("SearchGroup").back().body["keyword"], "台球");
    EXPECT_FALSE(results().refreshHeader()->isRefreshing());
}

TEST_F(AddGroupViewControllerTest, TheResultsReadAsFoundNoneOrDimmedAndEditingEmptiesThem)
{
    const auto& noResults = screen->searchController().noResultsLabel();
    EXPECT_EQ(results().backgroundColor(), ui::Color::white(0, 0.3)) << "typing: dimmed";
    // An empty list is still a successful answer, so it sets the flag, the words and the plain
    // background, unlike the refusals below.
    transport->replyOnce("SearchGroup", groups({}));
    searchFor("无人");
    EXPECT_TRUE(screen->noSearchResult());
    EXPECT_EQ(noResults->text(), "无结果");
    EXPECT_EQ(results().backgroundColor(), ui::Color::white(0.973));

    transport->replyOnce("SearchGroup", groups({listedGroup("301", "周末台球")}));
    searchFor("台球");
    EXPECT_FALSE(screen->noSearchResult());
    EXPECT_EQ(results().backgroundColor(), ui::Color::white(0.973));

    // A refusal or no answer leaves the results as they were.
    for (const auto& reply : {refused("稍后"), FakeTransport::failure()}) {
        // Each reply serves one request. The single group found by the search before must outlast
        // both rounds, so the size stays 1.
        transport->replyOnce("SearchGroup", reply);
        searchFor("别的");
        EXPECT_EQ(screen->groupArray().size(), 1u);
    }

    // Starting to edit drops the old rows and returns to the dimmed look of a screen that has not
    // searched yet, label text included.
    screen->searchBarTextDidBeginEditing(bar());
    EXPECT_TRUE(screen->groupArray().empty());
    EXPECT_FALSE(screen->noSearchResult());
    EXPECT_EQ(results().backgroundColor(), ui::Color::white(0, 0.3));
    EXPECT_EQ(noResults->text(), "");
}

TEST_F(AddGroupViewControllerTest, AFoundGroupOpensItsPage)
{
    transport->reply("SearchGroup", groups({listedGroup("301", "周末台球")}));
    // The page's own detail request may fail, since only the id of the page on top is read.
    transport->reply("GetGroupDetail", FakeTransport::failure());
    searchFor("台球");
    EXPECT_EQ(groupPageOpenedFrom(results()), "301");
}

} // namespace
} // namespace kvr::test
