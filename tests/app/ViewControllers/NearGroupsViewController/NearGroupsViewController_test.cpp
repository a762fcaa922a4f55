// The nearby groups on the fake transport and the virtual clock: sections by place over pages, the
// paged loads with their failures, what each visit shows and fetches, the tag filter and creating.
#include "ViewControllers/NearGroupsViewController/NearGroupsViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "ViewControllers/CreateGroupStepOneViewController/CreateGroupStepOneViewController.h"
#include "ViewControllers/FilterViewController/FilterViewController.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "Views/NearGroupsTableViewCell/NearGroupsTableViewCell.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"
#include "support/JsonKeys.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

// Every value goes out as text, numbers included. A null place leaves `poi_name` out of the object
// altogether, which is how the tests make a group without a place.
nlohmann::json nearGroup(int id, const char* place, const char* tag = "台球", int distance = 850)
{
    nlohmann::json group = {{"id", std::to_string(id)}, {"name", "群" + std::to_string(id)}, {"tag", tag},
                            {"distance", std::to_string(distance)}, {"member_count", "12"}, {"max_member_count", "200"},
                            {"group_desc", "简介" + std::to_string(id)}, {"image", "https://img.test/g.jpg"}};
    if (place)
        group["poi_name"] = place;
    return group;
}

// The delay runs on the virtual clock, so a page with a delay stays in flight until the test calls
// `advance`.
FakeTransport::Reply groupsPage(const std::vector<nlohmann::json>& groups, gcd::Seconds delay = 0)
{
    return FakeTransport::envelope(nlohmann::json(groups)).after(delay);
}

/// "place:id,id" per section.
std::vector<std::string> sectionsOf(const NearGroupsViewController& screen)
{
    // The place is read from a section's first row, so the text shows where rows were put but does
    // not prove that the others carry the same place. A section must hold at least one row, since
    // `front()` on an empty one is undefined.
    std::vector<std::string> shown;
    for (const auto& section : screen.superDataSource()) {
        std::string text = section.front()->positionNameText + ":";
        for (const auto& row : section)
            text += row->group->id.value_or("") + (row == section.back() ? "" : ",");
        shown.push_back(text);
    }
    return shown;
}

