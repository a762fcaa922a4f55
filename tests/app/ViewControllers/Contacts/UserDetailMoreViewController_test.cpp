// The page of actions on a user: its rows by follow and god, black-listing and unfollowing.
#include "app/ViewControllers/Contacts/ContactsFixture.h"

#include "AliasManagerMethod.h"
#include "ViewControllers/FollowersViewController/FollowersViewController.h"
#include "ViewControllers/ShareFriendViewController/ShareFriendViewController.h"
#include "ViewControllers/UserDetailMoreViewController/UserDetailMoreViewController.h"
#include "ViewControllers/UserRemarkViewController/UserRemarkViewController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Checks the page of actions on one user: which rows it shows, where they lead, and what
// black-listing and unfollowing change. open builds a UserDetail from the follow and god flags and
// pushes the page; a test then selects rows or calls the unfollow action and answers the alert.
// Effects are read from the row heights, the requests sent, the alias stored for the viewer, and
// the new-friends screen lower on the stack.
class UserDetailMoreViewControllerTest : public ContactsTest {
protected:
    std::shared_ptr<UserDetailMoreViewController> open(const std::string& followed, const std::string& god)
    {
        auto detail = std::make_shared<UserDetail>();
        detail->token = "u-1";
        detail->nickname = "阿布";
        detail->is_followed = followed;
        detail->is_god = god;
        return push(std::make_shared<UserDetailMoreViewController>(detail));
    }
    static std::vector<double> heights(UserDetailMoreViewController& page)
    {
        // Hidden rows are collapsed to height 0 rather than taken out, so index paths stay the
        // same whatever the flags are.
        auto& table = *page.tableView();
        return {*page.heightForRow(table, {0, 0}), *page.heightForRow(table, {1, 1}), *page.heightForFooter(table, 1)};
    }
};

TEST_F(UserDetailMoreViewControllerTest, TheRowsFollowTheFollowAndTheGodFlags)
{
    struct Case {
        const char* followed;
        const char* god;
        std::vector<double> heights; // remark, share, footer of the second section
        bool unfollowShown;
    };
    // The follow flag decides the remark row (45 or 0) and the footer (52 with the unfollow
    // button, 5 without); the god flag decides the share row. The third case sets both, showing
    // that neither hides the other's row.
    const Case cases[] = {{"1", "0", {45, 0, 52}, true}, {"0", "1", {0, 45, 5}, false}, {"1", "1", {45, 45, 52}, true}};
    for (const auto& c : cases) {
        const auto page = open(c.followed, c.god);
        EXPECT_EQ(heights(*page), c.heights) << c.followed << c.god;
        EXPECT_EQ(static_cast<bool>(driver.findText("取消关注")), c.unfollowShown) << c.followed << c.god;
        // Each page is popped before the next opens, so a button text found later belongs to the
        // page under test.
        popTop();
    }
}

TEST_F(UserDetailMoreViewControllerTest, RowsOpenTheRemarkTheCardChooserAndShareDoesNothing)
{
    const auto page = open("1", "1");
    driver.selectRow(*page->tableView(), {0, 0});
    const auto remark = std::dynamic_pointer_cast<UserRemarkViewController>(navigation->topViewController());
    ASSERT_TRUE(remark);
    EXPECT_EQ(remark->userToken(), "u-1");
    // The remark screen is opened with no block set, so this page is not called back when a remark
    // is saved.
    EXPECT_FALSE(remark->remarkBlock);
    popTop();
    driver.selectRow(*page->tableView(), {1, 0});
    const auto chooser = std::dynamic_pointer_cast<ShareFriendViewController>(navigation->topViewController());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->shareUserDetail(), page->userDetail());
    popTop();
    // Row 1 of this section is the share row, visible because god is "1". Selecting it leaves the
    // page on top, unlike the card row above it.
    driver.selectRow(*page->tableView(), {1, 1});
    EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(UserDetailMoreViewControllerTest, BlackListingRemovesOnlyTheRemark)
{
    // Stored beforehand so that its absence afterwards proves a removal.
    AliasManagerMethod::addAliasToAliasPlistFile(kViewer, {{"u-1", "阿布哥"}});
    const auto page = open("1", "0");
    transport->reply("SetBlackUser", succeeded(""));
    driver.selectRow(*page->tableView(), {1, 2});
    driver.settle();
    EXPECT_TRUE(driver.pressAlertButton("确定"));
    driver.settle();
    EXPECT_EQ(transport->receivedFor("SetBlackUser").back().body["user_token"], "u-1");
    EXPECT_FALSE(AliasManagerMethod::getAliasNameFormAliasPlistFile(kViewer, "u-1"));
    EXPECT_TRUE(driver.findText("已拉黑"));
    // Black-listing does not count as unfollowing: the flag and the button both remain.
    EXPECT_TRUE(page->isFollowed());
    EXPECT_TRUE(driver.findText("取消关注"));
}

