// The event order's detail screen: one load, the table it fills, the buttons the detail allows,
// the taps on its rows and buttons, and the share with its thumbnail.
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"

#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "Vender/PvwPhotoBrowser/PvwPhotoBrowser.h"

#include "Resources/LocalizedString.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"
#include "support/PendingImageFetcher.h"

#include "services/SharedServices.h"
#include "services/social/MessengerAppClient.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WebImage.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using svc::social::MessengerApp;
using svc::social::MessengerAppClient;

// Drives the event order's detail screen against a fake transport and a picture fetcher that the
// test answers by hand. open() queues one reply, pushes the screen and lets it settle; the tests
// then read the table and the buttons, tap them or call the share action. Sharing depends on two
// arrivals, the detail and the thumbnail, so the tests decide when a picture is delivered or
// fails. A share ends at the messenger client, where its pending message is read back.
constexpr char kEventLogo[] = "http://127.0.0.1:1/files/upload/event-31.jpg";
// The thumbnail is the picture's address with a size query added. It must match what the screen
// asks for to the letter, as the tests deliver and fail pictures by address.
constexpr char kEventThumbnail[] = "http://127.0.0.1:1/files/upload/event-31.jpg?imageView2/0/w/120/h/120";

// A complete detail, which the tests change by blanking or erasing single keys. The page, share,
// logo and share image addresses all differ, as do the event's name and the share title, so a
// mix-up between them shows. The place row's value is empty because its text comes from the
// play_poi fields.
nlohmann::json eventOrderDetail()
{
    return {
        {"activity_logo", kEventLogo},
        {"activity_name", "周末开黑节"},
        {"activity_url", "https://events.kestrova.example/event/31"},
        {"share_url", "https://events.kestrova.example/event/31/share"},
        {"share_title", "周末一起开黑"},
        {"share_img", "http://127.0.0.1:1/files/upload/event-31-share.png"},
        {"activity_lottery_des", "报名即可参与抽奖，每周日公布中奖名单"},
        {"play_poi_name", "星耀网咖"},
        {"play_poi_address", "长宁路 1018 号 3 楼"},
        {"play_poi_lat", "31.2201"},
        {"play_poi_lng", "121.4102"},
        {"total_fee", "25"},
        {"total_unit", "元"},
        {"activity_ext",
         {{"section0",
           {{{"key", "post_hours"}, {"name", "时长"}, {"value", "2"}, {"unit", "h"}, {"color", "#333333"}},
            {{"key", "post_address"}, {"name", "地点"}, {"value", ""}}}},
          {"section1", {{{"key", "post_level"}, {"name", "段位"}, {"value", "黄金"}, {"color", "F60"}}}}}},
    };
}

// Holds the screen with its stack and window. The transport and the fetcher last for the whole
// test, while each open() replaces the screen, the navigation and the window.
class KvrEventOrderDetailTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The transport has to be in place before open() queues a reply on it.
        transport = FakeTransport::install();
        // Picture requests stay unanswered until a test delivers or fails them, which lets the
        // share tests choose the moment.
        ui::WebImage::shared().setFetcher(pictures);
        // The share tests read the pending share, so the app is registered and the messenger is
        // marked as installed.
        MessengerAppClient::shared().registerApp("wx0a1b2c3d4e5f6071");
        MessengerApp(MessengerAppClient::shared()).setInstalled(true);
        // Both tokens get the same value; the load's body is checked against it.
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
    }

    void TearDown() override
    {
        // The shared services are reset before the base fixture is torn down, the reverse of the
        // order in SetUp.
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    /// Opens the detail of order "41" on a stack, answered with `reply`.
    void open(FakeTransport::Reply reply)
    {
        // The reply is queued first, because showing the screen starts the load.
        transport->replyOnce("GetActiveOrderInfo", std::move(reply));
        screen = std::make_shared<KvrEventOrderDetailViewController>("41");
        // A plain root controller lies underneath, so the screen is pushed as it would be from
        // another page.
        navigation = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window = show(navigation);
        navigation->pushViewController(screen, false);
        // The reply is handled first and the interface settles after it; rows and frames are read
        // only once both are done.
        runUntilIdle();
        ui::Driver().settle();
    }
    // Wraps a detail in a successful envelope. Failures and refusals go through the overload that
    // takes a reply.
    void open(const nlohmann::json& detail = eventOrderDetail()) { open(FakeTransport::envelope(detail)); }

    // Null when no popup is up or when it is of another type, so the tests use it to ask whether
    // the share sheet is open.
    std::shared_ptr<KvrMoreViewController> sheet() const
    {
        return std::dynamic_pointer_cast<KvrMoreViewController>(popup::popupViewController(*screen));
    }

    std::shared_ptr<FakeTransport> transport;
    // Made together with the fixture, so it exists when SetUp hands it to the image loader.
    std::shared_ptr<PendingFetcher> pictures = std::make_shared<PendingFetcher>();
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<KvrEventOrderDetailViewController> screen;
};