// Starts each test signed in with the first-load flag set, so that a plain `open()` fetches page
// 0. A reply must be queued before the `open()` or `loadMore()` that uses it, because both run the
// request to its end before they return. The transport and the stored files outlive a screen, so
// calling `open()` again within a test acts as a later visit.
class NearGroupsViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        signIn();
        firstLoad(true);
    }
    void TearDown() override
    {
        // The screen is also held by the navigation controller, and that by the window, so all
        // three have to go before the screen is destroyed. This happens ahead of the base teardown
        // because a screen's end can still touch stored files, as the visitor's filter test shows.
        screen.reset();
        navigation.reset();
        window.reset();
        KvrNestCacheManager::resetDefaultManager();
        AppTest::TearDown();
    }

    static void signIn() { MySelfSingleton::sharedInstance().setToken(kSignedInUserToken); }
    static void visit() { MySelfSingleton::touristLogin(); }
    // Reads the stored flags, changes one and writes them all back, so the first-load flags of
    // other screens keep their values.
    static void firstLoad(bool first)
    {
        auto flags = KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings();
        flags.nearGroupsFirstLoad = first;
        KvrNestCacheManager::defaultManager().archiveViewControllerFirstLoadSettings(flags);
    }
    static void tagList(std::vector<std::string> tags)
    {
        TagListCache cache;
        cache.tagList = std::move(tags);
        KvrNestCacheManager::defaultManager().archiveTagListCache(cache);
    }

    // Replaces the screen, navigation controller and window of an earlier visit. Whether the new
    // screen fetches depends on the user and on the first-load flag, which is off after a visit,
    // so a test that wants another fetch as a signed-in user calls `firstLoad(true)` again.
    NearGroupsViewController& open()
    {
        screen = std::make_shared<NearGroupsViewController>();
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = show(navigation);
        runUntilIdle();
        return *screen;
    }

    // Goes through the table's footer rather than calling the screen, so the wiring between the
    // two is tested as well. Running until idle does not move the clock past a delayed reply.
    void loadMore()
    {
        screen->tableView()->refreshFooter()->beginRefreshing();
        runUntilIdle();
    }

    // The list grows over the whole test, across screens too. `back()` is therefore the latest
    // request, and a test that counts has to compare with the size it saw before.
    std::vector<nlohmann::json> sentBodies() const
    {
        std::vector<nlohmann::json> bodies;
        for (const auto& received : transport->receivedFor("GetNearGroupList"))
            bodies.push_back(received.body);
        return bodies;
    }

    std::string filterImage() const { return screen->filterButton()->image(ui::ControlState::Normal)->name().value_or(""); }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<NearGroupsViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(NearGroupsViewControllerTest, PagesFillSectionsByPlaceAndAPlaceGoesOnOverThePageBoundary)
{
    // The place at index 0 is also at index 2, so the even ids share one section of ten while ids
    // 1, 5, 9 and 3, 7, 11 start sections of five. Sections come in the order in which their
    // places first appear, although the rows of a place are not adjacent in the page.
    std::vector<nlohmann::json> first;
    const char* places[] = {"人民广场", "静安寺", "人民广场", "徐家汇"};
    for (int id = 0; id < 20; ++id)
        first.push_back(nearGroup(id, places[id % 4], "台球", 100 * id));
    transport->replyOnce("GetNearGroupList", groupsPage(first));
    open();
    EXPECT_THAT(sectionsOf(*screen), ElementsAre("人民广场:0,2,4,6,8,10,12,14,16,18", "静安寺:1,5,9,13,17", "徐家汇:3,7,11,15,19"));
    EXPECT_THAT(screen->poiDataSource(), ElementsAre("人民广场", "静安寺", "徐家汇"));

    const auto header = screen->viewForHeader(*screen->tableView(), 0);
    ASSERT_TRUE(header);
    EXPECT_EQ(screen->heightForHeader(*screen->tableView(), 0), 30);
    const auto labels = header->subviews();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(std::static_pointer_cast<ui::Label>(labels[0])->text(), "人民广场(10)");
    // The section's last row is id 18 with a distance of 100 * 18 = 1800, shown as 1.8km.
    EXPECT_EQ(std::static_pointer_cast<ui::Label>(labels[1])->text(), "1.8km") << "the distance of the section's last row";

    // The index path is section first, then row: {1, 0} is the first row of the second section, id
    // 1.
    const auto cell = std::dynamic_pointer_cast<NearGroupsTableViewCell>(screen->cellForRow(*screen->tableView(), {1, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->groupPositionNameLabel()->text(), "简介1");
    EXPECT_EQ(cell->groupTagLabel()->text(), " 台球 ");
    EXPECT_EQ(cell->groupMemberInfoLabel()->text(), "12/200");
    EXPECT_EQ(cell->groupDistanceLabel()->text(), "");

    // Group 23 comes after two groups of other places and must still join the section that group
    // 20 continued, so a place is looked up among the existing sections and not just compared with
    // the row before.
    transport->replyOnce("GetNearGroupList", groupsPage({nearGroup(20, "徐家汇"), nearGroup(21, "陆家嘴"), nearGroup(22, nullptr),
                                                         nearGroup(23, "徐家汇")}));
    loadMore();
    // Page numbers start at 0, so the second page is "1".
    EXPECT_EQ(sentBodies().back()["pageno"], "1");
    EXPECT_THAT(sectionsOf(*screen), ElementsAre("人民广场:0,2,4,6,8,10,12,14,16,18", "静安寺:1,5,9,13,17",
                                                 "徐家汇:3,7,11,15,19,20,23", "陆家嘴:21", ":22"))
        << "the page's first place goes on in the last section; a group without a place gets a section of its own";
    // The section without a place has neither header height nor header view; the two must agree.
    EXPECT_EQ(screen->heightForHeader(*screen->tableView(), 4), 0);
    EXPECT_FALSE(screen->viewForHeader(*screen->tableView(), 4));

    // The file must hold the list as merged over both pages, not just the last page: the third
    // section has its 5 rows from the first page plus 20 and 23, which makes 7.
    const auto kept = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<NearGroupsViewController::Section>>(
        NearGroupsViewController::archivePath());
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 5u);
    EXPECT_EQ(kept->at(2).size(), 7u);
    EXPECT_EQ(kept->at(2).back()->group->id, "23");
}

TEST_F(NearGroupsViewControllerTest, ARequestSendsThePositionAsShortestDecimals)
{
    struct Case {
        svc::map::Coordinate position;
        const char* lat;
        const char* lng;
    };
    // The second position covers a negative fraction and a whole number: 0 must go out as "0",
    // with no decimal point or padding zeros.
    for (const auto& [position, lat, lng] : {Case{{31.2304, 121.4737}, "31.2304", "121.4737"}, Case{{-0.5, 0}, "-0.5", "0"}}) {
        AppDelegate::shared().setLocationCoordinate2D(position);
        transport->reply("GetNearGroupList", groupsPage({}));
        // The visit before turned the flag off, and without it a signed-in user's screen would
        // send nothing, leaving `back()` on the earlier position's request.
        firstLoad(true);
        open();
        const auto body = sentBodies().back();
        EXPECT_EQ(body["lat"], lat);
        EXPECT_EQ(body["lng"], lng);
        // The comparison is on the exact set of keys, so a parameter that is added or dropped
        // fails here even if its value is checked nowhere.
        EXPECT_EQ(keysOf(body), (std::set<std::string>{"token", "lat", "lng", "pageno", "pagesize", "member_count", "game_id", "tags",
                                                       "v_num"}));
        EXPECT_EQ(body["pageno"], "0");
        EXPECT_EQ(body["pagesize"], "20");
        EXPECT_EQ(body["member_count"], "1-200");
        EXPECT_EQ(body["game_id"], nlohmann::json::array());
        EXPECT_EQ(body["tags"], nlohmann::json::array({""}));
    }
}

TEST_F(NearGroupsViewControllerTest, FailedAndEmptyPagesKeepTheRowsAndAskTheSamePageAgain)
{
    transport->replyOnce("GetNearGroupList", groupsPage({nearGroup(1, "人民广场"), nearGroup(2, "静安寺")}));
    open();
    ASSERT_THAT(sectionsOf(*screen), ElementsAre("人民广场:1", "静安寺:2"));

    transport->replyOnce("GetNearGroupList", FakeTransport::failure());
    screen->tableViewHeaderRefresh();
    runUntilIdle();
    EXPECT_THAT(sectionsOf(*screen), ElementsAre("人民广场:1", "静安寺:2")) << "a failed refresh keeps the rows";
    // Asks the table itself, since its section count could differ from the data source if a failed
    // refresh changed one without the other.
    EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());

    // Here the transport succeeds but the envelope carries an error code; its message is what the
    // user sees. The page number must not move on, which the next request shows.
    transport->replyOnce("GetNearGroupList", FakeTransport::envelope("", "8020", "稍后再试"));
    loadMore();
    EXPECT_THAT(hudTexts(*screen->view()), ElementsAre("稍后再试"));
    EXPECT_FALSE(screen->tableView()->refreshFooter()->isRefreshing());
    advance(1);

    transport->replyOnce("GetNearGroupList", groupsPage({}));
    loadMore();
    EXPECT_EQ(sentBodies().back()["pageno"], "1") << "the refused page is asked again";
    EXPECT_FALSE(screen->remindNoMoreView()->isHidden()) << "the list's end";

    transport->replyOnce("GetNearGroupList", groupsPage({nearGroup(3, "静安寺")}));
    loadMore();
    EXPECT_EQ(sentBodies().back()["pageno"], "1") << "an empty page is asked again";
    // A page with rows takes the end-of-list reminder away again, so reaching an empty page does
    // not stop later loads.
    EXPECT_TRUE(screen->remindNoMoreView()->isHidden());
    EXPECT_THAT(sectionsOf(*screen), ElementsAre("人民广场:1", "静安寺:2,3"));

    // A further page overtaken by a refresh only ends its footer.
    transport->replyOnce("GetNearGroupList", groupsPage({nearGroup(9, "陆家嘴")}, 2));
    // Replies are handed out in the order of the requests: the footer's load takes the one delayed
    // by 2 seconds, the refresh this immediate one.
    transport->replyOnce("GetNearGroupList", groupsPage({nearGroup(4, "徐家汇")}));
    loadMore();
    screen->tableViewHeaderRefresh();
    // The older page arrives only now, after the refresh has replaced the list. Group 9 must be
    // dropped and the page index must stay at 0, or the next load would skip page 1.
    advance(2);
    runUntilIdle();
    EXPECT_THAT(sectionsOf(*screen), ElementsAre("徐家汇:4"));
    EXPECT_FALSE(screen->tableView()->refreshFooter()->isRefreshing());
    EXPECT_EQ(screen->pageIndex(), 0);
}

