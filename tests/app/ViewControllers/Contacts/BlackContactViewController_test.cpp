// The black list: a load at every opening with the last list shown meanwhile, the rows' age and
// hidden distance, and replies that change nothing.
#include "app/ViewControllers/Contacts/ContactsFixture.h"

#include "ViewControllers/BlackContactViewController/BlackContactViewController.h"
#include "ViewControllers/BlackContactViewController/BlackListCell.h"

#include "foundation/KeyedArchiver.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Feeds replies to the black list screen and checks the sections, index, rows and archive that
// come out. Replies are queued before the screen is pushed, because opening it starts the request.
// The first test passes state between two screens through the archive file, the second refreshes
// one open screen repeatedly, and the last configures a single cell twice without a screen.
class BlackContactViewControllerTest : public ContactsTest {
protected:
    std::shared_ptr<BlackContactViewController> open() { return push(std::make_shared<BlackContactViewController>()); }
    static std::vector<std::string> titles(const BlackContactViewController& screen) { return screen.sectionTitles(); }
};

TEST_F(BlackContactViewControllerTest, EveryOpeningLoadsSectionsAndArchivesThemPerSection)
{
    setFirstLoad(true);
    transport->reply("GetBlackUserList", succeeded({listedUser("u-1", "老王", {{"age", "100"}}), listedUser("u-2", "Ella"),
                                                    listedUser("u-3", "阿May", {{"is_friend", "2"}})}));
    auto screen = open();
    EXPECT_EQ(screen->title(), "黑名单");
    // Users arrive as 老王, Ella, 阿May and are filed under L, E and A, so the sections are sorted by
    // letter and not by arrival.
    EXPECT_EQ(titles(*screen), (std::vector<std::string>{"A", "E", "L"}));
    EXPECT_EQ(screen->tableView()->sectionIndexTitles(), (std::vector<std::string>{"A", "E", "L"}));
    EXPECT_EQ(screen->contactsSource().size(), 3u);
    EXPECT_FALSE(KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings().blackListFirstLoad);
    // Section 2 is L, which holds 老王, whose sent age of 100 is capped to 99.
    const auto cell = std::dynamic_pointer_cast<BlackListCell>(screen->tableView()->cellForRow({2, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->ageLabel()->text(), "摩羯座 99");
    EXPECT_TRUE(cell->userExtraInfoLabel()->isHidden());
    // Section 0 is A, which holds 阿May; is_friend "2" is enough to show the relationship picture.
    const auto mutual = std::dynamic_pointer_cast<BlackListCell>(screen->tableView()->cellForRow({0, 0}));
    EXPECT_FALSE(mutual->relationShipImageView()->isHidden());
    // The archive nests rows inside sections, so the outer size of 3 below is the number of
    // sections, not of users.
    const auto archived = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::vector<BlackContactViewController::Row>>>(
        BlackContactViewController::archivePath());
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->size(), 3u);

    // The next opening shows the archived rows, sectioned, while it loads again.
    popTop();
    // With the second request failing, the titles checked below can come from nowhere but the
    // archive.
    transport->reply("GetBlackUserList", FakeTransport::failure());
    screen = open();
    EXPECT_EQ(transport->receivedFor("GetBlackUserList").size(), 2u);
    EXPECT_EQ(titles(*screen), (std::vector<std::string>{"A", "E", "L"}));
    // A failed load must end the refresh too, or the header would keep spinning.
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
}

TEST_F(BlackContactViewControllerTest, ARefusalOrAResultThatIsNoListLeavesTheRows)
{
    transport->reply("GetBlackUserList", succeeded(nlohmann::json::array({listedUser("u-2", "Ella")})));
    const auto screen = open();
    // One reply is refused, the other succeeds with an object in place of a list. Neither may
    // touch the row already shown.
    for (const auto& reply : {refused("稍后"), succeeded({{"list", "no"}})}) {
        transport->reply("GetBlackUserList", reply);
        screen->tableViewHeaderRefresh();
        driver.settle();
        EXPECT_EQ(titles(*screen), std::vector<std::string>{"E"});
    }
    EXPECT_FALSE(driver.findText("稍后"));
    // An empty list, in contrast, is a real answer: it removes the sections and the index with
    // them.
    transport->reply("GetBlackUserList", succeeded(nlohmann::json::array()));
    screen->tableViewHeaderRefresh();
    driver.settle();
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(screen->tableView()->sectionIndexTitles().empty());
}

TEST_F(BlackContactViewControllerTest, AReusedRowShowsTheDistanceAgainWhenNotHidden)
{
    auto made = std::make_shared<BlackListCell>(ui::TableViewCellStyle::Default, BlackContactViewController::kCellId);
    auto& cell = *made;
    const auto user = [](nlohmann::json extra) { return BlackListViewModel(KvrModelMapper::modelFromJson<User>(listedUser("u-1", "Ella", std::move(extra)))); };
    // The last argument hides the distance label. The second call passes false on the same cell,
    // so the label must be shown again explicitly.
    cell.configWithBlackListViewModel(user({{"god_icons", {"http://i/1", "http://i/2", "http://i/3"}}}), true);
    EXPECT_EQ(cell.gameIcons().size(), 3u);
    EXPECT_TRUE(cell.userExtraInfoLabel()->isHidden());
    cell.configWithBlackListViewModel(user({{"god_icons", {"http://i/1"}}}), false);
    // No table sizes this cell, so it gets a frame and a layout pass by hand before the icon width
    // is read.
    cell.setFrame({{0, 0}, {375, 86}});
    cell.layoutIfNeeded();
    // The icons of the earlier user must be gone: three before, one now.
    EXPECT_EQ(cell.gameIcons().size(), 1u);
    EXPECT_EQ(cell.gameIcons().front()->frame().width(), 12);
    EXPECT_FALSE(cell.userExtraInfoLabel()->isHidden());
    EXPECT_EQ(cell.userAvatarImageView()->cornerRadius(), 4);
}

} // namespace
} // namespace kvr::test