TEST_F(KvrEventOrderDetailTest, TheLoadedDetailFillsTheTableFooterAndImageCache)
{
    open();
    // One visit makes one request.
    ASSERT_EQ(transport->receivedFor("GetActiveOrderInfo").size(), 1u);
    const auto body = transport->receivedFor("GetActiveOrderInfo")[0].body;
    EXPECT_EQ(body["token"], kSignedInUserToken);
    EXPECT_EQ(body["request_id"], "41");
    EXPECT_EQ(screen->title(), localizedString("Details about playing"));
    EXPECT_FALSE(ui::ProgressHUD::forView(*screen->view()));
    const auto& table = *screen->tableView();
    // Section 0 is the header, section 1 the first group, and section 2 the second group followed
    // by the total, hence 2 rows for a group of one.
    ASSERT_EQ(table.numberOfSections(), 3);
    EXPECT_EQ(table.numberOfRows(0), 1);
    EXPECT_EQ(table.numberOfRows(1), 2);
    EXPECT_EQ(table.numberOfRows(2), 2);
    EXPECT_EQ(screen->footerLabel()->text(), "报名即可参与抽奖，每周日公布中奖名单");
    // The footer ends 67 points above the bottom edge, which leaves room for the 44-point buttons
    // beneath it.
    EXPECT_EQ(screen->footerLabel()->frame().maxY(), screen->view()->bounds().height() - 67);
    // Both sizes are asked for as soon as the detail is in, the thumbnail before anyone presses
    // share. The comparison is exact, so the share image must not be fetched here.
    EXPECT_EQ(pictures->urls(), (std::vector<std::string>{kEventLogo, kEventThumbnail}));
    EXPECT_EQ(screen->kvrEventOrderDetailAvatarTableViewCell()->kvrEventNameLabel()->text(), "周末开黑节");
    EXPECT_EQ(screen->orderKvrEventTotalFeeTableViewCell()->detailLabel()->text(), "25.00 元");
    EXPECT_EQ(screen->heightForRow(*screen->tableView(), ui::IndexPath::forRow(0, 0)), 70);
    EXPECT_EQ(screen->heightForRow(*screen->tableView(), ui::IndexPath::forRow(0, 1)), 45);
    // Index paths are given as row, then section. Row 1 of section 1 is the place row, the one row
    // here whose height comes from the view model.
    EXPECT_EQ(screen->heightForRow(*screen->tableView(), ui::IndexPath::forRow(1, 1)),
              screen->kvrEventOrderDetailViewModel()->addressCellHeight());
    EXPECT_EQ(screen->heightForRow(*screen->tableView(), ui::IndexPath::forRow(1, 2)), 45);

    // Without field rows: the header, an empty first group and the total alone.
    auto bare = eventOrderDetail();
    bare.erase("activity_ext");
    open(bare);
    // The empty group keeps its section with no rows, so the total stays in section 2.
    EXPECT_EQ(screen->tableView()->numberOfRows(1), 0);
    EXPECT_EQ(screen->tableView()->numberOfRows(2), 1);
}

TEST_F(KvrEventOrderDetailTest, AFailedLoadLeavesTheScreenEmpty)
{
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        const char* message;
    };
    // A refusal shows the server's message. A successful envelope whose data is a string holds no
    // detail and, like a failed request, shows no text.
    const Case cases[] = {
        {"another code", FakeTransport::envelope(nullptr, "8001", "订单不存在"), "订单不存在"},
        {"no record", FakeTransport::envelope("41"), ""},
        {"no answer", FakeTransport::failure(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.reply);
        const auto hud = ui::ProgressHUD::forView(*screen->view());
        // No HUD and a HUD without text both read as "", so the silent cases pass with either.
        EXPECT_EQ(hud ? hud->labelText() : "", c.message);
        // Half a second is enough for the message to be gone.
        advance(0.5);
        EXPECT_FALSE(ui::ProgressHUD::forView(*screen->view()));
        // With no view model the table has no sections at all, not a header and a total with empty
        // texts.
        EXPECT_FALSE(screen->kvrEventOrderDetailViewModel());
        EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
        EXPECT_EQ(screen->footerLabel()->text(), "");
        // The buttons were never given a frame, so they cannot be hit by a tap.
        EXPECT_EQ(screen->kvrEventInfoButton()->frame().size, (ui::Size{0, 0}));
        EXPECT_EQ(screen->shareKvrEventButton()->frame().size, (ui::Size{0, 0}));
        // The action is called directly to show that it does nothing when there is no detail to
        // share.
        screen->shareKvrEventButtonAction();
        runUntilIdle();
        EXPECT_FALSE(sheet());
    }
}

