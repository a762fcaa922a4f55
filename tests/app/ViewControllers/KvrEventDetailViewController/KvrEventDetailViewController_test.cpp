// The event page: its script bridge pays the page's order for the service's own main page only,
// tells the page of the payment, and shares the event with its thumbnail.
#include "ViewControllers/KvrEventDetailViewController/KvrEventDetailViewController.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"

#include "app/AppTest.h"
#include "support/FakeTransport.h"
#include "support/PendingImageFetcher.h"

#include "services/SharedServices.h"
#include "services/social/MessengerAppClient.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/ScriptedPage.h"
#include "ui/WebImage.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using svc::social::MessengerApp;
using svc::social::MessengerAppClient;

// Payment cases that must succeed start from this address. Its host is the one the screen accepts
// for paying.
constexpr char kEventPageURL[] = "https://events.kestrova.example/event/31";
constexpr char kEventShareIcon[] = "http://127.0.0.1:1/files/event-31-share.png";

/// Event pages titled "周末开黑节" unless the address says "untitled".
class EventPages : public ui::PageLoader {
public:
    // Answers within the call, so no test has to wait for a network. The title matters because the
    // screen takes its own title from the loaded page.
    void load(const std::string& url, Done done) override
    {
        done(url.find("untitled") != std::string::npos ? "<html><body>x</body></html>"
                                                        : "<html><head><title>周末开黑节</title></head></html>",
             {});
    }
};

// Puts a signed-in user, an installed WeChat and held-back pictures around the event screen. Tests
// open an event, call the bridge as the page's script would, and then read what the page was
// answered and what it heard. The loader, the fetcher and the messenger client are shared by the
// process, so they are set up before a screen opens and reset afterwards.
class KvrEventDetailTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        ui::WebView::setPageLoader(std::make_shared<EventPages>());
        ui::WebImage::shared().setFetcher(pictures);
        MessengerAppClient::shared().registerApp("wx0a1b2c3d4e5f6071");
        MessengerApp(MessengerAppClient::shared()).setInstalled(true);
        MySelfSingleton::sharedInstance().setToken(kSignedInUserToken);
        MySelfSingleton::sharedInstance().setUser_token(kSignedInUserToken);
    }

    void TearDown() override
    {
        ui::WebView::setPageLoader(nullptr);
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    // An event that cannot be shared unless the caller says so. The payment tests thus open
    // screens that have no share button and request no thumbnail.
    static std::shared_ptr<HomePageKvrEvent> event(const std::string& pageURL = kEventPageURL, const std::string& canShare = "0")
    {
        auto event = std::make_shared<HomePageKvrEvent>();
        event->compain_name = "周末开黑节";
        event->h5_link_url = pageURL;
        event->is_can_share = canShare;
        event->share_title = "周末一起开黑";
        event->share_icon = kEventShareIcon;
        event->share_link = "https://events.kestrova.example/event/31/share";
        return event;
    }

    /// Shows the page of `homePageEvent` and plays its script.
    std::shared_ptr<KvrEventDetailViewController> open(std::shared_ptr<HomePageKvrEvent> homePageEvent = event())
    {
        screen = std::make_shared<KvrEventDetailViewController>(std::move(homePageEvent));
        window = show(std::make_shared<ui::NavigationController>(screen));
        runUntilIdle();
        page = std::make_shared<ui::ScriptedPage>(screen->bridge());
        // Registers the handler through which the screen reports a payment. Calls to it are
        // recorded in heard(), apart from the direct answers to the page's own calls.
        page->listen("payInKvrCallback");
        return screen;
    }

    void pay(const nlohmann::json& data, const ui::PageFrame& frame = ui::PageFrame::main())
    {
        page->call("payForJSInKvr", data, frame);
    }

    size_t payRequests() const { return transport->receivedFor("PayForOrder").size(); }
    // True for a message as well as for a spinner, since both are progress HUDs. Tests that expect
    // a message let it run out before they check this.
    bool spinning() const { return ui::ProgressHUD::forView(*screen->view()) != nullptr; }

    std::shared_ptr<FakeTransport> transport;
    // Holds each picture request until a test delivers it or lets it fail, which makes the time
    // before a thumbnail arrives visible.
    std::shared_ptr<PendingFetcher> pictures = std::make_shared<PendingFetcher>();
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<KvrEventDetailViewController> screen;
    std::shared_ptr<ui::ScriptedPage> page;
};

