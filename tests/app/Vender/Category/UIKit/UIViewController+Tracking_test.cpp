#include "Vender/Category/UIKit/UIViewController/UIViewController+Tracking.h"

#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"
#include "ViewControllers/TimeLineViewController/TimeLineViewController.h"
#include "app/AppTest.h"
#include "foundation/Files.h"
#include "services/SharedServices.h"
#include "services/analytics/AnalyticsClient.h"
#include "support/FakeTransport.h"
#include "support/LogCapture.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kvr::test {
namespace {

class TrackingTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        svc::analytics::AnalyticsClient::shared().startWithAppkey("key", svc::analytics::ReportPolicy::Batch, "");
        // The screens' loads are answered on the virtual clock, so none is left on its way at the end.
        transport = FakeTransport::install();
        transport->replyToUnscripted(FakeTransport::failure());
    }

    void TearDown() override
    {
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    /// The pages logged so far, with their seconds on screen.
    static std::vector<std::pair<std::string, double>> pages()
    {
        std::vector<std::pair<std::string, double>> found;
        std::istringstream lines(ns::Files::read(svc::analytics::AnalyticsClient::logPath()).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            const auto entry = nlohmann::json::parse(line);
            if (entry["kind"] == "page")
                found.emplace_back(entry["page"], entry["seconds"]);
        }
        return found;
    }

    std::shared_ptr<FakeTransport> transport;
};

TEST_F(TrackingTest, EveryScreenLogsOnePagePerAppearance)
{
    tracking::load();
    tracking::load();
    auto timeline = std::make_shared<TimeLineViewController>();
    auto navigation = std::make_shared<ui::NavigationController>(timeline);
    auto window = show(navigation);

    advance(3);
    navigation->pushViewController(std::make_shared<FeedDetailViewController>("9"), false);
    advance(2);
    navigation->popViewController(false);
    runUntilIdle();

    using Pages = std::vector<std::pair<std::string, double>>;
    // The timeline's shown list page is a screen of its own.
    EXPECT_EQ(pages(), (Pages{{"TimeLineViewController", 3}, {"FeedsListViewController", 3}, {"FeedDetailViewController", 2}}));
}

TEST_F(TrackingTest, SwitchingTheTimelinesTabsEndsEachListPageOnceAfterItBegan)
{
    tracking::load();
    // Pushed as the Exploration tab pushes it, onto a bar that has its width: the tab strip is
    // centred in the bar when the screen loads.
    auto timeline = std::make_shared<TimeLineViewController>();
    auto navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    auto window = show(navigation);
    navigation->pushViewController(timeline, false);
    LogCapture log;
    ui::Driver driver;
    for (const long tab : {1L, 0L, 1L}) {
        advance(2);
        ASSERT_TRUE(driver.selectItem(*timeline->buttonBarView(), {0, tab}));
        advance(1);
        driver.settle();
    }
    navigation->pushViewController(std::make_shared<FeedDetailViewController>("9"), false);
    runUntilIdle();
    EXPECT_FALSE(log.contains("without a begin")) << log.text();
    long lists = 0;
    for (const auto& [page, seconds] : pages())
        lists += page == "FeedsListViewController" ? 1 : 0;
    EXPECT_EQ(lists, 4) << "one page view per list shown";
}

} // namespace
} // namespace kvr::test
