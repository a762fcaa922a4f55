// The card chooser: its sections and index, the search, choosing in each mode and from each tab,
// and the follow archives written back together.
#include "app/ViewControllers/Contacts/ContactsFixture.h"

#include "Navigation/HomePageNavigationController.h"
#include "Navigation/MessageNavigationController.h"
#include "ViewControllers/ContactNewViewController/ContactNewViewController.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/ShareFriendViewController/ShareFriendViewController.h"

#include "foundation/KeyedArchiver.h"
#include "ui/TabBarController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Checks the friend chooser inside a four-tab window, from the sections it builds out of
// GetFavoritesList to the screen a pick leads to. With a card, a pick opens a chat on the message
// tab that offers the card; without one, it hands the friend to a block. Tests script the follows,
// push the chooser on the home or message stack with pushOn, select a row and inspect both stacks.
// On leaving, the chooser writes the follow archives shared with the contacts screen, and the last
// test reads them back through that screen.
class ShareFriendViewControllerTest : public ContactsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it installs the transport and the viewer's token
        // before any screen is created.
        ContactsTest::SetUp();
        list = std::make_shared<MessageListViewController>();
        home = std::make_shared<HomePageNavigationController>(std::make_shared<ui::ViewController>());
        messages = std::make_shared<MessageNavigationController>(list);
        tabBar = std::make_shared<ui::TabBarController>();
        // The order matters: the message stack has to be the fourth tab, since pushOn selects
        // index 3 for it and the tests expect a pick to switch there.
        tabBar->setViewControllers({home, std::make_shared<HomePageNavigationController>(std::make_shared<ui::ViewController>()),
                                    std::make_shared<HomePageNavigationController>(std::make_shared<ui::ViewController>()), messages});
        window = show(tabBar);
    }

    // The count is fixed at "3" even for shorter lists, so sections and rows must come from the
    // users themselves.
    static FakeTransport::Reply follows(const std::vector<nlohmann::json>& users) { return succeeded({{"count", "3"}, {"favorites_list", nlohmann::json(users)}}); }
    static std::vector<nlohmann::json> threeFollows()
    {
        // One starred follow among two plain ones, and a nickname with an accent that has to be
        // filed under E.
        return {listedUser("u-1", "Bob"), listedUser("u-2", "MOMO", {{"is_star_friend", "1"}}), listedUser("u-3", "Éva")};
    }
    static std::shared_ptr<ShareFriendViewController> cardOf(const std::string& token, const std::string& nickname)
    {
        auto profile = std::make_shared<UserProfile>();
        profile->token = token;
        profile->nickname = nickname;
        return std::make_shared<ShareFriendViewController>(profile);
    }
    std::shared_ptr<ShareFriendViewController> pushOn(ui::NavigationController& stack, std::shared_ptr<ShareFriendViewController> chooser)
    {
        // Selects the tab holding the stack, then puts a plain screen between root and chooser.
        // With three levels, a return to the root (one left) differs from a simple pop of the
        // chooser (two left).
        tabBar->setSelectedIndex(&stack == messages.get() ? 3 : 0);
        driver.settle();
        stack.pushViewController(std::make_shared<ui::ViewController>(), false);
        stack.pushViewController(chooser, false);
        driver.settle();
        return chooser;
    }
    void leaveHome()
    {
        // Pops one level, so the plain screen from pushOn stays on the stack beneath any later
        // chooser.
        home->popViewController(false);
        driver.settle();
    }
    // Null unless a chat is on top of the message stack, so the tests assert it before reading its
    // fields.
    std::shared_ptr<MessageViewController> openedChat() const { return std::dynamic_pointer_cast<MessageViewController>(messages->topViewController()); }
    static std::vector<std::string> names(const std::vector<ContactRow>& rows)
    {
        std::vector<std::string> found;
        for (const auto& row : rows)
            found.push_back(row->nickNameText.value_or(""));
        return found;
    }

    std::shared_ptr<MessageListViewController> list;
    std::shared_ptr<HomePageNavigationController> home;
    std::shared_ptr<MessageNavigationController> messages;
    std::shared_ptr<ui::TabBarController> tabBar;
};

