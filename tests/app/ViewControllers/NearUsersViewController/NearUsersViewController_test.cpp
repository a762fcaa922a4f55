/*
 * Drives the near-users screen against a fake transport that answers its list requests with
 * scripted pages. A test chooses a visitor or a signed-in user, queues replies, opens the screen
 * inside a navigation controller and window, lets queued work run, then reads the rows, the
 * request bodies and the stored files. Replies have to be queued before the step that uses them,
 * because opening can already fetch. The first-load flag and the archived list outlive a screen,
 * so a second opening within a test behaves as a later visit.
 */
#include "ViewControllers/NearUsersViewController/NearUsersViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "ViewControllers/FilterViewController/FilterViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "ui/BarButtonItem.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"

#include <gmock/gmock.h>

#include <vector>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

// With a null token the user_token key is left out altogether, which makes an entry the list is
// expected to drop.
nlohmann::json nearUser(const char* token, const char* nickname)
{
    nlohmann::json made = {{"nickname", nickname}, {"gender", "0"}, {"birthday", "1998-09-02"}, {"distance", "800"}};
    if (token)
        made["user_token"] = token;
    return made;
}

// A usersPage of users; a list even of one (a braced single user would be taken for the user itself).
FakeTransport::Reply usersPage(const std::vector<nlohmann::json>& users, gcd::Seconds delay = 0)
{
    // An empty vector becomes an empty JSON array, so a page without users is still a successful
    // answer with code 8000.
    return FakeTransport::json({{"code", "8000"}, {"msg", ""}, {"result", nlohmann::json(users)}}).after(delay);
}

class NearUsersViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
    }

    void signIn() { MySelfSingleton::sharedInstance().setToken("t-user"); }
    // A visitor is a session whose token equals the guest token from the settings, not one with an
    // empty token.
    void visit() { MySelfSingleton::sharedInstance().setToken(KvrSettings::current()->guestToken); }
    void firstLoad(bool first)
    {
        // The flags are read, changed in one field and written back whole, so the other flags keep
        // their values.
        auto flags = KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings();
        flags.nearUsersFirstLoad = first;
        KvrNestCacheManager::defaultManager().archiveViewControllerFirstLoadSettings(flags);
    }

    // Replaces the screen, navigation and window of an earlier call. Queued work has not been run
    // on return, so callers run the loop themselves, or act first to catch a request in flight.
    std::shared_ptr<NearUsersViewController> open()
    {
        screen = std::make_shared<NearUsersViewController>();
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = show(navigation);
        return screen;
    }

    std::vector<std::string> nicknames() const
    {
        std::vector<std::string> names;
        // A row without a nickname yields an empty string, so it still shows up in a comparison.
        for (const auto& row : screen->dataSource())
            names.push_back(row->nickNameText.value_or(""));
        return names;
    }

    /// Taps gender option `index` of the filter screen.
    static void tapGender(FilterViewController& filter, long index)
    {
        const auto row = filter.tableView()->cellForRow({0, 0});
        ASSERT_TRUE(row);
        // Options are found by tag, kBaseTag plus their index. ASSERT_TRUE returns from this
        // helper alone; the calling test carries on.
        const auto option = row->contentView()->viewWithTag(SearchGodGenderCell::kBaseTag + index);
        ASSERT_TRUE(option);
        std::static_pointer_cast<ui::Button>(option)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    }

    std::string filterImage() const
    {
        const auto item = screen->navigationItem().rightBarButtonItem();
        // A missing button, image or name gives an empty string instead of a null dereference.
        return item && item->image() ? item->image()->name().value_or("") : "";
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<NearUsersViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

// Users are told apart by token: of the four sent, the second "a" and the one without a token are
// dropped, leaving two rows.
TEST_F(NearUsersViewControllerTest, VisitorsAlwaysFetchAndSignedInUsersSeeTheStoredList)
{
    visit();
    transport->reply("GetNearUsers",
                     usersPage({nearUser("a", "小雨"), nearUser("b", "阿杰"), nearUser("a", "又是小雨"), nearUser(nullptr, "无名")}));
    open();
    runUntilIdle();
    EXPECT_THAT(nicknames(), ElementsAre("小雨", "阿杰"));
    const auto sent = transport->receivedFor("GetNearUsers").back().body;
    EXPECT_EQ(sent["lat"], "0") << "no fix yet";
    EXPECT_EQ(sent["lng"], "0");
    EXPECT_EQ(sent["pageno"], "0");
    EXPECT_EQ(sent["pagesize"], "20");
    // Three days in seconds: 3 × 86400 = 259200.
    EXPECT_EQ(sent["sectimes"], "259200");
    EXPECT_EQ(sent["age"], "");
    EXPECT_EQ(sent["game_list"], nlohmann::json::array());
    EXPECT_EQ(filterImage(), "explor_noshaixuan");

    // The earlier reply still stands, so a fetch would show the same two names. Only the unchanged
    // request count proves that the list came from storage.
    signIn();
    firstLoad(false);
    open();
    runUntilIdle();
    EXPECT_THAT(nicknames(), ElementsAre("小雨", "阿杰")) << "the stored list, no fetch";
    EXPECT_EQ(transport->receivedFor("GetNearUsers").size(), 1u);

    // With the flag set again a signed-in user fetches once more, now with a known location, and
    // the empty answer replaces the two stored rows.
    firstLoad(true);
    AppDelegate::shared().setLocationCoordinate2D({31.2304, 121.4737});
    transport->reply("GetNearUsers", usersPage({}));
    open();
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("GetNearUsers").back().body["lat"], "31.2304");
    EXPECT_TRUE(nicknames().empty());
    const auto placeholder = std::dynamic_pointer_cast<ui::ImageView>(screen->tableView()->backgroundView());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->image()->name(), "fujinderen");
    // An empty first page shows the placeholder image alone; the end note belongs to an empty
    // later page.
    EXPECT_TRUE(screen->remindNoMoreView()->isHidden());
    // The fetch clears the flag, so the next opening reads the archive, which is then overwritten
    // with a JSON object.
    EXPECT_FALSE(KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings().nearUsersFirstLoad);

    ns::Files::writeAtomically(NearUsersViewController::archivePath(), R"({"not": "a list"})");
    open();
    runUntilIdle();
    EXPECT_TRUE(nicknames().empty()) << "an archive that is not a list is ignored";
}