TEST_F(NearGroupsViewControllerTest, EachVisitShowsTheKeptListOrFetchesAsTheUserAndTheFlagSay)
{
    // This first visit exists to write the kept file that the cases below put back.
    transport->replyOnce("GetNearGroupList", groupsPage({nearGroup(1, "人民广场")}));
    open();
    ASSERT_TRUE(std::filesystem::exists(NearGroupsViewController::archivePath()));

    // `flag` is the first-load flag before the visit, `keptFile` whether a kept list is on disk;
    // `showsKept` and `fetches` are what the visit must do. For a signed-in user the flag alone
    // decides the fetch, even with nothing kept. A visitor fetches with the flag off and does not
    // see the kept list.
    struct Case {
        const char* name;
        bool guest;
        bool flag;
        bool keptFile;
        bool showsKept;
        bool fetches;
    };
    const Case cases[] = {
        {"signed in, first visit", false, true, true, true, true},
        {"signed in, later visit", false, false, true, true, false},
        {"signed in, nothing kept", false, false, false, false, false},
        {"visitor", true, false, true, false, true},
    };
    // Read once before the loop, because a case removes the file and a later one needs it again.
    const auto kept = ns::Files::read(NearGroupsViewController::archivePath());
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        each.guest ? visit() : signIn();
        firstLoad(each.flag);
        if (each.keptFile)
            ns::Files::writeAtomically(NearGroupsViewController::archivePath(), *kept);
        else
            std::filesystem::remove(NearGroupsViewController::archivePath());
        // The fetch fails, so what shows is what was kept.
        transport->reply("GetNearGroupList", FakeTransport::failure());
        const auto sentBefore = sentBodies().size();
        open();
        EXPECT_EQ(sectionsOf(*screen).size(), each.showsKept ? 1u : 0u);
        EXPECT_EQ(sentBodies().size() - sentBefore, each.fetches ? 1u : 0u);
        EXPECT_FALSE(KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings().nearGroupsFirstLoad);
        if (!each.showsKept) {
            // An empty list shows its placeholder as the table's background view, so it must be
            // there whether the visit fetched or not.
            const auto placeholder = std::dynamic_pointer_cast<ui::ImageView>(screen->tableView()->backgroundView());
            ASSERT_TRUE(placeholder);
            EXPECT_EQ(placeholder->image()->name(), "fujinqunzu");
        }
    }

    signIn();
    firstLoad(false);
    // The outer array is never closed, so the text is not valid JSON. With the flag off no fetch
    // is made that could fill the list and hide a failed read.
    ns::Files::writeAtomically(NearGroupsViewController::archivePath(), R"([[{"group": 7}], "broken")");
    open();
    EXPECT_TRUE(sectionsOf(*screen).empty()) << "a kept list that cannot be read shows nothing";
}

