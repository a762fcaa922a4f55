// The user's own groups: the kept list shown first, the first visit's reload, the remembered
// offset of later ones, the refusals, and the team-activity section.
#include "app/ViewControllers/Groups/GroupListsFixture.h"

#include "Models/KvrModelMapper.h"
#include "ViewControllers/ContactGroupViewController/ContactGroupTableViewCell.h"
#include "ViewControllers/ContactGroupViewController/ContactGroupViewController.h"

#include "foundation/KeyedArchiver.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Checks the list of the user's own groups against state that outlives a screen: the archived
// rows, the first-visit flag and the application settings. SetUp lowers the flag, so opening the
// screen asks the server for nothing until a test raises it or calls the header refresh itself.
// open() puts a new instance in `screen`, so a test pops the old one and opens another to see what
// was carried over.
class ContactGroupViewControllerTest : public GroupListsTest {
protected:
    void SetUp() override
    {
        GroupListsTest::SetUp();
        transport->reply("GetGroupDetail", FakeTransport::failure());
        setGroupsFirstLoad(false);
    }
    // Reads the stored flags, changes one and writes them all back, so the flags of other screens
    // keep their values.
    static void setGroupsFirstLoad(bool first)
    {
        auto& cache = KvrNestCacheManager::defaultManager();
        auto flags = cache.getViewControllerFirstLoadSettings();
        flags.contactGroupFirstLoad = first;
        cache.archiveViewControllerFirstLoadSettings(flags);
    }
    // The setting is a string, "0" or "1", and the screen must be opened after this call to be
    // sure of seeing it.
    static void showTeamActivities(const char* flag)
    {
        auto& cache = KvrNestCacheManager::defaultManager();
        auto settings = cache.getApplicationSettings();
        settings.is_view_createteam = flag;
        cache.archiveApplicationSettings(settings);
    }
    // Ids count from 300 and names from 0, so no two rows are alike: manyGroups(3) gives 300 群0,
    // 301 群1 and 302 群2.
    static std::vector<nlohmann::json> manyGroups(int count)
    {
        std::vector<nlohmann::json> list;
        for (int i = 0; i < count; ++i)
            list.push_back(listedGroup(std::to_string(300 + i), "群" + std::to_string(i)));
        return list;
    }
    std::shared_ptr<ContactGroupViewController> open() { return screen = push(std::make_shared<ContactGroupViewController>()); }
    std::vector<std::string> shownNames() const
    {
        std::vector<std::string> names;
        for (const auto& row : screen->dataSource())
            names.push_back(row->nameText);
        return names;
    }

    std::shared_ptr<ContactGroupViewController> screen;
};

TEST_F(ContactGroupViewControllerTest, TheFirstVisitShowsTheKeptListThenReplacesAndKeepsTheLoadedOne)
{
    transport->reply("GetUserGroup", groups({listedGroup("301", "周末台球")}));
    open();
    popTop();
    EXPECT_TRUE(transport->receivedFor("GetUserGroup").empty()) << "not a first visit";

    setGroupsFirstLoad(true);
    // The reply is held back for a second so that the kept list can be seen while the load is
    // still running; advance(2) below goes past it.
    transport->reply("GetUserGroup", groups({listedGroup("302", "夜场台球"), listedGroup("303", "桌游")}).after(1));
    // The file is written by hand as view models, the form the screen keeps. It holds only group
    // 301 while the server lists 302 and 303, so the names tell which source is on show.
    ns::KeyedArchiver::archiveRootObject(std::vector{std::make_shared<NearGroupsListViewModel>(KvrModelMapper::modelFromJson<Group>(listedGroup("301", "周末台球")))},
                                         ContactGroupViewController::groupsArchivePath());
    open();
    EXPECT_EQ(shownNames(), std::vector<std::string>{"周末台球"});
    EXPECT_TRUE(screen->tableView()->refreshHeader()->isRefreshing());
    advance(2);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"夜场台球", "桌游"}));
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
    // The finished load lowers the stored flag, which makes the next visit a later one.
    EXPECT_FALSE(KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings().contactGroupFirstLoad);
    const auto sent = transport->receivedFor("GetUserGroup").back();
    EXPECT_EQ(sent.body["token"], kViewer);
    EXPECT_EQ(sent.body["pagesize"], "100");
    const auto cell = std::dynamic_pointer_cast<ContactGroupTableViewCell>(screen->tableView()->cellForRow({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "NearGroupsCellId");
    EXPECT_EQ(cell->groupNameLabel()->text(), "桌游");
    EXPECT_EQ(screen->tableView()->rectForRow({0, 1}).height(), 70);
    EXPECT_EQ(screen->tableView()->rectForHeaderInSection(0).height(), 0);

    popTop();
    // With the flag down this visit sends no request of its own, so both rows must come from the
    // archive that the load wrote.
    open();
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"夜场台球", "桌游"})) << "kept";
}