// Opening takes the first reply and the five pulls take the others in order. The second page
// repeats "b", so it adds only "c".
TEST_F(NearUsersViewControllerTest, NextPagesMergeAndAskAgainAfterAnEmptyOrFailedPage)
{
    visit();
    transport->replyOnce("GetNearUsers", usersPage({nearUser("a", "小雨"), nearUser("b", "阿杰")}));
    transport->replyOnce("GetNearUsers", usersPage({nearUser("b", "阿杰"), nearUser("c", "糖糖")}));
    transport->replyOnce("GetNearUsers", usersPage({}));
    transport->replyOnce("GetNearUsers", FakeTransport::failure());
    transport->replyOnce("GetNearUsers", FakeTransport::json({{"code", "8020"}, {"msg", "稍后再试"}}));
    transport->replyOnce("GetNearUsers", usersPage({nearUser("d", "老K")}));
    open();
    runUntilIdle();
    for (int pull = 0; pull < 5; ++pull) {
        screen->tableViewFooterRefresh();
        runUntilIdle();
        // Pulls count from 0, so pull 1 receives the third reply, the empty page.
        if (pull == 1)
            EXPECT_FALSE(screen->remindNoMoreView()->isHidden()) << "an empty usersPage shows the end note";
    }
    EXPECT_THAT(nicknames(), ElementsAre("小雨", "阿杰", "糖糖", "老K"));
    std::vector<std::string> pages;
    for (const auto& sent : transport->receivedFor("GetNearUsers"))
        pages.push_back(sent.body["pageno"]);
    // The page number moves on only after a page with users. The empty page, the transport failure
    // and code 8020 each leave page 2 to be asked for again, until "d" arrives.
    EXPECT_THAT(pages, ElementsAre("0", "1", "2", "2", "2", "2"));
    EXPECT_EQ(screen->pageIndex(), 2);
    EXPECT_TRUE(screen->remindNoMoreView()->isHidden());
    // The archive holds the merged list of four, not just the last page received.
    const auto archived = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<NearUsersViewController::Row>>(
        NearUsersViewController::archivePath());
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->size(), 4u);
}