TEST_F(ShareFriendViewControllerTest, StarredFollowsComeFirstAndTheIndexMapsOneToOne)
{
    transport->reply("GetFavoritesList", follows(threeFollows()));
    const auto chooser = pushOn(*home, cardOf("card", "阿布"));
    EXPECT_EQ(chooser->title(), "选择好友");
    auto& table = *chooser->tableView();
    EXPECT_EQ(table.numberOfSections(), 3);
    EXPECT_EQ(table.sectionIndexTitles(), (std::vector<std::string>{"★", "B", "E"}));
    EXPECT_EQ(chooser->sectionForSectionIndexTitle(table, "B", 1), 1);
    // The search source keeps the order the server sent and includes the starred follow, whereas
    // the table shows MOMO first in a section of her own.
    EXPECT_EQ(names(chooser->filterDataSource()), (std::vector<std::string>{"Bob", "MOMO", "Éva"}));
    EXPECT_TRUE(driver.findText("★ 标星好友"));

    // With one starred follow and nobody else there are no letter sections; with no follows even
    // the star section goes, and the index empties with it.
    transport->reply("GetFavoritesList", follows({listedUser("u-2", "MOMO", {{"is_star_friend", "1"}})}));
    chooser->getFirstPageFriend();
    driver.settle();
    EXPECT_EQ(table.numberOfSections(), 1);
    EXPECT_EQ(table.sectionIndexTitles(), std::vector<std::string>{"★"});
    transport->reply("GetFavoritesList", follows({}));
    chooser->getFirstPageFriend();
    driver.settle();
    EXPECT_EQ(table.numberOfSections(), 0);
    EXPECT_TRUE(table.sectionIndexTitles().empty());
}

TEST_F(ShareFriendViewControllerTest, TheSearchIgnoresCaseAndDiacriticsOverStarredFollowsToo)
{
    transport->reply("GetFavoritesList", follows(threeFollows()));
    const auto chooser = pushOn(*home, cardOf("card", "阿布"));
    // "mo" finds MOMO despite the case and "ev" finds Éva despite the accent. An empty search
    // finds nobody rather than everybody.
    const std::pair<const char*, std::vector<std::string>> cases[] = {{"mo", {"MOMO"}}, {"ev", {"Éva"}}, {"B", {"Bob"}}, {"", {}}};
    for (const auto& [text, expected] : cases) {
        chooser->shouldReloadTableForSearchString(*chooser->searchController(), text);
        EXPECT_EQ(names(chooser->filterData()), expected) << text;
    }
}

TEST_F(ShareFriendViewControllerTest, InChooserModeThePickClosesTheChooserAndHandsOverTheFriend)
{
    transport->reply("GetFavoritesList", follows(threeFollows()));
    std::shared_ptr<User> chosen;
    // Built without a card, which is what puts the chooser in the mode where a pick goes to the
    // block.
    auto chooser = std::make_shared<ShareFriendViewController>();
    chooser->setShareFriendBlock([&chosen](const std::shared_ptr<User>& friendUser) { chosen = friendUser; });
    pushOn(*home, chooser);
    // Section 0 holds the starred MOMO and section 1 the letter B, so this row is Bob, u-1.
    driver.selectRow(*chooser->tableView(), {1, 0});
    driver.settle();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->user_token, "u-1");
    EXPECT_NE(home->topViewController(), chooser);
}

TEST_F(ShareFriendViewControllerTest, InsideTheMessageTabTheStackReturnsToTheListAndTheChatOffersTheCard)
{
    transport->reply("GetFavoritesList", follows(threeFollows()));
    const auto chooser = pushOn(*messages, cardOf("card", "阿布"));
    driver.type(*chooser->searchBar()->searchField(), "bo");
    driver.settle();
    driver.selectRow(*chooser->searchController()->searchResultsTableView(), {0, 0});
    driver.settle();
    ASSERT_TRUE(openedChat());
    // The two are the conversation list and the chat: the plain screen and the chooser that pushOn
    // stacked are both gone.
    EXPECT_EQ(messages->viewControllers().size(), 2u);
    EXPECT_EQ(openedChat()->chatToken, "u-1");
    ASSERT_TRUE(openedChat()->shareFriend);
    // The two tokens must not be mixed up: chatToken is the friend who was picked, shareFriend the
    // user whose card is offered.
    EXPECT_EQ(openedChat()->shareFriend->user_token, "card");
    EXPECT_FALSE(chooser->searchController()->isActive());
}

