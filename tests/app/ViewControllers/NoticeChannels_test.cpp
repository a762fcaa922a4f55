/*
 * Checks the official-notice and one-yuan screens, which turn notices into rows and archive them
 * per user. A notice arrives in one of two ways: as a custom message from a service account,
 * picked up when a screen opens, or as a posted notification while it is open. The fixture logs in
 * through the chat client and fixes the clock, because time labels depend on the current day.
 * Tokens must be set before a screen opens, since they select its archive, and reopening a screen
 * shows what was kept and that nothing is listed twice.
 */
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotifyViewController.h"
#include "ViewControllers/OneYuanCompeteOrderViewController/OneYuanCompeteOrderViewController.h"

#include "KvrServiceAccounts.h"
#include "MainTabBarController.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"
#include "ViewControllers/MessageOfficialNotifyViewController/OfficialNotifyTableViewCell.h"
#include "ViewControllers/MessageOfficialWebViewController/MessageOfficialWebViewController.h"
#include "ViewControllers/MessageOneYuanWebViewController/MessageOneYuanWebViewController.h"
#include "ViewControllers/OneYuanCompeteOrderViewController/OneYuanCompeteOrderTableViewCell.h"
#include "app/AppTest.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Log.h"
#include "services/SharedServices.h"
#include "services/im/ChatClient.h"
#include "services/im/ChatServer.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

namespace kvr::test {
namespace {

// Serves as login account, as token and as the ending of the archive file names.
constexpr const char* kNoticeUser = "0123456789abcdef0123456789abcdef";

/// Records every page address asked for.
class NoticePages : public ui::PageLoader {
public:
    // Answers before returning and without any network, so the address is already recorded when
    // the page content arrives.
    void load(const std::string& url, Done done) override
    {
        loaded.push_back(url);
        done("<html><body>活动</body></html>", {});
    }
    std::vector<std::string> loaded;
};

class NoticeChannelsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The shared services are reset before the login below, so no chat session or message from
        // an earlier test is left to be picked up as the newest notice.
        svc::resetSharedServices();
        ui::WebView::setPageLoader(pages);
        setNow(localTime("2024-05-20 10:00:00"));
        logIn(kNoticeUser);
    }