TEST_F(NearGroupsViewControllerTest, TheKeptListGoesOnAfterItsWholePagesWithoutRepeatingAGroup)
{
    std::vector<nlohmann::json> wholePage;
    for (int id = 1; id <= 20; ++id)
        wholePage.push_back(nearGroup(id, "人民广场"));
    transport->replyOnce("GetNearGroupList", groupsPage(wholePage));
    open();
    // Two groups are less than a page of 20, so the list kept on disk ends inside page 1.
    transport->replyOnce("GetNearGroupList", groupsPage({nearGroup(21, "人民广场"), nearGroup(22, "静安寺")}));
    loadMore();

    // A later visit shows the 22 kept groups: the next page is the one kept in part.
    firstLoad(false);
    open();
    // With 22 kept groups and 20 to a page, 22 / 20 gives one whole page, so page 1 is asked
    // again. Groups 21 and 22 are already in the list and must be skipped; only 23 is added.
    transport->replyOnce("GetNearGroupList", groupsPage({nearGroup(21, "人民广场"), nearGroup(22, "静安寺"), nearGroup(23, "静安寺")}));
    loadMore();
    EXPECT_EQ(sentBodies().back()["pageno"], "1");
    std::string ids;
    for (int id = 1; id <= 21; ++id)
        ids += std::to_string(id) + (id < 21 ? "," : "");
    EXPECT_THAT(sectionsOf(*screen), ElementsAre("人民广场:" + ids, "静安寺:22,23"));
    // Page 1 has now been taken in, so loading goes on with page 2, though page 1 brought only
    // three groups.
    transport->replyOnce("GetNearGroupList", groupsPage({nearGroup(24, "静安寺")}));
    loadMore();
    EXPECT_EQ(sentBodies().back()["pageno"], "2");
}