TEST_F(NearUsersViewControllerTest, TheStoredListGoesOnAfterItsWholePages)
{
    signIn();
    firstLoad(true);
    std::vector<std::string> tokens(static_cast<std::size_t>(NearUsersViewController::kPageSize));
    std::vector<nlohmann::json> wholePage;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        // Distinct tokens keep rows with the same nickname from being merged into one.
        tokens[index] = "u" + std::to_string(index);
        wholePage.push_back(nearUser(tokens[index].c_str(), "友"));
    }
    transport->replyOnce("GetNearUsers", usersPage(wholePage));
    open();
    runUntilIdle();

    // This screen makes no request on opening, so the page number 1 has to follow from the one
    // whole page in storage.
    firstLoad(false);
    open();
    runUntilIdle();
    transport->replyOnce("GetNearUsers", usersPage({nearUser("next", "新")}));
    screen->tableViewFooterRefresh();
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("GetNearUsers").back().body["pageno"], "1");
    EXPECT_EQ(screen->dataSource().size(), tokens.size() + 1);
}

TEST_F(NearUsersViewControllerTest, AnswersToAReplacedRefreshAreDropped)
{
    visit();
    // Both requests are in flight together. The refresh answers after 1 second and the opening
    // request after 3, so the older answer arrives last and must not replace "y". Advancing 5
    // seconds covers both.
    transport->replyOnce("GetNearUsers", usersPage({nearUser("x", "旧的")}, 3));
    transport->replyOnce("GetNearUsers", usersPage({nearUser("y", "新的")}, 1));
    open();
    screen->tableViewHeaderRefresh();
    advance(5);
    EXPECT_THAT(nicknames(), ElementsAre("新的"));
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
}

TEST_F(NearUsersViewControllerTest, TheFilterTurnsTheButtonAndRefreshesAndAVisitorsFilterGoesWithTheScreen)
{
    visit();
    transport->reply("GetNearUsers", usersPage({nearUser("a", "小雨")}));
    open();
    runUntilIdle();
    screen->filterButtonAction();
    runUntilIdle();
    auto filter = std::dynamic_pointer_cast<FilterViewController>(navigation->topViewController());
    ASSERT_TRUE(filter);
    const auto& sections = filter->dataSource();
    // Option 0 stands for all genders with an empty value, so tapping option 1 sends gender "0".
    EXPECT_EQ(sections[0].contentValue, (std::vector<std::string>{"", "0", "1"}));
    EXPECT_EQ(sections[1].selectedIndex, std::vector<int64_t>{0});
    tapGender(*filter, 1); // female
    filter->confirm();
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(filterImage(), "explor_shaixuan");
    EXPECT_EQ(transport->receivedFor("GetNearUsers").back().body["gender"], "0");
    EXPECT_TRUE(KvrNestCacheManager::defaultManager().getNearUsersSetting().isFiltered);

    // The filter screen is opened afresh, and going back to all genders restores the unfiltered
    // icon.
    screen->filterButtonAction();
    runUntilIdle();
    filter = std::dynamic_pointer_cast<FilterViewController>(navigation->topViewController());
    tapGender(*filter, 0);
    filter->confirm();
    runUntilIdle();
    EXPECT_EQ(filterImage(), "explor_noshaixuan") << "all genders, three days";

    const auto settingFile = ns::DataRoot::documents() / ".nearUserSettingArchiver";
    // The file must exist at this point, or its absence at the end would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(settingFile));
    // The window, the navigation controller and the fixture each keep the screen alive. All three
    // have to let go before its end can remove the visitor's setting file.
    window->setRootViewController(std::make_shared<ui::ViewController>());
    screen.reset();
    navigation.reset();
    runUntilIdle();
    EXPECT_FALSE(std::filesystem::exists(settingFile));
}

TEST_F(NearUsersViewControllerTest, ARowOpensTheUsersProfile)
{
    signIn();
    firstLoad(true);
    transport->reply("GetNearUsers", usersPage({nearUser("a", "小雨")}));
    // Queued before the tap, so the profile screen finds an answer if it asks while opening.
    transport->reply("GetUserProfile", FakeTransport::json({{"code", "8000"}, {"result", {{"token", "a"}, {"nickname", "小雨"}}}}));
    open();
    runUntilIdle();
    screen->didSelectRow(*screen->tableView(), {0, 0});
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->topViewController()));
}

} // namespace
} // namespace kvr::test
