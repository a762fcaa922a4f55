// The store manager's pager: its two record tabs, their paging and the store switch.
#include "ViewControllers/IMManagerZpViewController/IMManagerZpViewController.h"
#include "ViewControllers/PlaceholderRecordViewController/PlaceholderRecordTableViewCell.h"
#include "ViewControllers/PlaceholderRecordViewController/PlaceholderRecordViewController.h"
#include "ViewControllers/PlayingRecordsViewController/PlayingRecordsTableViewCell.h"
#include "ViewControllers/PlayingRecordsViewController/PlayingRecordsViewController.h"
#include "ViewControllers/SwitchStoreViewController/SwitchStoreViewController.h"

#include "KvrNestUtility.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "app/AppTest.h"
#include "app/TablePlaces.h"
#include "support/FakeTransport.h"

#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Ids and nicknames count up from `firstId`, so pages built with different starts don't overlap:
// managerPlayOrders(20, 21) gives the ids 21 to 40.
nlohmann::json managerPlayOrders(int count, int firstId = 1)
{
    auto rows = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", std::to_string(firstId + i)},
                        {"begin_time", "2016-03-01 19:05:00"},
                        {"hours", "2"},
                        {"god_model", {{"nickname", "大神" + std::to_string(firstId + i)}, {"avatar", "http://img/g.jpg"}}},
                        {"buyer_model", {{"nickname", "老板"}, {"avatar", "http://img/b.jpg"}}}});
    return rows;
}

// Sets only the id, which goes into the requests, and the name, which the switch list shows.
std::shared_ptr<Store> managedStore(const std::string& id, const std::string& name)
{
    auto store = std::make_shared<Store>();
    store->store_id = id;
    store->store_name = name;
    return store;
}