TEST_F(NearGroupsViewControllerTest, AVisitorsFilterLastsOnlyWhileTheScreenLives)
{
    const auto filterFile = ns::DataRoot::documents() / ".groupFilterSettingsArchiver";
    transport->reply("GetNearGroupList", groupsPage({}));
    for (const bool guest : {false, true}) {
        guest ? visit() : signIn();
        KvrNestCacheManager::defaultManager().archiveGroupFilterSettings({{1}, {"台球"}, true, {}});
        open();
        // Swapping the window's root and dropping both pointers releases the last references, so
        // the screen is really destroyed. Its end removes a visitor's filter file and leaves a
        // signed-in user's alone.
        window->setRootViewController(std::make_shared<ui::ViewController>());
        screen.reset();
        navigation.reset();
        runUntilIdle();
        EXPECT_EQ(std::filesystem::exists(filterFile), !guest);
    }
}

TEST_F(NearGroupsViewControllerTest, TheTagsSentAreTheStoredOnesTheTagListStillOffers)
{
    // `stored` is the saved filter, `tagsNow` the tag list on offer, `sent` the tags expected in
    // the request. The second case fixes the order: tags go out as they were stored, not as the
    // list has them. In the last case no stored tag is left, so request and icon are the same as
    // without a filter.
    struct Case {
        std::vector<std::string> stored;
        std::vector<std::string> tagsNow;
        nlohmann::json sent;
        const char* icon;
    };
    const Case cases[] = {
        {{}, {"台球"}, {""}, "explor_noshaixuan"},
        {{"桌游", "台球"}, {"台球", "桌游", "篮球"}, {"桌游", "台球"}, "explor_shaixuan"},
        {{"旧标签", "篮球"}, {"台球", "篮球"}, {"篮球"}, "explor_shaixuan"},
        {{"旧标签"}, {"台球"}, {""}, "explor_noshaixuan"},
    };
    transport->reply("GetNearGroupList", groupsPage({}));
    for (const auto& each : cases) {
        tagList(each.tagsNow);
        // The file has to be removed, since one written by an earlier case or visit would
        // otherwise count as the stored filter.
        if (each.stored.empty())
            std::filesystem::remove(ns::DataRoot::documents() / ".groupFilterSettingsArchiver");
        else
            KvrNestCacheManager::defaultManager().archiveGroupFilterSettings({{1}, each.stored, true, {}});
        firstLoad(true);
        open();
        EXPECT_EQ(sentBodies().back()["tags"], each.sent);
        EXPECT_EQ(filterImage(), each.icon);
    }

    screen->filterButtonAction();
    const auto filter = std::dynamic_pointer_cast<FilterViewController>(navigation->topViewController());
    ASSERT_TRUE(filter);
    // Calls the filter screen's callback directly, as if the user had confirmed. The tag list left
    // by the last case offers this tag, so it survives the check, and the list is fetched anew
    // from page 0 with the new icon.
    filter->done()(GroupFilterSetting{{1}, {"台球"}, true, {}});
    runUntilIdle();
    EXPECT_EQ(sentBodies().back()["tags"], nlohmann::json::array({"台球"}));
    EXPECT_EQ(sentBodies().back()["pageno"], "0");
    EXPECT_EQ(filterImage(), "explor_shaixuan");
}

TEST_F(NearGroupsViewControllerTest, ARowOpensItsGroupAndCreatingNeedsASignInAndAGpsCity)
{
    transport->reply("GetNearGroupList", groupsPage({nearGroup(5, "人民广场")}));
    // The detail screen's own request fails, so the id checked below can only come from the row
    // that was handed over.
    transport->reply("GetGroupDetail", FakeTransport::failure());
    open();
    screen->didSelectRow(*screen->tableView(), {0, 0});
    const auto detail = std::dynamic_pointer_cast<GroupDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->group()->id, "5");
    EXPECT_TRUE(detail->done);
    // Popped without animation so that the list is on top again; the checks below tell by the top
    // controller whether creating pushed a screen.
    navigation->popToRootViewController(false);
    runUntilIdle();

    AppDelegate::shared().setGpsCity("");
    // The user is signed in here, so the city is the only thing that stops the creation: a message
    // appears and nothing is pushed.
    screen->createGroupButtonAction();
    EXPECT_THAT(hudTexts(*screen->view()), ElementsAre("请开启定位服务来创建群组哦"));
    advance(1);
    EXPECT_EQ(navigation->topViewController(), screen);

    AppDelegate::shared().setGpsCity("上海市");
    // Now the city is there and the sign-in is missing, so each condition is tested by itself
    // before both are met.
    visit();
    screen->createGroupButtonAction();
    EXPECT_EQ(navigation->topViewController(), screen) << "a visitor is sent to the login";

    signIn();
    screen->createGroupButtonAction();
    EXPECT_TRUE(std::dynamic_pointer_cast<CreateGroupStepOneViewController>(navigation->topViewController()));
}

} // namespace
} // namespace kvr::test
