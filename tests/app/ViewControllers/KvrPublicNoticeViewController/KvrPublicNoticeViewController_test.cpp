// The public notices: the cursor rule, the page on top, a re-sent notice listed once, refusals and
// failures, the per-user archive with the heights of the fetch (also of a reply that comes after the
// screen left), and the time text as of today.
#include "ViewControllers/KvrPublicNoticeViewController/KvrPublicNoticeViewController.h"

#include "Views/KvrCommonTableViewCell/KvrCommonTableViewCell.h"
#include "app/ViewControllers/GodOrders/GodOrderTest.h"

#include "foundation/UserDefaults.h"
#include "ui/RefreshControl.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

nlohmann::json publicNotice(const std::string& id, const std::string& time, const std::string& content = "公告")
{
    return {{"id", id}, {"content", content + id}, {"create_time", time}};
}

class PublicNoticesTest : public GodOrderTest {
protected:
    void SetUp() override
    {
        GodOrderTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        setNow(localTime("2017-07-14 10:40:00"));
        transport->reply("GetSystemMsg", FakeTransport::json(ok(nlohmann::json::array())));
    }

    void TearDown() override
    {
        screen.reset();
        GodOrderTest::TearDown();
    }

    void open(nlohmann::json page = nlohmann::json::array())
    {
        reset();
        transport->replyOnce("GetSystemMsg", FakeTransport::json(ok(std::move(page))));
        screen = std::make_shared<KvrPublicNoticeViewController>();
        push(screen);
        advance(1);
        runUntilIdle();
    }

    void fetch(const FakeTransport::Reply& reply)
    {
        transport->replyOnce("GetSystemMsg", reply);
        screen->tableViewHeaderRefresh();
        runUntilIdle();
    }

    std::vector<std::string> ids() const
    {
        std::vector<std::string> shown;
        for (const auto& row : screen->dataSource())
            shown.push_back(row->kvrPublicNotice->id.value_or(""));
        return shown;
    }

    std::string lastCursor() const { return transport->receivedFor("GetSystemMsg").back().body.value("update_time", "-"); }

    std::shared_ptr<KvrPublicNoticeViewController> screen;
};

TEST_F(PublicNoticesTest, PagesGoOnTopFromTheStoredCursorAndAResentNoticeIsListedOnce)
{
    // A cursor stored with no rows kept starts from the beginning.
    ns::UserDefaults::standardUserDefaults().setObject("2017-07-01 00:00:00", KvrPublicNoticeViewController::cursorKey());
    open(nlohmann::json::array({publicNotice("X", "2017-07-10 08:00:00")}));
    EXPECT_EQ(screen->title(), "系统公告");
    EXPECT_EQ(lastCursor(), "1970-01-01 00:00:00");
    EXPECT_TRUE(screen->isDataLoaded());
    fetch(FakeTransport::json(ok(nlohmann::json::array({publicNotice("A", "2017-07-14 09:00:00"), publicNotice("B", "2017-07-13 09:00:00")}))));
    EXPECT_EQ(lastCursor(), "2017-07-10 08:00:00");
    EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B", "X"}));
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(KvrPublicNoticeViewController::cursorKey()), "2017-07-14 09:00:00");

    // The cursor's own notice comes again: it stays listed once.
    fetch(FakeTransport::json(ok(nlohmann::json::array({publicNotice("A", "2017-07-14 09:00:00", "改")}))));
    EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B", "X"}));
    EXPECT_EQ(screen->dataSource().front()->showContentText, "改A");

    // An empty page, a refusal and a failure change neither list nor cursor.
    fetch(FakeTransport::json(ok(nlohmann::json::array())));
    fetch(FakeTransport::json({{"code", "8001"}, {"msg", "稍后再试"}}));
    EXPECT_EQ(hudTexts(*screen->view()), std::vector<std::string>{"稍后再试"});
    fetch(FakeTransport::failure());
    EXPECT_FALSE(screen->isDataLoaded());
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
    EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B", "X"}));
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(KvrPublicNoticeViewController::cursorKey()), "2017-07-14 09:00:00");
}

TEST_F(PublicNoticesTest, KeptRowsKeepTheirHeightAndShowTheirTimeAsOfToday)
{
    open(nlohmann::json::array({publicNotice("A", "2017-07-14 09:00:00", std::string(120, 'x')), publicNotice("B", "2017-07-14 08:00:00")}));
    const double tall = screen->dataSource()[0]->cellHeight;
    EXPECT_GT(tall, 64 + 17);
    EXPECT_DOUBLE_EQ(KvrPublicNoticeViewController::messageHeightForMessageModel(nullptr), 0);
    reset();

    // The next day: the archived rows keep their height, and the time reads with its date.
    setNow(localTime("2017-07-15 10:00:00"));
    open();
    EXPECT_EQ(lastCursor(), "2017-07-14 09:00:00");
    ASSERT_EQ(ids(), (std::vector<std::string>{"A", "B"}));
    EXPECT_DOUBLE_EQ(*screen->heightForRow(*screen->tableView(), {0, 0}), tall);
    EXPECT_EQ(screen->dataSource()[0]->showTimeText, "09:00");
    const auto row = std::dynamic_pointer_cast<KvrCommonTableViewCell>(screen->cellForRow(*screen->tableView(), {0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->timeLabel->text(), "07月14日 09:00");

    // Another user has a list and a cursor of their own.
    logIn("another-user");
    open();
    EXPECT_EQ(lastCursor(), "1970-01-01 00:00:00");
    EXPECT_TRUE(ids().empty());
}

TEST_F(PublicNoticesTest, NoticesArrivingAfterTheScreenLeftAreKeptWithTheirCursor)
{
    transport->replyOnce("GetSystemMsg", FakeTransport::json(ok(nlohmann::json::array({publicNotice("L", "2017-07-14 09:00:00")}))).after(5));
    screen = std::make_shared<KvrPublicNoticeViewController>();
    push(screen);
    reset();
    advance(5);
    runUntilIdle();
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(KvrPublicNoticeViewController::cursorKey()), "2017-07-14 09:00:00");

    open();
    EXPECT_EQ(lastCursor(), "2017-07-14 09:00:00");
    EXPECT_EQ(ids(), (std::vector<std::string>{"L"}));
}

} // namespace
} // namespace kvr::test
