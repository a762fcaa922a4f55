// The contacts screen: starred and letter sections with their index, the entry rows' counts, the
// footer, the archives shown at once and the first load per launch, the local search, and the
// contact rows.
#include "app/ViewControllers/Contacts/ContactsFixture.h"

#include "AliasManagerMethod.h"
#include "KvrNestUtility.h"
#include "ViewControllers/ContactGroupViewController/ContactGroupViewController.h"
#include "ViewControllers/ContactNewViewController/ContactFriendTableViewCell.h"
#include "ViewControllers/ContactNewViewController/ContactNewViewController.h"
#include "ViewControllers/FollowersViewController/FollowersViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Exercises the contacts screen from server reply to sections, index, footer, archives and search.
// The first-load flag, set before the screen is pushed, decides whether opening asks the server or
// relies on the archives alone. Several tests push a second screen to see what the first left
// behind: archived lists, a saved scroll offset, or nothing after a logout. The counts of the
// entry rows come from a request of their own, so they can change while the lists stay.
class ContactNewViewControllerTest : public ContactsTest {
protected:
    // Gives each test default counts, one sent as a number and one as a string. A test that needs
    // others queues its own reply later, which takes the place of this one.
    void SetUp() override
    {
        ContactsTest::SetUp();
        transport->reply("GetFansAndFavoritesCount", succeeded({{"group_count", 3}, {"fans_count", "12"}}));
    }

    // The count of "9" differs from the length of the lists used here, so a footer built from it
    // would fail: six users must read "6位关注的人".
    static FakeTransport::Reply follows(const std::vector<nlohmann::json>& users) { return succeeded({{"count", "9"}, {"favorites_list", nlohmann::json(users)}}); }
    static nlohmann::json starred(const std::string& token, const std::string& nickname)
    {
        return listedUser(token, nickname, {{"is_star_friend", "1"}});
    }
    std::shared_ptr<ContactNewViewController> open() { return push(std::make_shared<ContactNewViewController>()); }

    // A row without a nickname yields an empty string, so it still takes its place in the
    // comparison.
    static std::vector<std::string> names(const std::vector<ContactRow>& rows)
    {
        std::vector<std::string> found;
        for (const auto& row : rows)
            found.push_back(row->nickNameText.value_or(""));
        return found;
    }
};

TEST_F(ContactNewViewControllerTest, AServerLoadBuildsTheStarredAndLetterSectionsWithTheirIndex)
{
    setFirstLoad(true);
    // The names mix Latin, Chinese, a leading digit and an empty one, in no sorted order.
    transport->reply("GetFavoritesList", follows({listedUser("u-1", "Zed"), starred("u-2", "糖糖"), listedUser("u-3", "阿布"),
                                                  listedUser("u-4", "7号"), starred("u-5", "Momo"), listedUser("u-6", "")}));
    const auto screen = open();
    const auto sent = transport->receivedFor("GetFavoritesList").back().body;
    EXPECT_EQ(sent["pageno"], "0");
    EXPECT_EQ(sent["pagesize"], "1000");
    EXPECT_EQ(screen->title(), "通讯录");
    // Starred users are sorted as well: Momo (M) precedes 糖糖 (T) although it was sent later.
    EXPECT_EQ(names(screen->collectStarFriendSource()), (std::vector<std::string>{"Momo", "糖糖"}));
    // M and T are missing, as starred users are not repeated under their letters. 7号 starts with a
    // digit and falls under "#", which comes last.
    EXPECT_EQ(screen->sectionTitles(), (std::vector<std::string>{"A", "Z", "#"}));
    EXPECT_EQ(screen->friendsCountLabel()->text(), "6位关注的人");
    auto& table = *screen->tableView();
    // Section 0 holds the two entry rows and section 1 the starred users, followed by A, Z and
    // "#".
    EXPECT_EQ(table.numberOfSections(), 5);
    EXPECT_EQ(table.numberOfRows(1), 2);
    EXPECT_EQ(table.sectionIndexTitles(), (std::vector<std::string>{"★", "A", "Z", "#"}));
    // The entry section has no index title, so index positions lag the sections by one: "★" at 0
    // leads to section 1, "Z" at 2 to section 3.
    EXPECT_EQ(screen->sectionForSectionIndexTitle(table, "★", 0), 1);
    EXPECT_EQ(screen->sectionForSectionIndexTitle(table, "Z", 2), 3);
    EXPECT_EQ(*screen->heightForHeader(table, 1), 20);
    EXPECT_TRUE(driver.findText("★ 标星好友"));
    EXPECT_EQ(screen->friendNewCell()->countNumber(), "12");
    EXPECT_EQ(screen->groupCell()->countNumber(), "3");
    // The successful load clears the flag, which is why the next screen sends no list request.
    EXPECT_FALSE(KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings().contactFriendFirstLoad);

    // The next screen shows both archives at once, without asking, counted by the cache's format.
    popTop();
    const auto again = open();
    EXPECT_EQ(transport->receivedFor("GetFavoritesList").size(), 1u);
    // The footer wording shows the source: a server load reads "6位关注的人", archived rows read "关注
    // 6人".
    EXPECT_EQ(again->friendsCountLabel()->text(), "关注 6人");
    EXPECT_EQ(names(again->collectStarFriendSource()), (std::vector<std::string>{"Momo", "糖糖"}));
    EXPECT_EQ(again->sectionTitles(), (std::vector<std::string>{"A", "Z", "#"}));
    EXPECT_EQ(again->groupCell()->countNumber(), "3");
}

