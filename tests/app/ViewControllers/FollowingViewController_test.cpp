// The following list: the archive shown at once, first and further pages, the filter while typing,
// the server search, and rows that open profiles.
#include "ViewControllers/FollowingViewController/FollowingViewController.h"

#include "KvrNestCacheManager.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Without a nickname the user is named after the number, so lists made in bulk have distinct
// names. An explicit nickname is for the filter test, where the spelling matters.
nlohmann::json followedUser(int number, const std::string& nickname = "")
{
    return {{"user_token", "u-" + std::to_string(number)}, {"nickname", nickname.empty() ? "用户" + std::to_string(number) : nickname}};
}

// The range is half open: users(40, 50) makes u-40 to u-49. Tests overlap two ranges to produce
// users that the screen already holds.
std::vector<nlohmann::json> users(int from, int to)
{
    std::vector<nlohmann::json> made;
    for (int number = from; number < to; ++number)
        made.push_back(followedUser(number));
    return made;
}

// The count stays "99" whatever the list holds, so row numbers checked in the tests come from the
// list itself.
FakeTransport::Reply favorites(const std::vector<nlohmann::json>& list, gcd::Seconds delay = 0)
{
    return FakeTransport::json({{"code", "8000"}, {"result", {{"count", "99"}, {"favorites_list", nlohmann::json(list)}}}}).after(delay);
}

class FollowingViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Replaces the shared text measurer before a screen is built, so layout does not depend on
        // the fonts of the machine.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        transport = FakeTransport::install();
        // Routes without a script fail instead of being left open, so a test only has to script
        // the replies it is about.
        transport->replyToUnscripted(FakeTransport::failure());
        MySelfSingleton::sharedInstance().setToken("viewer");
        MySelfSingleton::sharedInstance().setUser_token("viewer");
    }

    // Reads the flags, changes one and archives them again, which leaves the other screens' flags
    // as they were. It has to run before open(), since the flag decides between loading from the
    // server and showing the archive.
    void firstLoad(bool first)
    {
        auto flags = KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings();
        flags.followingFirstLoad = first;
        KvrNestCacheManager::defaultManager().archiveViewControllerFirstLoadSettings(flags);
    }
    // Builds a new screen each time. A second call within a test therefore stands for coming back
    // later, with only the archived state carried over.
    void open()
    {
        screen = std::make_shared<FollowingViewController>();
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = show(navigation);
        driver.settle();
    }
    // Returns the page number of the latest logged request. The log must hold at least one request
    // by then.
    std::string loadMore()
    {
        screen->tableViewFooterRefresh();
        driver.settle();
        return transport->receivedFor("GetFavoritesList").back().body["pageno"];
    }
    std::vector<std::string> tokens(const std::vector<FollowingViewController::Row>& rows) const
    {
        std::vector<std::string> found;
        for (const auto& row : rows)
            found.push_back(row->user->user_token.value_or(""));
        return found;
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<FollowingViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(FollowingViewControllerTest, TheFirstOpeningLoadsAndArchivesLaterOnesShowTheArchiveAtTheirOffset)
{
    firstLoad(true);
    transport->replyOnce("GetFavoritesList", favorites(users(0, 20)));
    open();
    EXPECT_EQ(screen->title(), "关注");
    EXPECT_EQ(screen->searchBar()->placeholder(), "搜索昵称");
    EXPECT_EQ(transport->receivedFor("GetFavoritesList").back().body["pageno"], "0");
    EXPECT_EQ(transport->receivedFor("GetFavoritesList").back().body["pagesize"], "20");
    EXPECT_EQ(screen->dataSource().size(), 20u);
    EXPECT_FALSE(KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings().followingFirstLoad);
    // The offset is set before another screen covers this one. The next screen is a new object, so
    // it can know the 300 only from what was kept when this one left.
    screen->tableView()->setContentOffset({0, 300});
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.settle();

    open();
    // Still one request in the log: the second opening took its 20 rows from the archive and did
    // not ask the server.
    EXPECT_EQ(transport->receivedFor("GetFavoritesList").size(), 1u);
    EXPECT_EQ(screen->dataSource().size(), 20u);
    EXPECT_EQ(screen->tableView()->contentOffset().y, 300);
}

TEST_F(FollowingViewControllerTest, ANewScreenGoesOnAfterItsArchivedRowsWithoutRepeatingUsers)
{
    std::vector<std::shared_ptr<NearUsersListViewModel>> kept;
    // With 20 users to a page, 45 rows fill pages 0 and 1 and a quarter of page 2, so the first
    // load-more asks for page 2. Its reply holds u-40 to u-49, of which u-40 to u-44 are already
    // shown; five are added, making 50.
    for (const auto& made : users(0, 45))
        kept.push_back(std::make_shared<NearUsersListViewModel>(KvrModelMapper::modelFromJson<User>(made)));
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(kept, FollowingViewController::archivePath()));
    firstLoad(false);
    open();
    EXPECT_EQ(screen->dataSource().size(), 45u);
    transport->replyOnce("GetFavoritesList", favorites(users(40, 50)));
    EXPECT_EQ(loadMore(), "2");
    EXPECT_EQ(screen->dataSource().size(), 50u);
    // An empty page still moves the index on, as the next request asks for 4. The page is thus
    // counted from load to load and not worked out again from the rows, as 50 rows would give 2
    // once more.
    transport->replyOnce("GetFavoritesList", favorites({}));
    EXPECT_EQ(loadMore(), "3");
    transport->replyOnce("GetFavoritesList", favorites(users(50, 51)));
    EXPECT_EQ(loadMore(), "4");
    const auto archived = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<FollowingViewController::Row>>(FollowingViewController::archivePath());
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->size(), 51u);
}