TEST_F(KvrEventOrderDetailTest, TheButtonsStandByTheAddressesTheDetailHas)
{
    struct Case {
        const char* pageURL;
        const char* shareURL;
        bool info, share;
        ui::Rect infoFrame, shareFrame;
    };
    // Together the buttons split the width of 375 into a third and two thirds, 125 and 250. One
    // alone takes the full width. An empty frame stands for a button that is hidden.
    const Case cases[] = {
        {"https://events.kestrova.example/event/31", "https://s.example/31", true, true, {0, 623, 125, 44}, {125, 623, 250, 44}},
        {"https://events.kestrova.example/event/31", "", true, false, {0, 623, 375, 44}, {}},
        {"", "https://s.example/31", false, true, {}, {0, 623, 375, 44}},
        {"", "", false, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pageURL) + " | " + c.shareURL);
        auto detail = eventOrderDetail();
        detail["activity_url"] = c.pageURL;
        detail["share_url"] = c.shareURL;
        open(detail);
        EXPECT_EQ(!screen->kvrEventInfoButton()->isHidden(), c.info);
        EXPECT_EQ(!screen->shareKvrEventButton()->isHidden(), c.share);
        // The frame of a hidden button is left unchecked.
        if (c.info) {
            EXPECT_EQ(screen->kvrEventInfoButton()->frame(), c.infoFrame);
        }
        if (c.share) {
            EXPECT_EQ(screen->shareKvrEventButton()->frame(), c.shareFrame);
        }
    }
}

TEST_F(KvrEventOrderDetailTest, ThePlaceRowOpensTheMapThePictureThePhotosAndTheButtonThePage)
{
    open();
    ui::Driver driver;
    // These three rows lead nowhere, and the screen must still be on top after them.
    ASSERT_TRUE(driver.selectRow(*screen->tableView(), ui::IndexPath::forRow(0, 1)));  // an ordinary row
    ASSERT_TRUE(driver.selectRow(*screen->tableView(), ui::IndexPath::forRow(0, 0)));  // the header row
    ASSERT_TRUE(driver.selectRow(*screen->tableView(), ui::IndexPath::forRow(1, 2)));  // the total row
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), screen);
    ASSERT_TRUE(driver.selectRow(*screen->tableView(), ui::IndexPath::forRow(1, 1)));
    driver.settle();
    const auto map = std::dynamic_pointer_cast<SimpleMapViewController>(navigation->topViewController());
    ASSERT_TRUE(map);
    // The map takes the venue's name as its title.
    EXPECT_EQ(map->title(), "星耀网咖");
    // The map is popped so that the taps below reach the detail screen again.
    navigation->popViewController(false);

    // The picture has not been delivered at this point; the browser opens all the same and loads
    // it by its address.
    ASSERT_TRUE(driver.tap(*screen->kvrEventOrderDetailAvatarTableViewCell()->avatarImageView()));
    advance(1);
    ASSERT_TRUE(screen->presentedViewController());
    const auto* browser = dynamic_cast<PvwPhotoBrowser*>(screen->presentedViewController());
    ASSERT_TRUE(browser);
    ASSERT_EQ(browser->numberOfPhotos(), 1u);
    // The browser gets the full picture, not the 120-point thumbnail.
    EXPECT_EQ(browser->photoAtIndex(0)->photoURLText(), kEventLogo);
    // The browser covers the screen and has to go before the button is tapped.
    screen->dismissViewController(false);
    runUntilIdle();

    ASSERT_TRUE(driver.tap(*screen->kvrEventInfoButton()));
    driver.settle();
    const auto page = std::dynamic_pointer_cast<CommonWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    // The page is titled with the share title, not the event's name, and opens the event's own
    // address, not the share address.
    EXPECT_EQ(page->titleText(), "周末一起开黑");
    EXPECT_EQ(page->url(), "https://events.kestrova.example/event/31");
    EXPECT_EQ(page->shareImageURL(), "http://127.0.0.1:1/files/upload/event-31-share.png");
    EXPECT_TRUE(page->hideShareButton());
}