TEST_F(ContactNewViewControllerTest, WithoutStarredFollowsTheIndexStartsAtTheFirstLetter)
{
    setFirstLoad(true);
    transport->reply("GetFavoritesList", follows({listedUser("u-1", "Bob"), listedUser("u-2", "阿布")}));
    const auto screen = open();
    auto& table = *screen->tableView();
    EXPECT_EQ(table.sectionIndexTitles(), (std::vector<std::string>{"A", "B"}));
    // The starred section still exists when empty but has no index title, so the shift grows to
    // two: "A" at 0 leads to section 2.
    EXPECT_EQ(screen->sectionForSectionIndexTitle(table, "A", 0), 2);
    EXPECT_EQ(table.numberOfRows(1), 0);
    // The empty section keeps its number while its header shrinks from 20 to almost nothing and
    // gets no view.
    EXPECT_LT(*screen->heightForHeader(table, 1), 0.001);
    EXPECT_FALSE(screen->viewForHeader(table, 1));
}

TEST_F(ContactNewViewControllerTest, CountsWithoutAKeyOrAnObjectReadZeroAndARefusalKeepsTheLists)
{
    setFirstLoad(true);
    // Without fans_count that entry reads "0", while group_count is still taken from the same
    // reply.
    transport->reply("GetFansAndFavoritesCount", succeeded({{"group_count", 2}}));
    transport->reply("GetFavoritesList", follows({listedUser("u-1", "Bob")}));
    // The capture has to start before the screen opens, because the expected line is logged during
    // opening.
    const auto log = std::make_unique<LogCapture>();
    auto screen = open();
    EXPECT_EQ(screen->friendNewCell()->countNumber(), "0");
    EXPECT_EQ(screen->groupCell()->countNumber(), "2");
    EXPECT_TRUE(log->contains("info Near users archivered in path : " + (ns::DataRoot::documents() / ".contactCategoriesArchiver").string()))
        << log->text();

    // Here the result is a string, not an object, so even the group count known before falls from
    // 2 to "0".
    transport->reply("GetFansAndFavoritesCount", succeeded("many"));
    // Lists behave differently from counts: the refusal is shown to the user and Bob stays.
    transport->reply("GetFavoritesList", refused("稍后再试"));
    screen->tableViewHeaderRefresh();
    driver.settle();
    EXPECT_EQ(screen->groupCell()->countNumber(), "0");
    EXPECT_TRUE(driver.findText("稍后再试"));
    EXPECT_EQ(names(screen->contactsSource()), std::vector<std::string>{"Bob"});
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
    // The list is malformed once under its key and once as the whole result; both must leave the
    // existing rows alone.
    for (const auto& noList : {succeeded({{"favorites_list", "none"}}), succeeded("none")}) {
        transport->reply("GetFavoritesList", noList);
        screen->getFirstPageFollower();
        driver.settle();
        EXPECT_EQ(names(screen->contactsSource()), std::vector<std::string>{"Bob"});
    }
}