// The bridge gives two signals. The direct answer echoes the call at once and says nothing about
// the payment; the report through payInKvrCallback comes only after the service has accepted it.
TEST_F(KvrEventDetailTest, ABalancePaymentIsAnsweredAtOnceThenReportedToThePage)
{
    open();
    // The delay of one second keeps the request open, so the echo, the spinner and the absence of
    // a report can be checked before the reply.
    transport->replyOnce("PayForOrder", FakeTransport::envelope(nlohmann::json::object()).after(1));
    const nlohmann::json data = {{"play_order_id", "123"}, {"pay_type", "3"}};
    pay(data);
    ASSERT_EQ(page->answers().size(), 1u);
    EXPECT_EQ(page->answers()[0].data, data);
    EXPECT_TRUE(spinning());
    EXPECT_TRUE(page->heard().empty());
    advance(1);
    runUntilIdle();
    ASSERT_EQ(payRequests(), 1u);
    const auto body = transport->receivedFor("PayForOrder")[0].body;
    EXPECT_EQ(body["play_order_id"], "123");
    EXPECT_EQ(body["pay_type"], "3");
    EXPECT_FALSE(spinning());
    ASSERT_EQ(page->heard().size(), 1u);
    EXPECT_EQ(page->heard()[0].handler, "payInKvrCallback");
    EXPECT_EQ(page->heard()[0].data, (nlohmann::json{{"pay_type", "3"}, {"token", kSignedInUserToken}}));
}

// For pay type 4 the service's reply only carries the order to hand to WeChat. Reporting at that
// point would tell the page of a payment the user has not made yet, so the report waits for
// wxPaySuccess.
TEST_F(KvrEventDetailTest, AWeChatPaymentIsReportedOnlyOnceWeChatSaysItWentThrough)
{
    open();
    transport->replyOnce("PayForOrder",
                         FakeTransport::envelope({{"pay_result", {{"partner_id", "p"}, {"prepay_id", "wx1"}, {"timestamp", 1461234567}}}}));
    pay({{"play_order_id", 123}, {"pay_type", 4}});  // numbers are taken as their text
    runUntilIdle();
    EXPECT_EQ(page->answers().size(), 1u);
    EXPECT_EQ(transport->receivedFor("PayForOrder").back().body["pay_type"], "4");
    // Stands for the WeChat app at the other end of the shared client. Its pending payment shows
    // what the screen handed over, including the timestamp that came as a number.
    MessengerApp weixin(MessengerAppClient::shared());
    ASSERT_TRUE(weixin.pendingPay());
    EXPECT_EQ(weixin.pendingPay()->prepayId, "wx1");
    EXPECT_EQ(weixin.pendingPay()->timeStamp, 1461234567u);
    EXPECT_TRUE(page->heard().empty());
    screen->wxPaySuccess();  // what the delegate calls when WeChat says the payment went through
    ASSERT_EQ(page->heard().size(), 1u);
    EXPECT_EQ(page->heard()[0].data["pay_type"], "4");
}