TEST_F(FollowingViewControllerTest, AFailedPullDownKeepsRowsAndIndexAndALateFirstPageIsDropped)
{
    firstLoad(true);
    transport->replyOnce("GetFavoritesList", favorites(users(0, 20)));
    open();
    transport->replyOnce("GetFavoritesList", FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    screen->tableViewHeaderRefresh();
    driver.settle();
    EXPECT_TRUE(driver.findText("稍后再试"));
    EXPECT_EQ(screen->dataSource().size(), 20u);
    transport->replyOnce("GetFavoritesList", favorites(users(20, 22)));
    // Had the failed refresh touched the index or the rows, this would not ask for page 1 and end
    // with 20 + 2 rows.
    EXPECT_EQ(loadMore(), "1");
    EXPECT_EQ(screen->dataSource().size(), 22u);

    // A first page overtaken by a newer one changes nothing.
    transport->replyOnce("GetFavoritesList", favorites(users(100, 101), 2));
    screen->tableViewHeaderRefresh();
    transport->replyOnce("GetFavoritesList", favorites(users(200, 201)));
    screen->tableViewHeaderRefresh();
    driver.settle();
    // Moves past the 2 second delay, so the overtaken reply with u-100 has arrived when the rows
    // are checked. Only the newer first page may replace the list.
    advance(3);
    EXPECT_EQ(tokens(screen->dataSource()), std::vector<std::string>{"u-200"});
    EXPECT_EQ(screen->pageIndex(), 0);
}

TEST_F(FollowingViewControllerTest, TypingFiltersLiterallyAndTheSearchButtonAsksTheServer)
{
    firstLoad(true);
    transport->replyOnce("GetFavoritesList",
                         favorites({followedUser(1, "Ab"), followedUser(2, "ab"), followedUser(3, "a.b"), followedUser(4, "小Ab")}));
    open();
    auto& controller = *screen->searchController();
    const auto filter = [&](const std::string& text) {
        screen->shouldReloadTableForSearchString(controller, text);
        return tokens(screen->searchResultDataSource());
    };
    // The match is a case-sensitive substring: "ab" finds only u-2, while "Ab" finds u-1 and also
    // u-4, where it stands at the end. The dot is no wildcard and finds only "a.b". An empty text
    // gives no rows rather than all of them.
    EXPECT_EQ(filter("ab"), std::vector<std::string>{"u-2"});
    EXPECT_EQ(filter("Ab"), (std::vector<std::string>{"u-1", "u-4"}));
    EXPECT_EQ(filter("."), std::vector<std::string>{"u-3"});
    EXPECT_TRUE(filter("").empty());

    auto& bar = *screen->searchBar();
    // Spaces and line breaks are trimmed before the server is asked. Nothing is left of this text,
    // so no request goes out; "  x  " below is sent as "x".
    bar.setText(" \n ");
    screen->searchBarSearchButtonClicked(bar);
    EXPECT_TRUE(transport->receivedFor("SearchFavoriteUserList").empty());
    bar.setText("  x  ");
    // The braces make an array here, because its first element is an object and not a key-value
    // pair. The plain string in it is no user and is left out, so one row remains.
    transport->replyOnce("SearchFavoriteUserList", FakeTransport::json({{"code", "8000"}, {"result", {followedUser(9, "x"), "not a user"}}}));
    screen->searchBarSearchButtonClicked(bar);
    driver.settle();
    EXPECT_EQ(transport->receivedFor("SearchFavoriteUserList").back().body["keyword"], "x");
    EXPECT_EQ(tokens(screen->searchResultDataSource()), std::vector<std::string>{"u-9"});

    // A result row opens its own user's profile.
    screen->didSelectRow(*controller.searchResultsTableView(), {0, 0});
    driver.settle();
    // u-9 came from the server search and is not among the four followed users. The profile can
    // only be right if the row is looked up in the results and not in the main list at the same
    // index.
    auto profile = std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->viewControllers().back());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->userToken(), "u-9");
}

TEST_F(FollowingViewControllerTest, AnArchiveOfAnotherKindIsIgnored)
{
    // The file is valid JSON but an object where a list of rows is expected. The screen opens
    // empty and, as this is not a first load, sends no request either.
    ASSERT_TRUE(ns::Files::writeAtomically(FollowingViewController::archivePath(), R"({"not": "a list"})"));
    firstLoad(false);
    open();
    EXPECT_TRUE(screen->dataSource().empty());
    EXPECT_TRUE(transport->receivedFor("GetFavoritesList").empty());
}

} // namespace
} // namespace kvr::test
