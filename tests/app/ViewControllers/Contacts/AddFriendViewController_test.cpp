// Adding friends: the recommended gods loaded until once loaded, the server search by the search
// key only, and the looks of the empty results.
#include "app/ViewControllers/Contacts/ContactsFixture.h"

#include "ViewControllers/AddFriendViewController/AddFriendTableViewCell.h"
#include "ViewControllers/AddFriendViewController/AddFriendViewController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Drives the friend-adding screen against a fake transport and checks both the requests it sends
// and the state it is left in. A test queues its reply first, then pushes the screen or presses
// return, since those actions start the requests. Recommended users and search results are held in
// separate lists, so the first two tests check them apart. The last test needs no screen: it fills
// one cell twice, as a table does when it reuses a row.
class AddFriendViewControllerTest : public ContactsTest {
protected:
    std::shared_ptr<AddFriendViewController> open() { return push(std::make_shared<AddFriendViewController>()); }
    void search(const AddFriendViewController& screen, const std::string& text)
    {
        driver.type(*screen.searchBar()->searchField(), text);
        driver.pressReturn(*screen.searchBar()->searchField());
        driver.settle();
    }
    static std::string noResultsText(const AddFriendViewController& screen) { return screen.searchController()->noResultsLabel()->text(); }
};

TEST_F(AddFriendViewControllerTest, TheRecommendedGodsLoadAtEachAppearanceUntilOneLoadSucceeded)
{
    // This reply serves one request. The refused load must leave isLoadData false, because that
    // flag decides whether the next appearance asks again.
    transport->replyOnce("GetRecomandUsers", refused("忙"));
    const auto screen = open();
    EXPECT_EQ(screen->title(), "添加好友");
    EXPECT_TRUE(screen->searchBar()->isEditing());
    EXPECT_FALSE(screen->isLoadData());
    // A refused recommendation load stays silent, while a refused search, tested below, shows its
    // message.
    EXPECT_FALSE(driver.findText("忙"));
    EXPECT_EQ(*screen->heightForHeader(*screen->tableView(), 0), 0);
    EXPECT_EQ(transport->receivedFor("GetRecomandUsers").back().body["pagesize"], "20");

    transport->reply("GetRecomandUsers", succeeded(nlohmann::json::array({listedUser("u-1", "阿狸", {{"age", "100"}})})));
    // Covering the screen and popping back makes the same instance appear again, which triggers
    // the second load.
    push(std::make_shared<ui::ViewController>());
    popTop();
    EXPECT_TRUE(screen->isLoadData());
    ASSERT_EQ(screen->dataSource().size(), 1u);
    // The age is capped for display: 100 was sent and 99 is shown.
    EXPECT_EQ(screen->dataSource().front()->ageText, "摩羯座 99");
    EXPECT_EQ(*screen->heightForHeader(*screen->tableView(), 0), 24);
    push(std::make_shared<ui::ViewController>());
    popTop();
    // Three appearances give two requests: the refused one and the successful one. The third finds
    // the data loaded and sends nothing.
    EXPECT_EQ(transport->receivedFor("GetRecomandUsers").size(), 2u);
}

TEST_F(AddFriendViewControllerTest, OnlyTheSearchKeySendsTheTextAsTypedAndAFailureKeepsTheResults)
{
    const auto screen = open();
    driver.type(*screen->searchBar()->searchField(), "阿");
    driver.settle();
    EXPECT_TRUE(transport->receivedFor("SearchUser").empty()); // typing never searches
    driver.clearText(*screen->searchBar()->searchField());
    driver.pressReturn(*screen->searchBar()->searchField());
    driver.settle();
    EXPECT_TRUE(transport->receivedFor("SearchUser").empty());

    transport->reply("SearchUser", succeeded({listedUser("u-1", "阿狸"), listedUser("u-2", "北辰")}));
    // Two spaces count as text and are sent untrimmed, unlike the empty field above, which sends
    // nothing.
    search(*screen, "  ");
    EXPECT_EQ(transport->receivedFor("SearchUser").back().body["keyword"], "  ");
    EXPECT_EQ(transport->receivedFor("SearchUser").back().body["pageno"], "0");
    EXPECT_EQ(screen->searchedDataSource().size(), 2u);

    transport->reply("SearchUser", refused("搜索太频繁"));
    // The field still holds the two spaces, so return alone repeats the search.
    driver.pressReturn(*screen->searchBar()->searchField());
    driver.settle();
    EXPECT_TRUE(driver.findText("搜索太频繁"));
    EXPECT_EQ(screen->searchedDataSource().size(), 2u);
    advance(1);
    // This reply succeeds but carries an object where a list is expected, so the two earlier
    // results stay.
    transport->reply("SearchUser", succeeded({{"users", "none"}}));
    driver.pressReturn(*screen->searchBar()->searchField());
    driver.settle();
    EXPECT_EQ(screen->searchedDataSource().size(), 2u);
}

TEST_F(AddFriendViewControllerTest, TheEmptyResultsShowNoResultsOnWhiteAfterASearchAndTheDimmedLookBefore)
{
    const auto screen = open();
    const auto& results = *screen->searchController()->searchResultsTableView();
    EXPECT_EQ(noResultsText(*screen), "");
    EXPECT_EQ(results.backgroundColor(), ui::Color::blackColor().withAlpha(0.3));

    // An empty list is a valid answer, and it is what sets noSearchResult.
    transport->reply("SearchUser", succeeded(nlohmann::json::array()));
    search(*screen, "nobody");
    EXPECT_TRUE(screen->noSearchResult());
    EXPECT_EQ(noResultsText(*screen), "无结果");
    EXPECT_EQ(results.backgroundColor(), ui::Color::white(0.973));

    // Editing again drops the verdict on the old search, so the label does not claim "无结果" for
    // text not yet searched.
    screen->searchBarTextDidBeginEditing(*screen->searchBar());
    driver.settle();
    EXPECT_FALSE(screen->noSearchResult());
    EXPECT_EQ(noResultsText(*screen), "");
}

TEST_F(AddFriendViewControllerTest, ARowShowsTheRemarkTheCappedAgeAndOnlyItsOwnIcons)
{
    auto made = std::make_shared<AddFriendTableViewCell>(ui::TableViewCellStyle::Default, AddFriendViewController::kCellId);
    auto& cell = *made;
    const auto model = [](nlohmann::json extra) { return AddFriendViewModel(KvrModelMapper::modelFromJson<User>(listedUser("u-1", "阿狸", std::move(extra)))); };
    cell.configWithAddFriendViewModel(model({{"god_icons", {"http://i/1", "http://i/2", "http://i/3"}}, {"distance", "1234"}, {"times", ""}}));
    EXPECT_EQ(cell.gameIcons().size(), 3u);
    // The distance 1234 becomes "1.2km", and an empty times value reads "隐身".
    EXPECT_EQ(cell.userExtraInfoLabel()->text(), "1.2km|隐身");
    cell.configWithAddFriendViewModel(model({{"age", nullptr}, {"birthday", nullptr}}));
    EXPECT_TRUE(cell.gameIcons().empty());
    long icons = 0;
    // Icon views carry tags from 9527 up. Counting them among the subviews catches views left
    // behind even when gameIcons() is already empty.
    for (const auto& subview : cell.contentView()->subviews())
        icons += subview->tag() > 9526 ? 1 : 0;
    EXPECT_EQ(icons, 0);
    EXPECT_EQ(cell.ageLabel()->text(), "未知 ");
}

} // namespace
} // namespace kvr::test