TEST_F(KvrEventOrderDetailTest, ACachedThumbnailOpensTheSheetOnTheNextTurnAndSharesTheEventsPage)
{
    MessengerApp weixin(MessengerAppClient::shared());
    open();
    // Delivering the thumbnail before the press puts it in the cache, which is the path this test
    // follows.
    pictures->deliver(kEventThumbnail);
    runUntilIdle();
    screen->shareKvrEventButtonAction();
    EXPECT_FALSE(sheet()) << "the sheet waits for the next turn of the main queue";
    runUntilIdle();
    ui::Driver().settle();
    ASSERT_TRUE(sheet());
    EXPECT_FALSE(sheet()->imageIsNil());
    // The sheet's block is called in place of a tap on its button; the second that follows lets
    // the sheet close and the share go out.
    sheet()->blocks.shareToWeixinSessionBlock();
    advance(1);
    EXPECT_FALSE(sheet());
    ASSERT_TRUE(weixin.pendingShare());
    // The session share carries scene 0; the timeline share in the next test carries 1.
    EXPECT_EQ(weixin.pendingShare()->scene, 0);
    // The message takes the event's name as its title, not the share title, and leaves the
    // description empty.
    EXPECT_EQ(weixin.pendingShare()->message.title, "周末开黑节");
    EXPECT_EQ(weixin.pendingShare()->message.description, "");
    // When the detail has both addresses, the event's own page is the one shared.
    EXPECT_EQ(weixin.pendingShare()->message.webpageUrl, "https://events.kestrova.example/event/31");
    EXPECT_FALSE(weixin.pendingShare()->message.thumbData.empty());
}

TEST_F(KvrEventOrderDetailTest, AThumbnailStillToComeOpensTheSheetWhenItArrivesAndAFailedOneNever)
{
    MessengerApp weixin(MessengerAppClient::shared());
    // The detail has no page of its own: the share address is shared.
    auto detail = eventOrderDetail();
    detail["activity_url"] = "";
    open(detail);
    // The thumbnail's request is still out, so the press is only remembered.
    screen->shareKvrEventButtonAction();
    runUntilIdle();
    EXPECT_FALSE(sheet());
    // The arrival alone opens the sheet, without a second press.
    pictures->deliver(kEventThumbnail);
    runUntilIdle();
    ui::Driver().settle();
    ASSERT_TRUE(sheet());
    EXPECT_FALSE(sheet()->imageIsNil()) << "the sheet is told the thumbnail is there";
    sheet()->blocks.shareToWeixinTimelineBlock();
    advance(1);
    ASSERT_TRUE(weixin.pendingShare());
    EXPECT_EQ(weixin.pendingShare()->scene, 1);
    EXPECT_EQ(weixin.pendingShare()->message.webpageUrl, "https://events.kestrova.example/event/31/share");
    // The pending share is answered so that it does not stay open through the second half.
    weixin.answerShare(-2);
    runUntilIdle();

    auto failing = eventOrderDetail();
    // Another picture is used, because the first one's thumbnail is already in the cache.
    failing["activity_logo"] = "http://127.0.0.1:1/files/missing.jpg";
    open(failing);
    pictures->fail("http://127.0.0.1:1/files/missing.jpg?imageView2/0/w/120/h/120");
    runUntilIdle();
    // The fetcher's list still holds the requests of the first half, so the count is compared with
    // itself and not with a fixed number.
    const auto asked = pictures->requests.size();
    screen->shareKvrEventButtonAction();
    runUntilIdle();
    ui::Driver().settle();
    EXPECT_FALSE(sheet());
    EXPECT_EQ(pictures->requests.size(), asked) << "a thumbnail that failed is not asked again";
}

TEST_F(KvrEventOrderDetailTest, SharingWithoutAShareAddressSaysSo)
{
    auto detail = eventOrderDetail();
    // The event's own page is still there, and it is what a share would send; the missing share
    // address stops the share anyway. The button is hidden in this state, so the action is called
    // directly.
    detail.erase("share_url");
    open(detail);
    screen->shareKvrEventButtonAction();
    // The message is up at once, before the main queue has run.
    const auto hud = ui::ProgressHUD::forView(*screen->view());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "地址错误");
    advance(0.7);
    EXPECT_FALSE(ui::ProgressHUD::forView(*screen->view()));
    // Running the queue once more shows that no sheet follows late.
    runUntilIdle();
    EXPECT_FALSE(sheet());
}

} // namespace
} // namespace kvr::test
