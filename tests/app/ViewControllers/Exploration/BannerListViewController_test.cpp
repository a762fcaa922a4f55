/*
 * Checks the banner list from the view model up to the web page a row opens. A visit shows the
 * archived rows, and asks the server only on the first load or when the official activity counter
 * is above zero. A successful answer replaces rows and archive and clears the counter; a failed
 * one leaves all three alone. Archive, first-load flag and counter are shared state that outlives
 * a screen, so the tests set them before open(), which reads them.
 */
#include "ViewControllers/BannerListViewController/BannerListViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "NotifyMessageManager.h"
#include "ViewControllers/BannerListViewController/BannerListTableViewCell.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "ui/NavigationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;

// Gives each of the four picture fields its own address. The id also appears in the title, which
// lets titles() tell which record is shown.
nlohmann::json bannerRecord(const std::string& id, const std::string& link)
{
    nlohmann::json banner = {{"id", id}, {"title", "活动" + id}, {"link", link}, {"share_img", "https://img.test/s" + id + ".jpg"}};
    for (const char* field : {"iphone_4", "iphone_5", "iphone_6", "iphone_6plus"})
        banner[field] = "https://img.test/" + id + "/" + field + ".jpg";
    return banner;
}

FakeTransport::Reply bannersReply(const std::vector<nlohmann::json>& banners)
{
    return FakeTransport::envelope({{"banner_models", nlohmann::json(banners)}});
}

class BannerListViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
    }

    // Reads the settings, changes one flag and writes them back, so the other screens' flags keep
    // their values.
    static void firstLoad(bool first)
    {
        auto flags = KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings();
        flags.bannerListFirstLoad = first;
        KvrNestCacheManager::defaultManager().archiveViewControllerFirstLoadSettings(flags);
    }

    // Running until idle lets a load started by the opening finish before the test looks at the
    // rows.
    void open()
    {
        screen = std::make_shared<BannerListViewController>("Official Activity");
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = show(navigation);
        runUntilIdle();
    }

    std::vector<std::string> titles() const
    {
        std::vector<std::string> shown;
        for (const auto& row : screen->dataSource())
            shown.push_back(row->titleText);
        return shown;
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<BannerListViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

// Size and scale together choose the picture: 375x667 takes a6 at scale 2 but a6p at scale 3. A
// size outside the known phones, such as 768x1024, takes a6 with the smaller height of 146. The
// row is always 6 points higher than its picture.
TEST_F(BannerListViewControllerTest, ThePictureAndItsHeightFollowTheScreenSize)
{
    struct Case {
        ui::Size screen;
        double scale;
        const char* field;
        double height;
    };
    const auto banner = std::make_shared<Banner>();
    banner->iphone_4 = "a4";
    banner->iphone_5 = "a5";
    banner->iphone_6 = "a6";
    banner->iphone_6plus = "a6p";
    for (const auto& [size, scale, field, height] : {Case{{320, 480}, 2, "a4", 146}, Case{{320, 568}, 2, "a5", 146},
                                                     Case{{375, 667}, 2, "a6", 179}, Case{{375, 667}, 3, "a6p", 202},
                                                     Case{{414, 736}, 3, "a6p", 202}, Case{{768, 1024}, 2, "a6", 146}}) {
        // Set before the model is made, because the model works out its picture and heights on
        // construction.
        ui::Screen::main().set(size, scale);
        const BannerViewModel model(banner);
        EXPECT_EQ(model.imageURL, field) << size.width << "x" << size.height;
        EXPECT_EQ(model.imageHeight, height);
        EXPECT_EQ(model.cellHeight, height + 6);
    }
    ui::Screen::main().set({414, 736}, 3);
    const auto kept = std::vector{std::make_shared<BannerViewModel>(banner)};
    ASSERT_TRUE(KvrNestCacheManager::defaultManager().archiveBannerList(kept));
    // The archive is read back on a smaller screen, where a new model would get 146 + 6 = 152. The
    // restored one keeps 202 + 6 = 208 and its a6p picture, so restoring does not measure again.
    ui::Screen::main().set({320, 568}, 2);
    const auto restored = KvrNestCacheManager::defaultManager().getBannerListCache();
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0]->cellHeight, 208) << "the heights as they were made";
    EXPECT_EQ(restored[0]->imageURL, "a6p");

    const BannerViewModel bare(std::make_shared<Banner>());
    EXPECT_EQ(bare.imageURL, "") << "no picture for the size: the placeholder stays";
}