TEST_F(ContactNewViewControllerTest, ALaterVisitKeepsItsOffsetAndShouldRefreshReloadsAtEveryAppearance)
{
    // With the flag off and no archive on disk, nothing is requested and the footer stays empty.
    setFirstLoad(false);
    auto screen = open();
    EXPECT_TRUE(transport->receivedFor("GetFavoritesList").empty());
    EXPECT_EQ(screen->friendsCountLabel()->text(), "");
    screen->tableView()->setContentOffset({0, 40});
    // Leaving the screen is what stores the offset; the new instance pushed next takes it over.
    popTop();
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getContactSettingCache().contactViewControllerTableViewOffsetCache.y, 40);

    screen = open();
    EXPECT_EQ(screen->tableView()->contentOffset().y, 40);
    // The flag is set after the first appearance, so that one sent nothing. Uncovering the screen
    // makes one request and pushing it again makes the second.
    screen->setShouldRefresh(true);
    push(std::make_shared<ui::ViewController>());
    popTop();
    popTop();
    push(screen);
    EXPECT_EQ(transport->receivedFor("GetFavoritesList").size(), 2u);
    EXPECT_TRUE(screen->shouldRefresh());
}

TEST_F(ContactNewViewControllerTest, ArchivesOfAnotherShapeAreIgnored)
{
    // Each archive is readable but holds the wrong shape: a string, an object in place of a list,
    // and a list of numbers. They are written before opening, when the screen reads them, and the
    // flag is off so that no server load covers the outcome.
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(std::string("broken"), ContactNewViewController::friendsArchivePath()));
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(nlohmann::json{{"not", "a list"}}, ContactNewViewController::starredArchivePath()));
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(nlohmann::json::array({1, 2}), ContactNewViewController::categoriesArchivePath()));
    setFirstLoad(false);
    const auto screen = open();
    EXPECT_TRUE(screen->dataSource().empty());
    EXPECT_TRUE(screen->collectStarFriendSource().empty());
    EXPECT_EQ(screen->friendNewCell()->countNumber(), "0");
}

TEST_F(ContactNewViewControllerTest, TheSearchFindsStarredAndOtherFollowsByUpperOrLowerCase)
{
    setFirstLoad(true);
    transport->reply("GetFavoritesList", follows({listedUser("u-1", "Abc"), starred("u-2", "ABBA"), listedUser("u-3", "小雨")}));
    const auto screen = open();
    // The text is matched against the names in all upper and in all lower case: "AB" is in "ABC"
    // and "ab" in "abc", but the mixed "Ab" is in neither. Starred matches come first, a match may
    // lie inside the name as with 雨, and empty text finds nothing.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"AB", {"ABBA", "Abc"}}, {"ab", {"ABBA", "Abc"}}, {"Ab", {}}, {"", {}}, {"雨", {"小雨"}}};
    for (const auto& [text, expected] : cases) {
        screen->filterContentForSearchText(text, 0);
        EXPECT_EQ(names(screen->searchData()), expected) << text;
    }
    // Typing is enough to filter here; no return key is pressed, as the search is local.
    driver.type(*screen->searchBar()->searchField(), "ab");
    driver.settle();
    EXPECT_EQ(screen->searchController()->searchResultsTableView()->numberOfRows(0), 2);
}

TEST_F(ContactNewViewControllerTest, RowsOpenTheNewFriendsTheGroupsAndProfilesThatReloadOnChange)
{
    setFirstLoad(true);
    transport->reply("GetFavoritesList", follows({listedUser("u-1", "Bob")}));
    const auto screen = open();
    auto& table = *screen->tableView();
    driver.selectRow(table, {0, 0});
    EXPECT_TRUE(std::dynamic_pointer_cast<FollowersViewController>(navigation->topViewController()));
    popTop();
    driver.selectRow(table, {0, 1});
    EXPECT_TRUE(std::dynamic_pointer_cast<ContactGroupViewController>(navigation->topViewController()));
    popTop();
    // Section 1 is the empty starred section, so Bob is the first row of section 2.
    driver.selectRow(table, {2, 0});
    const auto profile = std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(profile);
    ASSERT_TRUE(profile->unfollowSuccessBlock);
    // The profile reports changes through callbacks. It is still on top when they run, so the
    // reloads come from them and not from a new appearance: one request at opening plus two gives
    // three.
    profile->unfollowSuccessBlock();
    profile->collectFriendSuccessBlock();
    driver.settle();
    EXPECT_EQ(transport->receivedFor("GetFavoritesList").size(), 3u);
}