    void TearDown() override
    {
        // The screens are released before the services are reset, so none of them outlives the
        // chat client it was opened with.
        window.reset();
        navigation.reset();
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    void logIn(const std::string& token)
    {
        // Both tokens get the same value, so the tests do not depend on which of the two a screen
        // reads.
        MySelfSingleton::sharedInstance().setToken(token);
        MySelfSingleton::sharedInstance().setUser_token(token);
        auto& client = svc::im::ChatClient::sharedClient();
        // Registered ahead of the login, so that custom messages arriving afterwards can be
        // decoded.
        client.registerCustomDecoder(std::make_shared<ZIZECustomAttachmentDecoder>());
        client.loginManager().login(token, "x", nullptr);
        runUntilIdle();
    }

    /// A message of `type` with `data` from the service account `role`.
    void deliver(KvrSystemAccount role, int type, const nlohmann::json& data)
    {
        const auto account = KvrServiceAccounts::accountId(role);
        // The service account is both the sender and the other side of the P2P session. The
        // content travels as JSON text with type and data, which the registered decoder has to
        // take apart again.
        svc::im::ChatServer(svc::im::ChatClient::sharedClient())
            .deliverCustom({account, svc::im::SessionType::P2P}, account, nlohmann::json{{"type", type}, {"data", data}}.dump());
        runUntilIdle();
    }

    template <class Screen>
    std::shared_ptr<Screen> open()
    {
        auto screen = std::make_shared<Screen>();
        // The fixture keeps the new navigation controller and window, which replace those of an
        // earlier call.
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = show(navigation);
        return screen;
    }

    // Bypasses the chat client and reaches a screen that is already open. Tests read the rows
    // straight afterwards, without running the loop.
    static void post(const char* name, const nlohmann::json& data) { ns::NotificationCenter::defaultCenter().post(name, data); }

    // An empty link makes a notice that has nothing to open.
    static nlohmann::json notice(const std::string& msg, const std::string& time, const std::string& link = "https://content.test/n")
    {
        return {{"msg", msg}, {"create_time", time}, {"link_url", link}, {"link_title", "活动详情"}, {"avatar", "http://img/a.jpg"}};
    }

    template <class Rows>
    static std::vector<std::string> texts(const Rows& rows)
    {
        // Uses nothing but msg, so it serves the rows of both screens; a missing text becomes an
        // empty string.
        std::vector<std::string> all;
        for (const auto& row : rows)
            all.push_back(row->msg.value_or(""));
        return all;
    }

    std::shared_ptr<NoticePages> pages = std::make_shared<NoticePages>();
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

using Texts = std::vector<std::string>;

TEST_F(NoticeChannelsTest, OfficialCardsAreAddedOnceAndKeptPerUser)
{
    // Delivered before any screen exists, so the card has to come from the newest message of the
    // session.
    deliver(KvrSystemAccount::OfficialNotice, 105, notice("维护通知", "2024-05-20 09:00:00"));
    auto screen = open<MessageOfficialNotifyViewController>();
    EXPECT_EQ(screen->title(), "官方公告");
    EXPECT_EQ(texts(screen->dataSource()), Texts{"维护通知"});
    EXPECT_TRUE(std::filesystem::exists(ns::DataRoot::documents() / (std::string(".messageOfficialArchive") + kNoticeUser)));

    // Arriving while open: at the bottom; the same minute with another text is another notice.
    post(MainTabBarController::kOfficialNotice, notice("新活动", "2024-05-20 09:00:00"));
    // An exact repeat is dropped, and so is the array that follows, as it is not a dictionary.
    post(MainTabBarController::kOfficialNotice, notice("新活动", "2024-05-20 09:00:00"));
    post(MainTabBarController::kOfficialNotice, nlohmann::json::array());
    EXPECT_EQ(texts(screen->dataSource()), (Texts{"维护通知", "新活动"}));

    // A later visit, on a later day: the archive comes back and the newest notice is not added again.
    setNow(localTime("2024-05-21 08:00:00"));
    // The newest chat message is still the first card, while the last archived card is the posted
    // one. The check for repeats therefore has to look beyond the last row.
    screen = open<MessageOfficialNotifyViewController>();
    EXPECT_EQ(texts(screen->dataSource()), (Texts{"维护通知", "新活动"}));
    auto card = std::dynamic_pointer_cast<OfficialNotifyTableViewCell>(screen->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(card);
    // The clock now stands at 21 May, so the card from the day before shows its month and day.
    EXPECT_EQ(card->timeLabel()->text(), "05月20日 09:00");
    EXPECT_EQ(card->entranceLabel()->text(), "立即查看");

    // Another user has cards of their own: none yet.
    logIn("fedcba9876543210fedcba9876543210");
    screen = open<MessageOfficialNotifyViewController>();
    EXPECT_TRUE(screen->dataSource().empty());
}

TEST_F(NoticeChannelsTest, OnlyAnOfficialNoticeAsTheNewestMessageMakesACard)
{
    const auto account = KvrServiceAccounts::accountId(KvrSystemAccount::OfficialNotice);
    deliver(KvrSystemAccount::OfficialNotice, 105, notice("维护通知", "2024-05-20 09:00:00"));
    // The text message carries the same fields as a notice and is now the newest. It makes no card
    // itself, and the real notice behind it is not searched for.
    svc::im::ChatServer(svc::im::ChatClient::sharedClient())
        .deliverText({account, svc::im::SessionType::P2P}, account, "你好", notice("伪造", "2024-05-20 09:30:00"));
    runUntilIdle();
    EXPECT_TRUE(open<MessageOfficialNotifyViewController>()->dataSource().empty());

    // A custom message from the right account still makes no card when its type is 104 instead of
    // 105.
    deliver(KvrSystemAccount::OfficialNotice, 104, notice("系统", "2024-05-20 09:40:00"));
    EXPECT_TRUE(open<MessageOfficialNotifyViewController>()->dataSource().empty());
}

TEST_F(NoticeChannelsTest, ACardWithALinkOpensItsPageOnlyForWebAddresses)
{
    auto screen = open<MessageOfficialNotifyViewController>();
    post(MainTabBarController::kOfficialNotice, notice("有链接", "2024-05-20 09:00:00"));
    post(MainTabBarController::kOfficialNotice, notice("无链接", "2024-05-20 09:01:00", ""));
    post(MainTabBarController::kOfficialNotice, notice("脚本", "2024-05-20 09:02:00", "javascript:alert(1)"));
    const auto& cards = screen->dataSource();
    ASSERT_EQ(cards.size(), 3u);
    // A card with a link is 45 taller than one without.
    EXPECT_DOUBLE_EQ(cards[0]->officialNotifyCellHeight - cards[1]->officialNotifyCellHeight, 45);

    // Rows 0 and 2 have a link, and both open a titled page screen. The loader is asked only for
    // the https address; the javascript one never reaches it.
    for (long row : {0L, 2L}) {
        auto cell = std::dynamic_pointer_cast<OfficialNotifyTableViewCell>(screen->tableView()->cellForRow({0, row}));
        ASSERT_TRUE(cell);
        cell->selectJumpToNotifyDetailsAction();
        runUntilIdle();
        auto page = std::dynamic_pointer_cast<MessageOfficialWebViewController>(navigation->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title(), "活动详情");
        // Goes back to the list, so that the next top screen is the one opened by the next row.
        navigation->popViewController(false);
        runUntilIdle();
    }
    EXPECT_EQ(pages->loaded, Texts{"https://content.test/n"});
}

TEST_F(NoticeChannelsTest, OneYuanNoticesAreListedOnceByTheirOwnTime)
{
    // The brace lists of notices become JSON arrays, posted one by one; rows is the count expected
    // afterwards. An unreadable time such as "昨天" must not stop a repeat from being recognised.
    const struct {
        const char* name;
        nlohmann::json notices;
        std::size_t rows;
    } cases[] = {
        {"the same notice twice", {notice("一元抢", "2024-05-20 09:00:00"), notice("一元抢", "2024-05-20 09:00:00")}, 1},
        {"two in one minute", {notice("一元抢", "2024-05-20 09:00:00"), notice("再抢", "2024-05-20 09:00:30")}, 2},
        {"no readable time twice", {notice("无时间", "昨天"), notice("无时间", "昨天")}, 1},
        {"not a dictionary", {nlohmann::json::array(), "x"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the rows archived by the previous case would be loaded again and counted
        // here.
        std::filesystem::remove(ns::DataRoot::documents() / (std::string(".messageOneYuanArchive") + kNoticeUser));
        auto screen = open<OneYuanCompeteOrderViewController>();
        for (const auto& data : c.notices)
            post(MainTabBarController::kOneYuanGrabNotice, data);
        EXPECT_EQ(screen->dataSource().size(), c.rows);
    }
}

TEST_F(NoticeChannelsTest, YesterdaysNoticeIsNotListedAgainToday)
{
    deliver(KvrSystemAccount::OneYuanGrab, 106, notice("一元抢", "2024-05-20 09:00:00"));
    auto screen = open<OneYuanCompeteOrderViewController>();
    ASSERT_EQ(screen->dataSource().size(), 1u);
    auto row = std::dynamic_pointer_cast<OneYuanCompeteOrderTableViewCell>(screen->tableView()->cellForRow({0, 0}));
    // A notice from the current day shows the time alone.
    EXPECT_EQ(row->timeLabel()->text(), "09:00");

    setNow(localTime("2024-05-21 08:00:00"));
    // The same message is still the newest in the session and its row is in the archive, so
    // opening a day later must leave one row.
    screen = open<OneYuanCompeteOrderViewController>();
    ASSERT_EQ(screen->dataSource().size(), 1u);
    row = std::dynamic_pointer_cast<OneYuanCompeteOrderTableViewCell>(screen->tableView()->cellForRow({0, 0}));
    EXPECT_EQ(row->timeLabel()->text(), "05月20日 09:00");
    EXPECT_EQ(row->detailLabel()->text(), "一元抢");

    post(MainTabBarController::kOneYuanGrabNotice, notice("去年", "2023-12-31 23:59:00"));
    // The older notice sits in row 1, so rows follow arrival and not their own time. Its label
    // gains the year because 2023 is not the current one.
    row = std::dynamic_pointer_cast<OneYuanCompeteOrderTableViewCell>(screen->tableView()->cellForRow({0, 1}));
    EXPECT_EQ(row->timeLabel()->text(), "2023年12月31日 23:59");
}

TEST_F(NoticeChannelsTest, ARowOpensItsPageOnlyWithALink)
{
    auto screen = open<OneYuanCompeteOrderViewController>();
    EXPECT_EQ(screen->title(), "一元抢单");
    post(MainTabBarController::kOneYuanGrabNotice, notice("无链接", "2024-05-20 09:00:00", ""));
    post(MainTabBarController::kOneYuanGrabNotice, notice("有链接", "2024-05-20 09:01:00"));
    // Row 0 has no link, so selecting it leaves the list on top.
    ui::Driver().selectRow(*screen->tableView(), {0, 0});
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), screen);
    ui::Driver().selectRow(*screen->tableView(), {0, 1});
    runUntilIdle();
    auto page = std::dynamic_pointer_cast<MessageOneYuanWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "活动详情");
    EXPECT_EQ(pages->loaded, Texts{"https://content.test/n"});
}

TEST_F(NoticeChannelsTest, TheArchiveIsPerTokenInsideDocumentsAndNeverLogsTheToken)
{
    // Keeps the last 256 log messages in memory, to be searched for the tokens at the end.
    const auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    ns::Log::logger().sinks().push_back(sink);
    // The first token contains a path separator and a parent step, yet its archive must lie
    // directly in the documents directory.
    for (const char* token : {"../x", "a7c3"}) {
        SCOPED_TRACE(token);
        MySelfSingleton::sharedInstance().setToken(token);
        MySelfSingleton::sharedInstance().setUser_token(token);
        auto screen = open<OneYuanCompeteOrderViewController>();
        post(MainTabBarController::kOneYuanGrabNotice, notice(std::string("给") + token, "2024-05-20 09:00:00"));
        EXPECT_EQ(screen->oneYuanDataSourceCachePath().parent_path(), ns::DataRoot::documents());
        EXPECT_TRUE(std::filesystem::exists(screen->oneYuanDataSourceCachePath()));
    }
    // Returning to the first token after the second has written shows that each has a file of its
    // own.
    MySelfSingleton::sharedInstance().setToken("../x");
    MySelfSingleton::sharedInstance().setUser_token("../x");
    EXPECT_EQ(texts(open<OneYuanCompeteOrderViewController>()->dataSource()), Texts{"给../x"});

    // A file that is not a list of rows reads as none; a write that fails keeps the row on screen.
    const auto path = ns::DataRoot::documents() / ".messageOneYuanArchivea7c3";
    MySelfSingleton::sharedInstance().setToken("a7c3");
    MySelfSingleton::sharedInstance().setUser_token("a7c3");
    // Valid JSON of the wrong shape: an object where a list of rows is expected.
    ASSERT_TRUE(ns::Files::writeAtomically(path, R"({"rows": 1})"));
    EXPECT_TRUE(open<OneYuanCompeteOrderViewController>()->dataSource().empty());
    std::filesystem::remove(path);
    // A directory in the file's place makes the write fail, while the new row must stay on screen.
    std::filesystem::create_directory(path);
    auto screen = open<OneYuanCompeteOrderViewController>();
    post(MainTabBarController::kOneYuanGrabNotice, notice("写不进", "2024-05-20 09:00:00"));
    EXPECT_EQ(texts(screen->dataSource()), Texts{"写不进"});
    // Removes the sink added above, which relies on it still being the last one.
    ns::Log::logger().sinks().pop_back();

    // Proves that the failed write was logged, so the search for tokens also covers that message.
    bool failLogged = false;
    for (const auto& line : sink->last_formatted()) {
        EXPECT_EQ(line.find("../x"), std::string::npos) << line;
        EXPECT_EQ(line.find("a7c3"), std::string::npos) << line;
        failLogged = failLogged || line.find("oneYuan DataSource archived fail") != std::string::npos;
    }
    EXPECT_TRUE(failLogged);
}

} // namespace
} // namespace kvr::test