// The three turns build on each other. The first visit replaces the archived banner 1 with 7. The
// second sends nothing and shows 7 from the archive, although the server would now answer 8. The
// third finds a counter of 2, loads 8 and sets the counter back to zero.
TEST_F(BannerListViewControllerTest, TheFirstVisitAndANewActivityLoadOtherVisitsShowTheArchive)
{
    struct Case {
        bool firstLoad;
        long counter;
        bool sends;
        std::vector<std::string> shown;
    };
    KvrNestCacheManager::defaultManager().archiveBannerList(
        {std::make_shared<BannerViewModel>(KvrModelMapper::modelFromJson<Banner>(bannerRecord("1", "https://a.test/1")))});
    for (const auto& [first, counter, sends, shown] :
         {Case{true, 0, true, {"活动7"}}, Case{false, 0, false, {"活动7"}}, Case{false, 2, true, {"活动8"}}}) {
        transport->reply("GetRollBanners", bannersReply({bannerRecord(first ? "7" : "8", "https://a.test/")}));
        firstLoad(first);
        NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kOfficialActivity, counter);
        // Calls of earlier turns stay recorded, so only the difference counts.
        const auto before = transport->receivedFor("GetRollBanners").size();
        open();
        EXPECT_EQ(transport->receivedFor("GetRollBanners").size() - before, sends ? 1u : 0u) << first << "/" << counter;
        EXPECT_EQ(titles(), shown) << first << "/" << counter;
        EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kOfficialActivity), sends ? 0 : counter);
        // Holds in every turn: the first visit clears the flag, and the others start with it
        // cleared.
        EXPECT_FALSE(KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings().bannerListFirstLoad);
        EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
    }
    // Set after the page opened, so the refresh must read the city when it sends.
    AppDelegate::shared().setDisplayCity("上海");
    screen->tableViewHeaderRefresh();
    runUntilIdle();
    const auto sent = transport->receivedFor("GetRollBanners").back().body;
    EXPECT_EQ(sent["token"], kSignedInUserToken);
    EXPECT_EQ(sent["city_name"], "上海");
}

TEST_F(BannerListViewControllerTest, AFailedRefreshKeepsTheRowsTheArchiveAndTheCounter)
{
    firstLoad(false);
    KvrNestCacheManager::defaultManager().archiveBannerList(
        {std::make_shared<BannerViewModel>(KvrModelMapper::modelFromJson<Banner>(bannerRecord("1", "https://a.test/1")))});
    // With the first-load flag off, this counter is what makes open() send a request.
    NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kOfficialActivity, 2);
    // Two single answers in order: the opening gets the refusal, the pull to refresh gets the
    // failed connection.
    transport->replyOnce("GetRollBanners", FakeTransport::envelope("", "8020", "城市无活动"));
    transport->replyOnce("GetRollBanners", FakeTransport::failure());
    open();
    EXPECT_THAT(hudTexts(*screen->view()), ElementsAre("城市无活动"));
    advance(0.3);
    EXPECT_TRUE(hudTexts(*screen->view()).empty()) << "a quarter of a second";
    screen->tableView()->refreshHeader()->beginRefreshing();
    runUntilIdle();
    // Banner 1 came from the archive when the page opened and survives both failures.
    EXPECT_THAT(titles(), ElementsAre("活动1"));
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getBannerListCache().size(), 1u);
    // The counter stays at 2, so a later visit will try again.
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kOfficialActivity), 2);
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());

    // A successful answer without banners is no failure: it empties both the rows and the archive.
    transport->reply("GetRollBanners", bannersReply({}));
    screen->tableViewHeaderRefresh();
    runUntilIdle();
    EXPECT_TRUE(screen->dataSource().empty()) << "an empty list is a list";
    EXPECT_TRUE(KvrNestCacheManager::defaultManager().getBannerListCache().empty());
}

TEST_F(BannerListViewControllerTest, ARowOpensItsWebPageUnlessTheLinkIsNoWebPage)
{
    // The first-load flag forces the request, so the rows come from the two records above the
    // archive.
    firstLoad(true);
    transport->reply("GetRollBanners", bannersReply({bannerRecord("7", "https://a.test/7"), bannerRecord("9", "ftp://a.test/9")}));
    open();
    const auto cell = std::dynamic_pointer_cast<BannerListTableViewCell>(screen->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    // The picture starts 5 points down and is 179 high, which leaves one point below it in a row
    // of 185.
    EXPECT_EQ(cell->bannerImageView()->frame(), (ui::Rect{0, 5, 375, 179}));
    EXPECT_EQ(screen->heightForRow(*screen->tableView(), {0, 0}), 185);

    // The ftp row is tried first, while the list is still on top, so a wrongly opened page would
    // show at once.
    screen->didSelectRow(*screen->tableView(), {0, 1});
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), screen) << "ftp: opens nothing";
    screen->didSelectRow(*screen->tableView(), {0, 0});
    runUntilIdle();
    const auto page = std::dynamic_pointer_cast<CommonWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->titleText(), "活动7");
    EXPECT_EQ(page->url(), "https://a.test/7");
    EXPECT_EQ(page->shareImageURL(), "https://img.test/s7.jpg");
}

} // namespace
} // namespace kvr::test
