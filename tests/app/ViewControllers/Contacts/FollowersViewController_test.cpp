// The new friends: which fans are listed, following back from either table, a follow-back that a
// refresh overtook, the contacts screen flagged below, and the rows kept across visits.
#include "app/ViewControllers/Contacts/ContactsFixture.h"

#include "ViewControllers/ContactNewViewController/ContactNewViewController.h"
#include "ViewControllers/FollowersViewController/FollowersViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/NewFriendTableViewCell/NewFriendTableViewCell.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Drives the new-friends screen with scripted answers to GetFansList and FollowUser, and checks
// its rows, its two tables and the contacts screen beneath it. A test that needs a screen below
// pushes that one first, then calls openWith, which scripts the fans before the push because the
// screen asks for them as it opens. Follow-backs are made by tapping a cell's button and settling
// the driver, after which the list, the search results and the flag on the contacts screen are
// compared. The empty subclass stands in for a screen that derives from the contacts class but is
// not exactly it.
class ContactsBelowSubclass : public ContactNewViewController {};

class FollowersViewControllerTest : public ContactsTest {
protected:
    // The count stays "4" however many users are passed, so the expected rows follow from the list
    // alone: a refresh with one fan still announces 4.
    static FakeTransport::Reply fans(const std::vector<nlohmann::json>& users) { return succeeded({{"count", "4"}, {"fans_list", nlohmann::json(users)}}); }
    static std::vector<nlohmann::json> fourFans()
    {
        // listedUser adds no is_friend key, so u-4 covers the missing key beside "1", "0" and the
        // empty string of the other three.
        auto absent = listedUser("u-4", "Zoe");
        return {listedUser("u-1", "小雨", {{"is_friend", "1"}}), listedUser("u-2", "晨晨", {{"is_friend", "0"}}),
                listedUser("u-3", "阿凡", {{"is_friend", ""}}), absent};
    }
    std::shared_ptr<FollowersViewController> openWith(const std::vector<nlohmann::json>& users)
    {
        // Both steps must come before the push. The flag makes the visit count as a first one that
        // asks the server, and push settles the driver, so a request without a script would
        // already have met the failure given to unscripted calls.
        setFirstLoad(true);
        transport->reply("GetFansList", fans(users));
        return push(std::make_shared<FollowersViewController>());
    }
    static std::vector<std::string> names(const std::vector<FollowersViewController::Row>& rows)
    {
        std::vector<std::string> found;
        // A row without a nickname yields an empty string instead of being skipped, so positions
        // in the result match the rows.
        for (const auto& row : rows)
            found.push_back(row->nickNameText.value_or(""));
        return found;
    }
    std::shared_ptr<NewFriendTableViewCell> cellAt(ui::TableView& table, ui::IndexPath path)
    {
        // Null when the row has no cell or one of another class. Fans sit in section 1 of the main
        // table but in section 0 of the search results.
        return std::dynamic_pointer_cast<NewFriendTableViewCell>(table.cellForRow(path));
    }
};

TEST_F(FollowersViewControllerTest, OnlyAFanWhoseIsFriendIsExactlyOneLeavesTheList)
{
    const auto screen = openWith(fourFans());
    const auto sent = transport->receivedFor("GetFansList").back().body;
    EXPECT_EQ(sent["pagesize"], "10000");
    EXPECT_EQ(screen->title(), "新的朋友");
    EXPECT_EQ(names(screen->dataSource()), (std::vector<std::string>{"晨晨", "阿凡", "Zoe"}));
    EXPECT_TRUE(driver.findText("新的朋友"));
    // The address book row is collapsed to height 0 and its cell hidden, yet its section stays,
    // which is why the fans' paths begin with 1.
    EXPECT_EQ(*screen->heightForRow(*screen->tableView(), {0, 0}), 0);
    EXPECT_TRUE(screen->addAddressBookCell()->isHidden());
    // Both answers carry the success code but no usable list: one has a string under fans_list,
    // the other an array as its result. Neither may wipe the three rows, unlike the proper list
    // further down, whose one fan is already a friend.
    for (const auto& noList : {succeeded({{"fans_list", "none"}}), succeeded(nlohmann::json::array())}) {
        transport->reply("GetFansList", noList);
        screen->tableViewHeaderRefresh();
        driver.settle();
        EXPECT_EQ(screen->dataSource().size(), 3u);
    }

    transport->reply("GetFansList", fans({listedUser("u-1", "小雨", {{"is_friend", "1"}})}));
    screen->tableViewHeaderRefresh();
    driver.settle();
    EXPECT_TRUE(screen->dataSource().empty());
    EXPECT_TRUE(driver.findText("新的朋友")); // the header stays over an empty list
}

TEST_F(FollowersViewControllerTest, FollowingBackFromTheListRemovesTheRowAndFlagsTheContactsDirectlyBelow)
{
    const auto contacts = push(std::make_shared<ContactNewViewController>());
    const auto screen = openWith(fourFans());
    transport->reply("FollowUser", succeeded(""));
    // Row 1 is u-3, not u-2: u-1 is left out as a friend, so the rows are u-2, u-3, u-4. The cell
    // is held here so that its button can still be examined once the row has gone.
    auto cell = cellAt(*screen->tableView(), {1, 1});
    ASSERT_TRUE(cell);
    driver.tap(*cell->followButton());
    driver.settle();
    EXPECT_EQ(transport->receivedFor("FollowUser").back().body["user_token"], "u-3");
    EXPECT_TRUE(driver.findText("关注成功"));
    EXPECT_EQ(names(screen->dataSource()), (std::vector<std::string>{"晨晨", "Zoe"}));
    EXPECT_EQ(screen->tableView()->numberOfRows(1), 2);
    EXPECT_EQ(cell->followButton()->image(ui::ControlState::Highlighted)->name(), "huxiangguanzhu copy");
    EXPECT_TRUE(contacts->shouldRefresh());
}