// Opens the pager inside a navigation controller, over a scripted transport and a manager of two
// stores. The helpers script a reply before they trigger its request, since each one-time reply
// serves a single request.
class StoreManagerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        MySelfSingleton::sharedInstance().setToken("t-manager");
        MySelfSingleton::sharedInstance().setUser_token("t-manager");
        manage({managedStore("88", "静安店"), managedStore("89", "徐汇店")});
    }

    // Has to run before openPager, which takes the first store of this list.
    static void manage(std::vector<std::shared_ptr<Store>> stores) { MySelfSingleton::sharedInstance().setStore_list(std::move(stores)); }

    // Pushes the pager above an empty root controller and waits until the first tab's page has
    // been dealt with. `firstPage` is therefore the answer to the request that opening the pager
    // sends by itself.
    std::shared_ptr<IMManagerZpViewController> openPager(FakeTransport::Reply firstPage)
    {
        transport->replyOnce("GetStorePlayOrderList", std::move(firstPage));
        pager = std::make_shared<IMManagerZpViewController>(MySelfSingleton::sharedInstance().store_list().front());
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(pager, false);
        runUntilIdle();
        return pager;
    }

    // Reads the tab from the pager each time instead of keeping it, because a store switch puts
    // new controllers in its place.
    std::shared_ptr<PlayingRecordsViewController> playingTab() const
    {
        return std::dynamic_pointer_cast<PlayingRecordsViewController>(pager->pagerTabStripChildViewControllers().at(0));
    }
    std::shared_ptr<PlaceholderRecordViewController> placeholderTab() const
    {
        return std::dynamic_pointer_cast<PlaceholderRecordViewController>(pager->pagerTabStripChildViewControllers().at(1));
    }

    // Gives each request as "store:page" in the order sent, for example "88:0" for the first page
    // of store 88, so one comparison covers store, page number and order.
    std::vector<std::string> pagesSent(const char* method) const
    {
        std::vector<std::string> pages;
        for (const auto& sent : transport->receivedFor(method))
            pages.push_back(sent.body["store_id"].get<std::string>() + ":" + sent.body["pageno"].get<std::string>());
        return pages;
    }

    // Pulls the footer once with `reply` as the answer. The footer has to stop whatever the answer
    // is, be it rows, an empty page, a failure or a refusal; otherwise the next pull would find it
    // still refreshing.
    void loadMore(ui::TableView& table, FakeTransport::Reply reply, const char* method = "GetStorePlayOrderList")
    {
        transport->replyOnce(method, std::move(reply));
        table.refreshFooter()->beginRefreshing();
        runUntilIdle();
        EXPECT_FALSE(table.refreshFooter()->isRefreshing());
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<IMManagerZpViewController> pager;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(StoreManagerTest, ThePagerShowsTheStoreInTwoTabsAndLoadsTheFirstAtOnce)
{
    openPager(FakeTransport::envelope(managerPlayOrders(3)));
    EXPECT_EQ(pager->title(), "我是店长");
    ASSERT_TRUE(playingTab());
    ASSERT_TRUE(placeholderTab());
    EXPECT_EQ(playingTab()->pagerTabStripTitle, "陪玩记录");
    EXPECT_EQ(placeholderTab()->pagerTabStripTitle, "占座记录");
    const auto body = transport->receivedFor("GetStorePlayOrderList").at(0).body;
    for (const auto& [key, value] : {std::pair{"token", "t-manager"}, {"store_id", "88"}, {"pageno", "0"}, {"pagesize", "20"}})
        EXPECT_EQ(body[key], value) << key;
    EXPECT_TRUE(transport->receivedFor("GetStoreReserveOrderList").empty()) << "the second tab loads when first shown";
    EXPECT_EQ(playingTab()->tableView()->numberOfRows(0), 3);
    EXPECT_FALSE(playingTab()->tableView()->refreshHeader()->isRefreshing());

    // The strip is measured through its cells. On a screen 375 wide, 35 at each side and a gap of
    // 10 leave 295 for two tabs, or 147.5 each.
    const auto* first = dynamic_cast<ZpButtonBarViewCell*>(pager->buttonBarView()->cellForItem({0, 0}).get());
    const auto* second = dynamic_cast<ZpButtonBarViewCell*>(pager->buttonBarView()->cellForItem({0, 1}).get());
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(first->frame().x(), 35);
    EXPECT_DOUBLE_EQ(first->frame().width(), 147.5);
    EXPECT_DOUBLE_EQ(second->frame().x(), 35 + 147.5 + 10);
    // The selected tab has the larger title.
    EXPECT_DOUBLE_EQ(first->label()->font().pointSize, 16);
    EXPECT_DOUBLE_EQ(second->label()->font().pointSize, 13);

    auto cell = std::dynamic_pointer_cast<PlayingRecordsTableViewCell>(playingTab()->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->godNameLabel()->text(), "大神1");
    // Only hour and minute are left of the record's "2016-03-01 19:05:00".
    EXPECT_EQ(cell->timeLabel()->text(), "19:05");
    EXPECT_DOUBLE_EQ(playingTab()->tableView()->rectForRow({0, 0}).height(), 113);

    // The tab strip sits right under the navigation bar, the rows under the strip and the tab's
    // 30 pt section header.
    const auto strip = pager->buttonBarView()->convertRect(pager->buttonBarView()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(strip.minY(), navigationBarBottom());
    EXPECT_DOUBLE_EQ(firstRowTop(*window, *playingTab()->tableView()), strip.maxY() + 30);
}

// Walks one tab through full pages, an empty page, a failure and a refusal. The page index may
// move only with a page that brings rows, since otherwise the next pull would skip a page.
TEST_F(StoreManagerTest, ATabPagesOnOnlyWhenAPageArrives)
{
    openPager(FakeTransport::envelope(managerPlayOrders(20)));
    auto& table = *playingTab()->tableView();
    // The ids start at 21, 41 and 61, so with the first page there are 80 different rows.
    for (int page = 1; page <= 3; ++page)
        loadMore(table, FakeTransport::envelope(managerPlayOrders(20, page * 20 + 1)));
    EXPECT_EQ(playingTab()->dataSource()->size(), 80u);
    // These three answers bring no rows, and each leaves page 4 as the next one to ask for.
    loadMore(table, FakeTransport::envelope(nlohmann::json::array()));
    loadMore(table, FakeTransport::failure());
    loadMore(table, FakeTransport::envelope("", "8020", "服务繁忙"));
    EXPECT_EQ(hudTexts(*pager->view()), std::vector<std::string>{"服务繁忙"});
    advance(1);
    loadMore(table, FakeTransport::envelope(managerPlayOrders(5, 81)));
    // Page 4 is asked for four times: for the empty answer, the failure, the refusal and at last
    // the five rows.
    EXPECT_EQ(pagesSent("GetStorePlayOrderList"), (std::vector<std::string>{"88:0", "88:1", "88:2", "88:3", "88:4", "88:4", "88:4", "88:4"}));
    EXPECT_EQ(playingTab()->dataSource()->size(), 85u) << "page 4 appended once";
    EXPECT_EQ(pager->playingRecordsPageIndex(), 4);
    EXPECT_EQ(pager->placeholderRecordsPageIndex(), 0) << "the other tab's index is its own";

    // A refresh asks for page 0 although the index stands at 4. The rows may be cleared only when
    // the new page is there, so the refusal leaves all 85.
    transport->replyOnce("GetStorePlayOrderList", FakeTransport::envelope("", "8020", "稍后再试"));
    table.refreshHeader()->beginRefreshing();
    runUntilIdle();
    EXPECT_EQ(pagesSent("GetStorePlayOrderList").back(), "88:0");
    EXPECT_EQ(playingTab()->dataSource()->size(), 85u) << "a refused refresh keeps the rows";
    EXPECT_EQ(table.numberOfRows(0), 85);
    EXPECT_FALSE(table.refreshHeader()->isRefreshing());

    transport->replyOnce("GetStorePlayOrderList", FakeTransport::envelope(managerPlayOrders(2, 500)));
    table.refreshHeader()->beginRefreshing();
    runUntilIdle();
    EXPECT_EQ(table.numberOfRows(0), 2) << "a refresh replaces the rows when its first page arrives";
    EXPECT_EQ(pager->playingRecordsPageIndex(), 0);
}

// Switches the store while a page of the old one is still on its way. The pager then builds new
// tab controllers, so a late answer can reach only the controller that asked for it, and the rows
// of two stores never mix.
TEST_F(StoreManagerTest, TheStoreSwitchRebuildsBothTabsOnTheTabShownAndDropsLateReplies)
{
    openPager(FakeTransport::envelope(managerPlayOrders(20)));
    const auto& items = pager->navigationItem().rightBarButtonItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->title(), "切换");

    // The second tab asks for its first page when it is selected, so the reply has to be scripted
    // before the tap.
    transport->replyOnce("GetStoreReserveOrderList", FakeTransport::envelope(nlohmann::json::array({{{"nickname", "小王"}}})));
    ASSERT_TRUE(driver.selectItem(*pager->buttonBarView(), {0, 1}));
    runUntilIdle();
    ASSERT_EQ(pager->currentIndex(), 1);
    // The shared pointer keeps the replaced tab alive, so its rows can still be examined after the
    // switch.
    const auto oldPlaceholder = placeholderTab();
    // Delayed by two seconds so that it is still under way when the store changes.
    transport->replyOnce("GetStoreReserveOrderList", FakeTransport::envelope(nlohmann::json::array({{{"nickname", "迟到"}}})).after(2));
    oldPlaceholder->tableView()->refreshFooter()->beginRefreshing();

    pager->switchStoreBarButtonItemAction();
    runUntilIdle();
    auto switcher = std::dynamic_pointer_cast<SwitchStoreViewController>(navigation->topViewController());
    ASSERT_TRUE(switcher);
    EXPECT_EQ(switcher->title(), "切换门店");
    // The pager passes the place of its current store in the list, 0 for store 88, and that row
    // carries the checkmark.
    EXPECT_EQ(switcher->index(), 0u);
    EXPECT_EQ(switcher->tableView()->numberOfRows(0), 2);
    EXPECT_EQ(switcher->tableView()->cellForRow({0, 0})->accessoryType(), ui::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(switcher->tableView()->cellForRow({0, 1})->accessoryType(), ui::TableViewCellAccessoryType::None);
    EXPECT_EQ(switcher->tableView()->cellForRow({0, 1})->textLabel()->text(), "徐汇店");
    EXPECT_DOUBLE_EQ(firstRowTop(*window, *switcher->tableView()), navigationBarBottom())
        << "the stores start below the navigation bar";

    // Answers the rebuilt second tab, which loads at once because it is the one on screen.
    transport->replyOnce("GetStoreReserveOrderList", FakeTransport::envelope(nlohmann::json::array({{{"nickname", "新店客"}}})));
    ASSERT_TRUE(driver.selectRow(*switcher->tableView(), {0, 1}));
    // Three seconds are longer than the two of the late reply, so that reply has come due before
    // the checks.
    advance(3);
    EXPECT_EQ(navigation->topViewController(), pager);
    EXPECT_EQ(pager->store()->store_id, "89");
    EXPECT_EQ(pager->currentIndex(), 1) << "the selected tab stays";
    ASSERT_NE(placeholderTab(), oldPlaceholder);
    // The first show and the delayed page belong to store 88; the new tab starts again at page 0
    // for store 89.
    EXPECT_EQ(pagesSent("GetStoreReserveOrderList"), (std::vector<std::string>{"88:0", "88:1", "89:0"}));
    ASSERT_EQ(placeholderTab()->dataSource()->size(), 1u);
    EXPECT_EQ(placeholderTab()->dataSource()->front()->nameText, "新店客") << "the late reply of the replaced tab is dropped";
    // The old tab keeps the row it had; the late reply isn't added there either.
    EXPECT_EQ(oldPlaceholder->dataSource()->size(), 1u);

    // The current store again still rebuilds both tabs.
    pager->switchStoreBarButtonItemAction();
    runUntilIdle();
    switcher = std::dynamic_pointer_cast<SwitchStoreViewController>(navigation->topViewController());
    ASSERT_TRUE(switcher);
    // Now the second store is the current one, so the list opens with index 1.
    EXPECT_EQ(switcher->index(), 1u);
    transport->replyOnce("GetStoreReserveOrderList", FakeTransport::envelope(nlohmann::json::array()));
    // Holding the old tab keeps its address from being reused, so different pointers really mean
    // different tabs.
    const auto shownTab = placeholderTab();
    ASSERT_TRUE(driver.selectRow(*switcher->tableView(), {0, 1}));
    runUntilIdle();
    EXPECT_NE(placeholderTab(), shownTab);
    EXPECT_EQ(pagesSent("GetStoreReserveOrderList").back(), "89:0");
}

// Covers a manager of a single store, and a record tab pushed without a pager around it.
TEST_F(StoreManagerTest, OneStoreHasNoSwitchAndATabWithoutItsPagerLoadsNothing)
{
    // Replaces the two stores of SetUp before the pager reads the list.
    manage({managedStore("88", "静安店")});
    openPager(FakeTransport::envelope(nlohmann::json::array()));
    EXPECT_TRUE(pager->navigationItem().rightBarButtonItems().empty());

    // The store and the page index come from the pager, so a tab that stands alone has nothing to
    // ask with. Pulling its footer must send nothing.
    auto loose = std::make_shared<PlayingRecordsViewController>();
    navigation->pushViewController(loose, false);
    runUntilIdle();
    loose->tableView()->refreshFooter()->beginRefreshing();
    runUntilIdle();
    // The one request is that of openPager.
    EXPECT_EQ(transport->receivedFor("GetStorePlayOrderList").size(), 1u) << "only the pager's own tab asked";
    EXPECT_TRUE(loose->dataSource()->empty());
}

// Checks the texts that the row models make from whole, partial and malformed records. What can't
// be read gives an empty text, while fixed parts such as the unit of hours and the image suffix
// are still added.
TEST_F(StoreManagerTest, RowModelsReadTheirRecordsOnce)
{
    struct Case {
        nlohmann::json order;
        const char* time;
        const char* god;
        const char* godAvatar;
        const char* hours;
    };
    const Case cases[] = {
        {{{"begin_time", "2016-03-01 19:05:00"}, {"hours", "3"}, {"god_model", {{"nickname", "阿神"}, {"avatar", "http://img/a.jpg"}}}},
         "19:05", "阿神", "http://img/a.jpg?imageView2/0/w/160/h/160", "3小时"},
        {{{"begin_time", "bad"}, {"hours", "1.5"}}, "", "", "?imageView2/0/w/160/h/160", "1.5小时"},
        {{{"god_model", "not a god"}}, "", "", "?imageView2/0/w/160/h/160", "小时"},
    };
    for (const auto& c : cases) {
        // The second record has a time that can't be parsed and no player, the third a string
        // where the player object belongs. Both still give a model.
        const auto model = PlayingRecordsViewModel(KvrModelMapper::modelFromJson<PlayOrder>(c.order));
        EXPECT_EQ(model.playOrderStartTimeText, c.time);
        EXPECT_EQ(model.godNameText, c.god);
        // None of these records names a buyer.
        EXPECT_EQ(model.buyerNameText, "");
        EXPECT_EQ(model.godAvatarImageURL, c.godAvatar);
        EXPECT_EQ(model.playOrderDurationText, c.hours);
    }

    // Only the nickname varies, so a difference in cell height comes from the name alone.
    const auto reservation = [](const std::string& nickname) {
        return PlaceholderViewModel(KvrModelMapper::modelFromJson<Placeholder>(
            {{"nickname", nickname}, {"begin_time", "2016-03-01 08:30:00"}, {"region_name", "VIP区"}, {"seat_no", "A12"}}));
    };
    const auto shortName = reservation("小王");
    EXPECT_EQ(shortName.timeText, "08:30");
    EXPECT_EQ(shortName.zoneText, "VIP区");
    EXPECT_EQ(shortName.seatNumberText, "A12");
    // The row is a fixed 100 plus the height of the name, measured at 14 points in a width of 375.
    const double oneLine = KvrNestUtility::sizeForString("小王", 375, 14).height;
    EXPECT_DOUBLE_EQ(shortName.cellHeight, 100 + oneLine);
    // Sixty wide letters don't fit on one line of that width, so the measured height grows by at
    // least another line.
    const auto longName = reservation(std::string(60, 'W'));
    EXPECT_GT(longName.cellHeight, shortName.cellHeight + oneLine / 2) << "a name wider than the screen makes the row taller";

    PlaceholderRecordTableViewCell cell;
    cell.configWithPlaceholderViewModel(longName);
    // The label stays at one line even for the name that made the row taller.
    EXPECT_EQ(cell.nameLabel()->numberOfLines(), 1);
    EXPECT_EQ(cell.seatNumberLabel()->text(), "A12");
}

} // namespace
} // namespace kvr::test