// In each case the call is still echoed, but the page hears of no payment and WeChat receives no
// order. Only a reply with another code has a text to show, which disappears within a second.
TEST_F(KvrEventDetailTest, OtherPayTypesCodesAndFailuresEndTheSpinnerWithoutAReport)
{
    struct Case {
        const char* name;
        nlohmann::json data;
        FakeTransport::Reply reply;
        const char* message;  // the text HUD, "" for none
    };
    const Case cases[] = {
        {"an unknown pay type", {{"play_order_id", "123"}, {"pay_type", "7"}}, FakeTransport::envelope(nlohmann::json::object()), ""},
        {"another code", {{"play_order_id", "123"}, {"pay_type", "3"}}, FakeTransport::envelope(nullptr, "8001", "订单已支付"), "订单已支付"},
        {"a failure", {{"play_order_id", "123"}, {"pay_type", "3"}}, FakeTransport::failure(), ""},
        {"a WeChat order of the wrong shape", {{"play_order_id", "123"}, {"pay_type", "4"}},
         FakeTransport::envelope({{"pay_result", "not an object"}}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        transport->replyOnce("PayForOrder", c.reply);
        pay(c.data);
        runUntilIdle();
        EXPECT_EQ(page->answers().size(), 1u);
        // Read before time advances, because the message removes itself. Without a HUD the text
        // counts as empty, which matches the cases that expect none.
        const auto hud = ui::ProgressHUD::forView(*screen->view());
        EXPECT_EQ(hud ? hud->labelText() : "", c.message);
        advance(1);
        EXPECT_FALSE(spinning());
        EXPECT_TRUE(page->heard().empty());
        EXPECT_FALSE(MessengerApp(MessengerAppClient::shared()).pendingPay());
    }
}

// Covers an array in place of an object, a missing pay type, a missing order id and an order id
// that is itself an object. The page still gets its answer, but no payment request may leave.
TEST_F(KvrEventDetailTest, AMalformedCallIsEchoedAndSendsNothing)
{
    open();
    for (const auto& data : {nlohmann::json::array({"123", "3"}), nlohmann::json{{"play_order_id", "123"}},
                             nlohmann::json{{"pay_type", "3"}}, nlohmann::json{{"play_order_id", {{"id", 1}}}, {"pay_type", "3"}}}) {
        pay(data);
        // Checked without running the loop, so the echo has to come within the call itself.
        ASSERT_FALSE(page->answers().empty());
        EXPECT_EQ(page->answers().back().data, data);
    }
    runUntilIdle();
    EXPECT_EQ(payRequests(), 0u);
    EXPECT_FALSE(spinning());
}

// The address must use https and its whole host must match. The cases try plain http, the host
// name as the beginning or the end of a longer one, the name inside a query, a sub frame of the
// right host, and a main page that has moved elsewhere after opening. Unlike a malformed call, a
// refused one is not even echoed.
TEST_F(KvrEventDetailTest, OnlyTheServicesOwnMainPageMayPay)
{
    struct Case {
        const char* pageURL;
        ui::PageFrame frame;
        const char* movedTo;  // where the main frame goes before the call, "" for nowhere
    };
    const Case cases[] = {
        {"http://events.kestrova.example/event/31", ui::PageFrame::main(), ""},
        {"https://events.kestrova.example.evil.com/event/31", ui::PageFrame::main(), ""},
        {"https://evilevents.kestrova.example/event/31", ui::PageFrame::main(), ""},
        {"https://evil.com/?u=https://events.kestrova.example", ui::PageFrame::main(), ""},
        {kEventPageURL, ui::PageFrame::sub("https://events.kestrova.example/frame"), ""},
        {kEventPageURL, ui::PageFrame::main(), "https://other.example/next"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageURL + std::string(" ") + c.movedTo);
        open(event(c.pageURL));
        // The event was opened at an accepted address here, so the check has to look at the page
        // now showing and not at the event's own link.
        if (*c.movedTo) {
            screen->webView()->followLink(c.movedTo);
            runUntilIdle();
        }
        pay({{"play_order_id", "123"}, {"pay_type", "3"}}, c.frame);
        // Left out for the sub frame case, where the main page is still the service's own and
        // would rightly hear of a payment.
        if (c.frame.isMainFrame)
            screen->paySuccess("3");  // nor is the page told of a payment
        runUntilIdle();
        EXPECT_TRUE(page->answers().empty());
        EXPECT_TRUE(page->heard().empty());
        EXPECT_FALSE(spinning());
    }
    // The transport is shared by all the cases above, so a single request from one of them would
    // show here.
    EXPECT_EQ(payRequests(), 0u);

    // The host is compared without regard to case.
    open(event("https://EVENTS.Kestrova.example/event/31"));
    transport->replyOnce("PayForOrder", FakeTransport::envelope(nlohmann::json::object()));
    pay({{"play_order_id", "123"}, {"pay_type", "3"}});
    runUntilIdle();
    EXPECT_EQ(page->heard().size(), 1u);
}

// Until a page has loaded, the screen carries the event's name; then the page's title takes its
// place. Addresses that are not web addresses are not requested at all, so there the event's name
// remains.
TEST_F(KvrEventDetailTest, ThePageLoadsOnlyAWebAddressAndTitlesTheScreen)
{
    open();
    EXPECT_EQ(screen->title(), "周末开黑节");
    EXPECT_EQ(screen->view()->backgroundColor(), ui::Color::white(0.973));
    EXPECT_EQ(screen->webView()->frame(), screen->view()->bounds());
    EXPECT_EQ(screen->webView()->requestedURLs(), std::vector<std::string>{kEventPageURL});

    auto untitled = event("https://events.kestrova.example/untitled");
    // A name that differs from the loader's usual title. The empty result shows that the page's
    // title replaces the name even when the page has none.
    untitled->compain_name = "夏日赛";
    open(untitled);
    EXPECT_EQ(screen->title(), "");

    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", ""}) {
        auto refused = event(address);
        open(refused);
        EXPECT_TRUE(screen->webView()->requestedURLs().empty()) << address;
        EXPECT_EQ(screen->title(), "周末开黑节") << address;
    }
}

// Only "1" counts as shareable. The thumbnail is asked for when the page opens, and not at the
// tap, so that the share sheet can usually open without a wait.
TEST_F(KvrEventDetailTest, OnlyAShareableEventHasAShareButtonAndItsThumbnailIsFetchedAtOnce)
{
    for (const auto& [canShare, shares] : {std::pair{"1", true}, {"0", false}, {"", false}}) {
        // The fetcher outlives each opening, so the request of the first case would otherwise be
        // counted in the next ones.
        pictures->requests.clear();
        open(event(kEventPageURL, canShare));
        EXPECT_EQ(screen->navigationItem().rightBarButtonItem() != nullptr, shares) << canShare;
        EXPECT_EQ(pictures->urls(), shares ? std::vector<std::string>{kEventShareIcon} : std::vector<std::string>{}) << canShare;
    }
}

// Three states of the thumbnail when the share button is used: already there, still on its way,
// and failed. The sheet needs the picture, so it opens at once, after the arrival, or not at all.
TEST_F(KvrEventDetailTest, SharingWaitsForTheThumbnailAndClosesTheSheetBeforeSending)
{
    MessengerApp weixin(MessengerAppClient::shared());
    // The thumbnail arrived with the page: the sheet opens at once.
    open(event(kEventPageURL, "1"));
    pictures->deliver(kEventShareIcon);
    runUntilIdle();
    screen->shareBarButtonItemAction();
    ui::Driver().settle();
    auto sheet = std::dynamic_pointer_cast<KvrMoreViewController>(popup::popupViewController(*screen));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->kvrMoreViewControllerStyle(), 0u);
    // Calls the block that the sheet runs for sharing to the timeline. The sheet has to close
    // first, so time is advanced before the message is looked for.
    sheet->blocks.shareToWeixinTimelineBlock();
    advance(1);
    EXPECT_FALSE(popup::popupViewController(*screen));
    ASSERT_TRUE(weixin.pendingShare());
    EXPECT_EQ(weixin.pendingShare()->scene, 1);
    // The message is built from the event's share fields: its title is share_title and its link is
    // share_link, not the address of the open page.
    EXPECT_EQ(weixin.pendingShare()->message.title, "周末一起开黑");
    EXPECT_EQ(weixin.pendingShare()->message.description, "");
    EXPECT_EQ(weixin.pendingShare()->message.webpageUrl, "https://events.kestrova.example/event/31/share");
    EXPECT_FALSE(weixin.pendingShare()->message.thumbData.empty());
    weixin.answerShare(-2);
    runUntilIdle();

    // Not there yet: a spinner until it arrives, then the sheet.
    auto later = event(kEventPageURL, "1");
    // An address of its own, so the picture delivered above cannot serve this event and the wait
    // is real.
    later->share_icon = "http://127.0.0.1:1/files/later.png";
    open(later);
    screen->shareBarButtonItemAction();
    EXPECT_TRUE(spinning());
    EXPECT_FALSE(popup::popupViewController(*screen));
    pictures->deliver("http://127.0.0.1:1/files/later.png");
    runUntilIdle();
    ui::Driver().settle();
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(popup::popupViewController(*screen));

    // A thumbnail that cannot be fetched: the spinner goes and no sheet opens.
    auto missing = event(kEventPageURL, "1");
    missing->share_icon = "http://127.0.0.1:1/files/missing.png";
    open(missing);
    screen->shareBarButtonItemAction();
    // A failure has to end the spinner just as an arrival does, or the screen would stay covered
    // after the tap.
    pictures->fail("http://127.0.0.1:1/files/missing.png");
    runUntilIdle();
    ui::Driver().settle();
    EXPECT_FALSE(spinning());
    EXPECT_FALSE(popup::popupViewController(*screen));
}

} // namespace
} // namespace kvr::test