TEST_F(FollowersViewControllerTest, FollowingBackAFoundFanRemovesItFromBothTables)
{
    const auto screen = openWith(fourFans());
    driver.type(*screen->searchBar()->searchField(), "zoe");
    driver.settle();
    ASSERT_EQ(names(screen->searchData()), std::vector<std::string>{"Zoe"});
    transport->reply("FollowUser", succeeded(""));
    const auto& results = *screen->searchController()->searchResultsTableView();
    // Zoe is row 0 here but row 2 of the main list, so the tapped index cannot serve for both
    // removals. The cast is needed because results is a const reference while cellAt takes a
    // mutable table.
    driver.tap(*cellAt(const_cast<ui::TableView&>(results), {0, 0})->followButton());
    driver.settle();
    EXPECT_TRUE(screen->searchData().empty());
    EXPECT_EQ(results.numberOfRows(0), 0);
    EXPECT_EQ(names(screen->dataSource()), (std::vector<std::string>{"晨晨", "阿凡"}));
    EXPECT_EQ(screen->tableView()->numberOfRows(1), 2);
}

TEST_F(FollowersViewControllerTest, AFollowBackAnsweredAfterARefreshRemovesNothingAndFlagsNothing)
{
    const auto contacts = push(std::make_shared<ContactNewViewController>());
    const auto screen = openWith(fourFans());
    // The answer is held back by 2, so the refresh replaces the rows while the follow-back is
    // still pending. When advance(2) lets it through, the success message still appears, but the
    // three fresh rows stay and the contacts screen is not flagged.
    transport->replyOnce("FollowUser", succeeded("").after(2));
    driver.tap(*cellAt(*screen->tableView(), {1, 0})->followButton());
    screen->tableViewHeaderRefresh();
    driver.settle();
    advance(2);
    driver.settle();
    EXPECT_TRUE(driver.findText("关注成功"));
    EXPECT_EQ(screen->dataSource().size(), 3u);
    EXPECT_FALSE(contacts->shouldRefresh());
}

TEST_F(FollowersViewControllerTest, OnlyTheExactContactsClassBelowIsFlaggedAndARefusalChangesNothing)
{
    // A dynamic cast to the contacts class would accept this screen, so an unset flag shows that
    // the class is compared exactly.
    const auto below = push(std::make_shared<ContactsBelowSubclass>());
    const auto screen = openWith(fourFans());
    transport->reply("FollowUser", succeeded(""));
    driver.tap(*cellAt(*screen->tableView(), {1, 0})->followButton());
    driver.settle();
    EXPECT_FALSE(below->shouldRefresh());
    advance(1); // the HUD has gone

    transport->reply("FollowUser", refused("关注失败"));
    // Row 0 is now u-3, since u-2 left with the first follow-back. The refusal keeps the remaining
    // two.
    driver.tap(*cellAt(*screen->tableView(), {1, 0})->followButton());
    driver.settle();
    EXPECT_TRUE(driver.findText("关注失败"));
    EXPECT_EQ(screen->dataSource().size(), 2u);
}

TEST_F(FollowersViewControllerTest, ASecondVisitShowsTheRowsAsLeftWithoutAsking)
{
    auto screen = openWith(fourFans());
    transport->reply("FollowUser", succeeded(""));
    driver.tap(*cellAt(*screen->tableView(), {1, 0})->followButton());
    driver.settle();
    popTop();
    // A new screen object, so its rows can only come from what the first one kept. openWith is not
    // used because it would set the first-load flag again and cause a second request.
    screen = push(std::make_shared<FollowersViewController>());
    EXPECT_EQ(transport->receivedFor("GetFansList").size(), 1u);
    EXPECT_EQ(names(screen->dataSource()), (std::vector<std::string>{"阿凡", "Zoe"}));
}

TEST_F(FollowersViewControllerTest, ListRowsGiveTheProfileRefreshBlocksAndFoundRowsNone)
{
    const auto screen = openWith(fourFans());
    driver.selectRow(*screen->tableView(), {1, 0});
    auto profile = std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(profile && profile->followSuccessBlock && profile->unfollowSuccessBlock);
    // Running the block by hand stands for a follow made on the profile. It must fetch the fans
    // again, making two requests with the one sent at opening.
    profile->followSuccessBlock();
    driver.settle();
    EXPECT_EQ(transport->receivedFor("GetFansList").size(), 2u);
    popTop();
    driver.type(*screen->searchBar()->searchField(), "晨");
    driver.settle();
    // A profile reached from the search results carries no block, so a follow made there does not
    // trigger the refresh that one from the main list does.
    driver.selectRow(*screen->searchController()->searchResultsTableView(), {0, 0});
    profile = std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(profile);
    EXPECT_FALSE(profile->followSuccessBlock);
}

} // namespace
} // namespace kvr::test
