/*
 * Drives the home page controller inside a navigation controller and a window against a scripted
 * transport, and checks the requests it sends and the rows it ends up with. Replies are scripted
 * before the action that triggers the request, then the loop runs until idle so that they are
 * handled; a reply delayed with after() needs advance() as well. The request log grows through a
 * whole test, so checks read its last entry or the part added since a remembered size. Opening a
 * second time replaces the controller while the stored records stay.
 */
#include "ViewControllers/HomePageViewController/HomePageViewController.h"

#include "AppDelegate.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "ViewControllers/SelectCityViewController/SelectCityViewController.h"
#include "app/AppTest.h"
#include "services/SharedServices.h"
#include "services/map/LocationManager.h"
#include "support/FakeTransport.h"

#include "foundation/NotificationCenter.h"
#include "ui/NavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

// The number goes into both token and nickname, so a row's name tells which scripted page it came
// from: god(7) gives god-7 and 大神7.
nlohmann::json god(int number)
{
    return {{"token", "god-" + std::to_string(number)}, {"nickname", "大神" + std::to_string(number)}, {"gender", "1"}};
}

FakeTransport::Reply godPage(int first, int count)
{
    // Starting from an explicit array keeps a count of 0 an empty list; a default json value would
    // go out as null.
    nlohmann::json gods = nlohmann::json::array();
    for (int number = first; number < first + count; ++number)
        gods.push_back(god(number));
    return FakeTransport::json({{"code", "8000"}, {"msg", ""}, {"result", gods}});
}

FakeTransport::Reply refusedList(const char* msg) { return FakeTransport::json({{"code", "8001"}, {"msg", msg}}); }

class HomePageViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        KvrRecordStore::configureDefaultDatabase();
        transport = FakeTransport::install();
        // Requests a test does not script are accepted without data, so opening can run its whole
        // chain of requests and a test scripts just the routes it checks.
        transport->replyToUnscripted(FakeTransport::json({{"code", "8000"}, {"msg", ""}, {"result", nullptr}}));
    }

    void TearDown() override
    {
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    void open()
    {
        home = std::make_shared<HomePageViewController>();
        navigation = std::make_shared<ui::NavigationController>(home);
        window = show(navigation);
        runUntilIdle();
    }

    std::vector<std::string> routes() const
    {
        std::vector<std::string> sent;
        for (const auto& request : transport->received())
            sent.push_back(request.route);
        return sent;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> shown;
        for (const auto& row : home->homePageGodViewModelList())
            shown.push_back(row->nicknameText);
        return shown;
    }

    void pull()
    {
        home->tableView()->refreshHeader()->beginRefreshing();
        runUntilIdle();
    }
    void more()
    {
        home->tableViewFooterRefresh();
        runUntilIdle();
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<HomePageViewController> home;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(HomePageViewControllerTest, EachTriggerSendsItsRequestsInOrder)
{
    AppDelegate::shared().setDisplayCity("");
    // The counter is static and may already have moved in this process, so the test compares the
    // difference.
    const int requestsBefore = svc::map::PositionSource::authorizationRequests();
    open();
    EXPECT_EQ(svc::map::PositionSource::authorizationRequests(), requestsBefore + 1);
    EXPECT_EQ(AppDelegate::shared().displayCity(), "全国") << "an empty displayed city";
    EXPECT_THAT(routes(), ElementsAre("GetCategoryList", "GetTop100GodList", "GetCityCategoryList", "GetCityListFor306", "GetCityList"));
    EXPECT_EQ(transport->receivedFor("GetCityList").back().body["lastupdatetime"], "1970-01-01 00:00:00");
    EXPECT_EQ(transport->receivedFor("GetTop100GodList").back().body["pageno"], "0");
    EXPECT_EQ(transport->receivedFor("GetTop100GodList").back().body["pagesize"], "20");

    // Returns just the routes the trigger added: the log's size is taken first and everything
    // before it is cut off. The routes are copied once into a local, because both iterators must
    // come from the same vector and routes() builds a new one per call.
    const auto after = [&](auto trigger) {
        const auto before = transport->received().size();
        trigger();
        runUntilIdle();
        const auto all = routes();
        return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
    };
    EXPECT_THAT(after([] { ns::NotificationCenter::defaultCenter().post(kZIZENotificationLogin); }),
                ElementsAre("GetCategoryList", "GetTop100GodList", "GetCityCategoryList", "GetCityListFor306", "GetCityList"));
    EXPECT_THAT(after([&] { home->tableView()->refreshHeader()->beginRefreshing(); }),
                ElementsAre("GetCategoryList", "GetTop100GodList"));

    // ASSERT_TRUE returns from its function, so it needs one returning void, as this lambda does.
    // Choosing a city reloads that city's categories but neither city list.
    EXPECT_THAT(after([&] {
                    home->selectGodCityButtonAction();
                    auto picker = std::dynamic_pointer_cast<SelectCityViewController>(navigation->topViewController());
                    ASSERT_TRUE(picker);
                    picker->selectedCity("北京");
                }),
                ElementsAre("GetCategoryList", "GetTop100GodList", "GetCityCategoryList"));
    EXPECT_EQ(transport->receivedFor("GetCityCategoryList").back().body["city_name"], "北京");
    EXPECT_EQ(KvrRecordStore::cityInfo().lastDisplayCityName, "北京");

    // A GPS change sends a different third request than the picker, the 306 city list instead of
    // the city's categories, yet it also stores the new city as the last displayed one.
    EXPECT_THAT(after([] { AppDelegate::shared().gpsCityChangedBlock()("上海"); }),
                ElementsAre("GetCategoryList", "GetTop100GodList", "GetCityListFor306"));
    EXPECT_EQ(KvrRecordStore::cityInfo().lastDisplayCityName, "上海");
}

TEST_F(HomePageViewControllerTest, TopPagesAppendStepBackOnAnEmptyPageAndSurviveFailures)
{
    transport->replyOnce("GetTop100GodList", godPage(0, 20));
    open();
    EXPECT_EQ(home->homePageGodViewModelList().size(), 20u);
    EXPECT_TRUE(home->remindNoMoreView()->isHidden());

    // The empty page is requested as page 1, then the index returns to 0, so the next load asks
    // for page 1 again. Without the step back it would ask for page 2 and skip rows.
    transport->replyOnce("GetTop100GodList", godPage(100, 0));
    more();
    EXPECT_EQ(transport->receivedFor("GetTop100GodList").back().body["pageno"], "1");
    EXPECT_FALSE(home->remindNoMoreView()->isHidden()) << "an empty further page shows the list end";
    EXPECT_EQ(home->pageIndex(), 0);

    transport->replyOnce("GetTop100GodList", refusedList("忙"));
    more();
    EXPECT_EQ(transport->receivedFor("GetTop100GodList").back().body["pageno"], "1") << "the same page again";
    transport->replyOnce("GetTop100GodList", FakeTransport::failure());
    more();
    // Numbers 20 to 22 follow the first page's 0 to 19: 20 + 3 = 23 rows. This load moves the
    // index to 1, after an empty, a refused and a failed one left it at 0.
    transport->replyOnce("GetTop100GodList", godPage(20, 3));
    more();
    EXPECT_EQ(transport->receivedFor("GetTop100GodList").back().body["pageno"], "1");
    EXPECT_EQ(home->homePageGodViewModelList().size(), 23u);
    EXPECT_EQ(home->pageIndex(), 1);

    // A failed refresh keeps the rows and their page.
    transport->replyOnce("GetTop100GodList", refusedList("忙"));
    pull();
    transport->replyOnce("GetTop100GodList", FakeTransport::failure());
    pull();
    EXPECT_EQ(home->homePageGodViewModelList().size(), 23u);
    EXPECT_EQ(home->pageIndex(), 1);
    EXPECT_FALSE(home->tableView()->refreshHeader()->isRefreshing());

    // A load-more answered after a newer refresh only ends its footer.
    transport->replyOnce("GetTop100GodList", godPage(50, 20).after(2));
    more();
    transport->replyOnce("GetTop100GodList", godPage(200, 2));
    pull();
    advance(3);
    EXPECT_THAT(names(), ElementsAre("大神200", "大神201"));
    EXPECT_FALSE(home->tableView()->refreshFooter()->isRefreshing());
    EXPECT_EQ(home->pageIndex(), 0);

    // An empty refresh leaves no rows and no list end.
    transport->replyOnce("GetTop100GodList", godPage(0, 0));
    pull();
    EXPECT_TRUE(home->homePageGodViewModelList().empty());
    EXPECT_TRUE(home->remindNoMoreView()->isHidden());
}

TEST_F(HomePageViewControllerTest, AStartFromTheArchiveShowsTheStoredRowsUntilTheFirstPageArrives)
{
    transport->replyOnce("GetCategoryList",
                         FakeTransport::json({{"code", "8000"},
                                              {"result", {{"city_cat", {{{"cat_id", "10"}, {"cat_name", "线上游戏"}}}},
                                                          {"city_activity", nlohmann::json::array()}}}}));
    transport->replyOnce("GetTop100GodList", godPage(0, 3));
    open();
    EXPECT_EQ(home->homePageGodViewModelList().size(), 3u);

    // The delay leaves a gap in which the rows can come from the archive alone, and the refused
    // categories mean that the one category seen there was stored by the first opening. The late
    // page then replaces the three stored rows instead of adding to them.
    transport->replyOnce("GetTop100GodList", godPage(7, 1).after(5));
    transport->replyOnce("GetCategoryList", refusedList("忙"));
    open();
    EXPECT_THAT(names(), ElementsAre("大神0", "大神1", "大神2")) << "the stored rows first";
    ASSERT_TRUE(home->homePageViewModel());
    EXPECT_EQ(home->homePageViewModel()->homePageCategoryViewModelList.size(), 1u);
    advance(6);
    EXPECT_THAT(names(), ElementsAre("大神7"));
}

} // namespace
} // namespace kvr::test
