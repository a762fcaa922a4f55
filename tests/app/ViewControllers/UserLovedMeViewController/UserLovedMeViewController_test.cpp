// The loved-me list: its pages, the header row, taps, and what a refused or failed page leaves.
#include "ViewControllers/UserLovedMeViewController/UserLovedMeViewController.h"

#include "MySelfSingleton.h"
#include "ViewControllers/UserProfileDetailViewController/UserLovedMeUserCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Checks which pages the loved-me list asks for, which rows survive a refused or failed answer,
// and where taps lead. The entries built here carry their number in the id, token, nickname and
// avatar, so a row can be traced back to its entry. SetUp has to fill the shared session before
// open() shows the screen, because the request takes its token and god_id from there. Calling
// open() again within a test replaces the screen, the navigation stack and the window.
nlohmann::json lovers(int first, int count)
{
    auto page = nlohmann::json::array();
    for (int i = first; i < first + count; ++i)
        page.push_back({{"id", std::to_string(i)}, {"token", "lover-" + std::to_string(i)}, {"nickname", "粉丝" + std::to_string(i)},
                        {"avatar", "http://127.0.0.1:1/files/a" + std::to_string(i) + ".jpg"}});
    return page;
}

class UserLovedMeTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        auto& session = MySelfSingleton::sharedInstance();
        session.setToken(kSignedInUserToken);
        session.setUser_token(kSignedInUserToken);
        // The id goes into each page's request, while the love count feeds the header row and is
        // independent of how many entries arrive.
        auto god = std::make_shared<GodInfo>();
        god->god_id = "2001";
        god->love_count = "18";
        session.setGod_model(god);
    }

    std::shared_ptr<UserLovedMeViewController> open(const nlohmann::json& firstPage)
    {
        // Queued before the screen exists, because showing it asks for page 0.
        transport->replyOnce("GetGodLoveLog", FakeTransport::envelope(firstPage));
        screen = std::make_shared<UserLovedMeViewController>();
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = show(navigation);
        runUntilIdle();
        return screen;
    }
    /// The page numbers the list asked for, in order.
    std::vector<std::string> pagesAsked() const
    {
        std::vector<std::string> pages;
        // This list sends its page number as text; an empty string marks a request that has none,
        // and a number would make value() throw.
        for (const auto& call : transport->receivedFor("GetGodLoveLog"))
            pages.push_back(call.body.value("pageno", ""));
        return pages;
    }
    void loadMore(const FakeTransport::Reply& reply)
    {
        transport->replyOnce("GetGodLoveLog", reply);
        screen->tableViewFooterRefresh();
        runUntilIdle();
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<UserLovedMeViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(UserLovedMeTest, PagesMoveOnOnlyWithEntriesAndAPullDownStartsAgainAtPageZero)
{
    open(lovers(0, 20));
    const auto first = transport->receivedFor("GetGodLoveLog").front().body;
    // Compares the whole body, so an additional or missing field fails as well as a wrong value.
    EXPECT_EQ(first, (nlohmann::json{{"token", kSignedInUserToken}, {"god_id", "2001"}, {"pageno", "0"}, {"pagesize", "20"}, {"v_num", "35"}}));
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());

    loadMore(FakeTransport::envelope(lovers(20, 5)));
    loadMore(FakeTransport::envelope(nlohmann::json::array()));
    loadMore(FakeTransport::envelope(lovers(25, 1)));
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"0", "1", "2", "2"})) << "an empty page is asked again";
    EXPECT_EQ(screen->dataSource().size(), 26u);
    // The header row comes on top of the entries: 20 + 5 + 0 + 1 = 26 entries make 27 rows.
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 27);
    EXPECT_FALSE(screen->tableView()->refreshFooter()->isRefreshing());

    transport->replyOnce("GetGodLoveLog", FakeTransport::envelope(lovers(100, 2)));
    screen->tableViewHeaderRefresh();
    // Looked at before the loop runs, while the answer is still on its way; clearing the rows when
    // the refresh starts would fail here.
    EXPECT_EQ(screen->dataSource().size(), 26u) << "the rows stay until page 0 has arrived";
    runUntilIdle();
    EXPECT_EQ(pagesAsked().back(), "0");
    ASSERT_EQ(screen->dataSource().size(), 2u);
    EXPECT_EQ(screen->dataSource().front().nickName, "粉丝100");
    // The server's address ends at .jpg; the part that asks for a 160 by 160 picture is added on
    // the client.
    EXPECT_EQ(screen->dataSource().front().avatar, "http://127.0.0.1:1/files/a100.jpg?imageView2/0/w/160/h/160");
}

TEST_F(UserLovedMeTest, ARefusedOrFailedPageKeepsTheRowsAndIsAskedAgain)
{
    open(lovers(0, 3));
    loadMore(FakeTransport::envelope(nullptr, "8003", "请稍后再试"));
    EXPECT_EQ(hudTexts(*screen->view()), (std::vector<std::string>{"请稍后再试"}));
    loadMore(FakeTransport::failure());
    transport->replyOnce("GetGodLoveLog", FakeTransport::failure());
    screen->tableViewHeaderRefresh();
    runUntilIdle();
    // The refused page 1 is asked for again, and that request fails too; the last 0 is the
    // pull-down.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"0", "1", "1", "0"}));
    EXPECT_EQ(screen->dataSource().size(), 3u) << "a failed refresh keeps what was shown";
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
    EXPECT_FALSE(screen->tableView()->refreshFooter()->isRefreshing());
}

TEST_F(UserLovedMeTest, TheHeaderRowCountsTheLovesAndOpensNothingWhileAUserRowOpensThatUsersProfile)
{
    open(lovers(7, 2));
    auto& table = *screen->tableView();
    const auto header = table.cellForRow({0, 0});
    ASSERT_EQ(header, screen->userLovedMeHeaderCellTableViewCell());
    // The 18 comes from the session's love count, not from the two entries loaded.
    EXPECT_EQ(screen->userLovedMeHeaderCellTableViewCell()->label()->text(), "18人喜欢了我");
    // Row 0 is the header, so entry n is in row n + 1 and the first entry, number 7, is in row 1.
    auto* row = dynamic_cast<UserLovedMeUserCell*>(table.cellForRow({0, 1}).get());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->userNameLabel()->text(), "粉丝7");
    EXPECT_EQ(screen->heightForRow(table, {0, 1}), 45);

    screen->didSelectRow(table, {0, 0});
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), screen);
    // Whatever the profile asks for on opening gets an empty object, so the test needs no scripted
    // profile data.
    transport->replyToUnscripted(FakeTransport::envelope(nlohmann::json::object()));
    screen->didSelectRow(table, {0, 1});
    runUntilIdle();
    const auto profile = std::dynamic_pointer_cast<UserProfileDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->userToken(), "lover-7");
}

TEST_F(UserLovedMeTest, AGodNobodyLovedSeesTheHeaderRowAlone)
{
    open(nlohmann::json::array());
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 1);
    // An answer that is not a list is treated like an empty one, so again only the header row
    // remains.
    open(nlohmann::json{{"not", "a list"}});
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 1);
}

} // namespace
} // namespace kvr::test