TEST_F(ContactNewViewControllerTest, AfterALogoutTheNextAccountSeesNoneOfThePreviousFollows)
{
    setFirstLoad(true);
    transport->reply("GetFavoritesList", follows({listedUser("u-1", "Bob"), starred("u-2", "Momo")}));
    // This visit writes Bob and Momo to the archives that the cleanup below has to remove.
    open();
    popTop();
    KvrNestUtility::cleanUserCache(true);
    MySelfSingleton::sharedInstance().setToken("another");
    MySelfSingleton::sharedInstance().setUser_token("another");
    setFirstLoad(true);
    // The next account's load fails, so any name still listed would have to be left over from the
    // previous account.
    transport->reply("GetFavoritesList", FakeTransport::failure());
    const auto screen = open();
    EXPECT_TRUE(screen->contactsSource().empty());
    EXPECT_TRUE(screen->collectStarFriendSource().empty());
}

// Checks the contact row and its model directly, without a table, so that reuse can be imitated by
// configuring one cell twice.
class ContactFriendTableViewCellTest : public ContactsTest {
protected:
    static ContactViewModel model(nlohmann::json extra)
    {
        return ContactViewModel(KvrModelMapper::modelFromJson<User>(listedUser("u-1", "小雨", std::move(extra))));
    }
    // Counts icon views by tag among the subviews instead of asking gameIcons(), so views that
    // were dropped from that list but never removed still show up.
    static long iconCount(const ContactFriendTableViewCell& cell)
    {
        long icons = 0;
        for (const auto& subview : cell.contentView()->subviews())
            icons += subview->tag() >= 9527 ? 1 : 0;
        return icons;
    }
};

TEST_F(ContactFriendTableViewCellTest, AReusedRowKeepsOnlyItsOwnIconsTheDistanceByTheFlagAndTheMutualPicture)
{
    auto made = std::make_shared<ContactFriendTableViewCell>(ui::TableViewCellStyle::Default, ContactNewViewController::kFriendCellId);
    auto& cell = *made;
    cell.configWithContactViewModel(model({{"god_icons", {"http://i/1", "http://i/2", "http://i/3"}}, {"is_friend", "1"}}), true);
    EXPECT_EQ(iconCount(cell), 3);
    EXPECT_TRUE(cell.userExtraInfoLabel()->isHidden());
    EXPECT_FALSE(cell.relationShipImageView()->isHidden());
    // The second setup reverses the first: fewer icons, distance shown, and an is_friend value of
    // "yes", which does not count as mutual, so the picture must be hidden again.
    cell.configWithContactViewModel(model({{"god_icons", {"http://i/9"}}, {"is_friend", "yes"}}), false);
    EXPECT_EQ(iconCount(cell), 1);
    // Tags start over at 9527 for each configuration, which the counting by tag relies on.
    EXPECT_EQ(cell.gameIcons().front()->tag(), 9527);
    EXPECT_FALSE(cell.userExtraInfoLabel()->isHidden());
    EXPECT_TRUE(cell.relationShipImageView()->isHidden());
    // Distance, time and age are not passed in by this test; they come from the defaults of
    // listedUser.
    EXPECT_EQ(cell.userExtraInfoLabel()->text(), "1.2km|3分钟前");
    EXPECT_EQ(cell.ageLabel()->text(), "摩羯座 20");
}

TEST_F(ContactFriendTableViewCellTest, TheAgeIsShownAsSentAndTheModelArchivesByName)
{
    // Contact rows do not cap the age: 120 stays 120, whereas the rows for adding friends and the
    // black list stop at 99.
    const auto row = std::make_shared<ContactViewModel>(model({{"age", "120"}, {"gender", "0"}, {"is_star_friend", "1"}}));
    EXPECT_EQ(row->ageText, "摩羯座 120");
    EXPECT_EQ(row->genderColor, *ui::Color::fromHexString("FF88A0"));
    const auto path = ns::DataRoot::documents() / ".contactRowProbe";
    // Writes a section with one row and reads it back, to show that title, nickname and star flag
    // all survive the archive.
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(std::vector<ContactSection>{{"X", {row}}}, path));
    const auto back = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<ContactSection>>(path);
    // This must stop the test on a bad archive, since the front() calls below need a non-empty
    // list.
    ASSERT_TRUE(back && back->size() == 1 && back->front().data.size() == 1);
    EXPECT_EQ(back->front().title, "X");
    EXPECT_EQ(back->front().data.front()->nickNameText, "小雨");
    EXPECT_TRUE(back->front().data.front()->isStarFriend());
}

} // namespace
} // namespace kvr::test