TEST_F(UserDetailMoreViewControllerTest, UnfollowingCollapsesTheRemarkAndTheButtonAndTellsDone)
{
    AliasManagerMethod::addAliasToAliasPlistFile(kViewer, {{"u-1", "阿布哥"}});
    const auto page = open("1", "0");
    // Empty until done runs. The final comparison with false fails on an empty optional, so it
    // proves both the call and its value.
    std::optional<bool> told;
    page->done = [&told](bool followed) { told = followed; };
    transport->reply("UnFollowUser", succeeded(""));
    page->unfollowButtonAction();
    driver.settle();
    EXPECT_TRUE(driver.pressAlertButton("确定"));
    driver.settle();
    EXPECT_FALSE(page->isFollowed());
    // The remark goes from 45 to 0 and the footer from 52 to 5. The share row was 0 from the start
    // because god is "0".
    EXPECT_EQ(heights(*page), (std::vector<double>{0, 0, 5}));
    EXPECT_FALSE(driver.findText("取消关注"));
    EXPECT_FALSE(AliasManagerMethod::getAliasNameFormAliasPlistFile(kViewer, "u-1"));
    popTop();
    EXPECT_EQ(told, false);
}

TEST_F(UserDetailMoreViewControllerTest, EvenACancelledUnfollowFlagsTheNewFriendsThirdFromTheRoot)
{
    // Gives the stack root, plain screen, new friends, page, which places the new friends at index
    // 2. The flag is set even though the alert is cancelled and no request is sent.
    push(std::make_shared<ui::ViewController>());
    const auto newFriends = push(std::make_shared<FollowersViewController>());
    auto page = open("1", "0");
    page->unfollowButtonAction();
    driver.settle();
    EXPECT_TRUE(driver.pressAlertButton("取消"));
    driver.settle();
    EXPECT_TRUE(newFriends->shouldRefresh());
    EXPECT_TRUE(transport->receivedFor("UnFollowUser").empty());

    // With the new friends second on the stack nothing is flagged.
    navigation->popToRootViewController(false);
    driver.settle();
    // Now the stack is root, new friends, page: index 2 is the page itself, so the new friends at
    // index 1 stay unflagged.
    const auto second = push(std::make_shared<FollowersViewController>());
    page = open("1", "0");
    page->unfollowButtonAction();
    driver.settle();
    driver.pressAlertButton("取消");
    driver.settle();
    EXPECT_FALSE(second->shouldRefresh());
}

TEST_F(UserDetailMoreViewControllerTest, APageWithoutAUserDetailClosesItself)
{
    // Leaves a screen to return to when the page closes itself. The page object is still held by
    // the test, so comparing it with the top screen is sound.
    push(std::make_shared<ui::ViewController>());
    const auto page = push(std::make_shared<UserDetailMoreViewController>(nullptr));
    EXPECT_NE(navigation->topViewController(), page);
}

} // namespace
} // namespace kvr::test