TEST_F(ShareFriendViewControllerTest, FromAnotherTabTheChatOpensOnTheMessageTabAndTheOtherStackReturnsToItsRoot)
{
    transport->reply("GetFavoritesList", follows(threeFollows()));
    auto detail = std::make_shared<UserDetail>();
    detail->token = "card-detail";
    // The card comes from a UserDetail here instead of a UserProfile; its token must reach the
    // chat in the same way.
    const auto chooser = pushOn(*home, ShareFriendViewController::initWithShareToFriend(detail));
    // Row 0 of section 0 is the starred MOMO, hence the u-2 expected as the chat's token.
    driver.selectRow(*chooser->tableView(), {0, 0});
    driver.settle();
    EXPECT_EQ(home->viewControllers().size(), 1u);
    EXPECT_EQ(tabBar->selectedIndex(), 3);
    ASSERT_TRUE(openedChat());
    EXPECT_EQ(openedChat()->chatToken, "u-2");
    EXPECT_EQ(openedChat()->shareFriend->user_token, "card-detail");
}

TEST_F(ShareFriendViewControllerTest, WithoutTheConversationListAtTheMessageTabsRootAPickDoesNothing)
{
    // Same layout, but the fourth tab's root is now a plain screen. Home keeps index 0, so pushOn
    // still selects the right tab, and the pick must leave the chooser on top.
    tabBar->setViewControllers({home, std::make_shared<HomePageNavigationController>(std::make_shared<ui::ViewController>()),
                                std::make_shared<HomePageNavigationController>(std::make_shared<ui::ViewController>()),
                                std::make_shared<MessageNavigationController>(std::make_shared<ui::ViewController>())});
    transport->reply("GetFavoritesList", follows(threeFollows()));
    const auto chooser = pushOn(*home, cardOf("card", "阿布"));
    driver.selectRow(*chooser->tableView(), {1, 0});
    driver.settle();
    EXPECT_EQ(home->topViewController(), chooser);
}

TEST_F(ShareFriendViewControllerTest, LeavingWritesTheLetterSectionsAndTheStarredFollowsTogether)
{
    // The contacts screen archived Bob under B and nobody starred; the fetch here finds MOMO starred.
    ContactNewViewController::archiveFollows(
        {{"B", {std::make_shared<ContactViewModel>(KvrModelMapper::modelFromJson<User>(listedUser("u-1", "Bob")))}}}, {});
    // Scripted for one request only, so the later visits cannot receive these follows again.
    transport->replyOnce("GetFavoritesList", follows(threeFollows()));
    auto chooser = pushOn(*home, cardOf("card", "阿布"));
    // The starred MOMO is kept out of the letter rows, so both archives have to be written on
    // leaving. Writing the letters alone would lose her, because the archive made above has no
    // starred follows.
    EXPECT_EQ(names(chooser->contactsSource()), (std::vector<std::string>{"Bob", "Éva"}));
    leaveHome();
    const auto starred = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<ContactRow>>(ContactNewViewController::starredArchivePath());
    ASSERT_TRUE(starred);
    EXPECT_EQ(names(*starred), std::vector<std::string>{"MOMO"});

    // Leaving before the fetch answered writes back what was archived.
    transport->replyOnce("GetFavoritesList", FakeTransport::failure().after(5));
    // This chooser is left while its fetch is still pending. Were it to write empty lists, the
    // three follows saved by the first visit would vanish from the archives.
    chooser = pushOn(*home, cardOf("card", "阿布"));
    leaveHome();
    // Clearing the flag makes the contacts screen start from the archives, so what it shows is
    // what the chooser wrote.
    setFirstLoad(false);
    const auto contacts = push(std::make_shared<ContactNewViewController>());
    EXPECT_EQ(names(contacts->collectStarFriendSource()), std::vector<std::string>{"MOMO"});
    EXPECT_EQ(contacts->sectionTitles(), (std::vector<std::string>{"B", "E"}));
    // The 3 is Bob and Éva from the letter sections plus the starred MOMO.
    EXPECT_EQ(contacts->friendsCountLabel()->text(), "关注 3人");
}

} // namespace
} // namespace kvr::test