TEST_F(ContactGroupViewControllerTest, ALaterVisitComesBackAtTheOffsetItWasLeftAtWithinTheList)
{
    ns::KeyedArchiver::archiveRootObject(std::vector<std::shared_ptr<NearGroupsListViewModel>>{}, ContactGroupViewController::groupsArchivePath());
    transport->reply("GetUserGroup", groups(manyGroups(30)));
    // The flag is down, so the list has to be loaded by calling the refresh directly.
    open()->tableViewHeaderRefresh();
    driver.settle();
    // Thirty rows of 70 make 2100 of content, so 500 is a valid offset to come back to.
    screen->tableView()->setContentOffset({0, 500});
    popTop();
    open();
    EXPECT_EQ(screen->tableView()->contentOffset().y, 500);

    // Three rows of 70 are only 210 high, so an offset of 500 can't be kept and the list must open
    // at its top.
    transport->reply("GetUserGroup", groups(manyGroups(3)));
    screen->tableViewHeaderRefresh();
    driver.settle();
    popTop();
    open();
    EXPECT_EQ(screen->tableView()->contentOffset(), screen->tableView()->minimumContentOffset()) << "a shorter list: clamped";
}

TEST_F(ContactGroupViewControllerTest, RefusalsAndMalformedRepliesKeepTheRows)
{
    transport->reply("GetUserGroup", groups({listedGroup("301", "周末台球")}));
    open()->tableViewHeaderRefresh();
    driver.settle();
    // Each reply is paired with the messages it may show. A refusal shows its own text, while a
    // failed request and a success carrying a string in place of the list show none.
    const std::pair<FakeTransport::Reply, std::vector<std::string>> cases[] = {
        {refused("请稍后"), {"请稍后"}}, {FakeTransport::failure(), {}}, {succeeded("oops"), {}}};
    for (const auto& [reply, huds] : cases) {
        transport->replyOnce("GetUserGroup", reply);
        screen->tableView()->refreshHeader()->beginRefreshing();
        driver.settle();
        EXPECT_EQ(hudTexts(*screen->view()), huds);
        EXPECT_EQ(shownNames(), std::vector<std::string>{"周末台球"});
        EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
        // Time moves on so that a message from this round is not counted among those of the next.
        advance(2);
    }
}

TEST_F(ContactGroupViewControllerTest, TeamActivitiesAddASectionWhoseHeadersShowOnlyWithRows)
{
    transport->reply("GetUserGroup", groups({listedGroup("301", "周末台球")}));
    struct Case {
        const char* flag;
        bool withFile;
        long sections;
        double headerHeight;
    };
    // The flag alone decides the number of sections: "0" gives one even with a file, "1" gives
    // two. The headers need rows as well, so they are 20 high only in the last case and 0 in the
    // others.
    for (const auto& [flag, withFile, sections, headerHeight] :
         {Case{"0", true, 1, 0}, Case{"1", false, 2, 0}, Case{"1", true, 2, 20}}) {
        showTeamActivities(flag);
        // The file is put in place or removed in every round, because one written by an earlier
        // round would still be there when the next screen opens.
        if (withFile)
            ns::KeyedArchiver::archiveRootObject(nlohmann::json::array({{{"id", "1"}}}), ContactGroupViewController::teamActivityArchivePath());
        else
            std::filesystem::remove(ContactGroupViewController::teamActivityArchivePath());
        open()->tableViewHeaderRefresh();
        driver.settle();
        auto& table = *screen->tableView();
        EXPECT_EQ(table.numberOfSections(), sections) << flag << withFile;
        EXPECT_EQ(table.rectForHeaderInSection(0).height(), headerHeight) << flag << withFile;
        if (headerHeight > 0) {
            EXPECT_TRUE(driver.findText("我的群"));
            EXPECT_TRUE(driver.findText("一键组队"));
            // Section 1 holds the team activities. The tap must leave this screen on top, unlike a
            // tap on a group in section 0.
            driver.selectRow(table, {1, 0});
            EXPECT_EQ(navigation->topViewController(), screen) << "a team-activity row does nothing";
        }
        popTop();
    }
}

TEST_F(ContactGroupViewControllerTest, AGroupOpensItsPage)
{
    transport->reply("GetUserGroup", groups({listedGroup("301", "周末台球")}));
    open()->tableViewHeaderRefresh();
    driver.settle();
    EXPECT_EQ(groupPageOpenedFrom(*screen->tableView()), "301");
}

} // namespace
} // namespace kvr::test
