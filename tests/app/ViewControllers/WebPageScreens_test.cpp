/*
 * Checks the screens that show a web page: which addresses they load, where their title comes from
 * and what they hand to WeChat when shared. Test loaders answer the page and picture requests and
 * record the addresses. A sharing test shows a screen in a navigation stack, triggers its share
 * button, taps a scene on the sheet and reads the message left pending in the shared WeChat
 * client. That client and the session are shared objects, filled in SetUp before a screen is
 * built.
 */
#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"
#include "ViewControllers/MessageOneYuanWebViewController/MessageOneYuanWebViewController.h"
#include "ViewControllers/TellFriendsViewController/TellFriendsViewController.h"

#include "Navigation/AboutMeNavigationController.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"
#include "app/AppTest.h"
#include "foundation/Log.h"
#include "services/SharedServices.h"
#include "services/social/MessengerAppClient.h"
#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/WebImage.h"
#include "ui/Window.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

namespace kvr::test {
namespace {

using svc::social::MessengerApp;
using svc::social::MessengerAppClient;

/// Pages with a <title> unless the address says "untitled"; records every address asked for.
class Pages : public ui::PageLoader {
public:
    // Answers before load returns. The address is recorded first, and tests read the list to prove
    // that a refused address never got this far.
    void load(const std::string& url, Done done) override
    {
        loaded.push_back(url);
        done(url.find("untitled") != std::string::npos ? "<html><body>x</body></html>" : "<html><head><title>邀请好友</title></head></html>",
             {});
    }
    std::vector<std::string> loaded;
};

/// Pictures for every address but those that say "missing".
class Pictures : public ui::ImageFetcher {
public:
    void fetch(const std::string& url, Done done) override
    {
        // Recorded before the outcome is decided, so a failed request counts too. The missing
        // thumbnail test relies on that to show that the address is asked for only once.
        fetched.push_back(url);
        if (url.find("missing") != std::string::npos)
            done(std::nullopt, "404");
        else
            done(ui::Image::filled(ui::Color::redColor(), {8, 8})->pngData(), {});
    }
    std::vector<std::string> fetched;
};

class WebPageScreensTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::WebView::setPageLoader(pages);
        ui::WebImage::shared().setFetcher(pictures);
        MessengerAppClient::shared().registerApp("wx0a1b2c3d4e5f6071");
        weixin().setInstalled(true);
        auto& session = MySelfSingleton::sharedInstance();
        // Token and invite code have different values, so an address shows which of them went into
        // it: the invite page is loaded with the token, but its shared link must carry K7Q2.
        session.setToken("0123456789abcdef0123456789abcdef");
        session.setUser_token("0123456789abcdef0123456789abcdef");
        session.setInvite_code("K7Q2");
    }

    void TearDown() override
    {
        // SetUp wrote to shared objects that outlive the fixture, so they are reset here, before
        // the base class undoes its own set-up.
        svc::resetSharedServices();
        AppTest::TearDown();
    }

    /// Pushes `screen` on a navigation stack of type `Navigation` and shows it.
    template <class Navigation = ui::NavigationController>
    void showInStack(const std::shared_ptr<ui::ViewController>& screen)
    {
        window = show(std::make_shared<Navigation>(screen));
        ui::Driver().settle();
    }

    /// Taps the share bar button, then the WeChat button of `scene` on the sheet that opened.
    void shareThroughSheet(ui::ViewController& screen, int scene)
    {
        // The sheet does not open when the thumbnail fails, so the screen has to settle, with the
        // picture answered, before the sheet is looked up.
        screen.navigationItem().rightBarButtonItem()->trigger();
        ui::Driver().settle();
        auto sheet = std::dynamic_pointer_cast<KvrMoreViewController>(popup::popupViewController(screen));
        // A failed ASSERT in a helper returns from the helper only and the test goes on, so
        // callers check pendingShare() themselves before they read the message.
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->kvrMoreViewControllerStyle(), 0u);
        const auto& strip = sheet->kvrMoreShareCell()->strip();
        // Scene 0 picks the session button and any other value the timeline button.
        ASSERT_TRUE(ui::Driver().tap(*strip.item(scene == 0 ? KvrMoreShareCell::WeixinSession : KvrMoreShareCell::WeixinTimeLine).button));
        advance(1);  // the pop-up slides away
        EXPECT_FALSE(popup::popupViewController(screen));
    }

    // Created with the fixture, which gtest builds anew for each test, so the recorded lists start
    // empty and the loaders exist before SetUp installs them.
    std::shared_ptr<Pages> pages = std::make_shared<Pages>();
    std::shared_ptr<Pictures> pictures = std::make_shared<Pictures>();
    // Returns a new handle over the one shared client, so separate calls see the same pending
    // share.
    static MessengerApp weixin() { return MessengerApp(MessengerAppClient::shared()); }
    std::shared_ptr<ui::Window> window;
};

TEST_F(WebPageScreensTest, APageSharesItsTitleLinkAndThumbnail)
{
    auto screen = std::make_shared<CommonWebViewController>("活动", "https://content.test/a", "http://127.0.0.1:1/files/p.jpg");
    showInStack(screen);
    EXPECT_EQ(screen->title(), "活动"); // the page's own title is not used
    EXPECT_EQ(pages->loaded, std::vector<std::string>{"https://content.test/a"});
    EXPECT_EQ(screen->webView()->backgroundColor(), ui::Color::white(0.973));

    shareThroughSheet(*screen, 1);
    // The thumbnail is asked for at 120 by 120, through a suffix added to the address the screen
    // was given.
    EXPECT_EQ(pictures->fetched.back(), "http://127.0.0.1:1/files/p.jpg?imageView2/0/w/120/h/120");
    ASSERT_TRUE(weixin().pendingShare());
    const auto& sent = weixin().pendingShare()->message;
    EXPECT_EQ(weixin().pendingShare()->scene, 1);
    EXPECT_EQ(sent.title, "活动");
    EXPECT_EQ(sent.description, "");
    EXPECT_EQ(sent.webpageUrl, "https://content.test/a");
    EXPECT_FALSE(sent.thumbData.empty());
}

// The title selects this content: the page has another address and no picture was given, yet the
// fixed picture, title and link are sent.
TEST_F(WebPageScreensTest, TheVoteActivitySharesItsFixedContent)
{
    auto screen = std::make_shared<CommonWebViewController>("Glowmeet 你选我来约", "https://content.test/other", "");
    showInStack(screen);
    shareThroughSheet(*screen, 0);
    EXPECT_EQ(pictures->fetched.back(), "http://127.0.0.1:1/files/upload/assets/vip_order_share.png?imageView2/0/w/120/h/120");
    ASSERT_TRUE(weixin().pendingShare());
    EXPECT_EQ(weixin().pendingShare()->message.title, "哎哟不错哦~一元就能约到心仪的电竞明星统统只要一元！");
    EXPECT_EQ(weixin().pendingShare()->message.webpageUrl, "https://content.test/activity/vote/info");
}

// Title and page are the same in both halves; only the type of the navigation stack differs.
// Inside AboutMeNavigationController the link becomes the invite address ending in K7Q2, with a
// bundled picture. Elsewhere the page's own address goes out, without a thumbnail because none was
// given.
TEST_F(WebPageScreensTest, TheInvitationTitleSharesTheInviteLinkOnlyInsideTheMeTab)
{
    const std::string title = "送你70元大礼包，还不快抢！";
    auto inMeTab = std::make_shared<CommonWebViewController>(title, "https://content.test/gift");
    showInStack<AboutMeNavigationController>(inMeTab);
    shareThroughSheet(*inMeTab, 0);
    ASSERT_TRUE(weixin().pendingShare());
    EXPECT_EQ(weixin().pendingShare()->message.webpageUrl, "https://content.test/activity/tell/index/K7Q2");
    EXPECT_EQ(weixin().pendingShare()->message.thumbData, ui::Image::named("gaosuFriend")->pngData());
    // The first share is answered and handled before the second begins, so that the checks below
    // are about the second message.
    weixin().answerShare(-2);
    runUntilIdle();

    auto elsewhere = std::make_shared<CommonWebViewController>(title, "https://content.test/gift");
    showInStack(elsewhere);
    shareThroughSheet(*elsewhere, 0);
    ASSERT_TRUE(weixin().pendingShare());
    EXPECT_EQ(weixin().pendingShare()->message.webpageUrl, "https://content.test/gift");
    EXPECT_TRUE(weixin().pendingShare()->message.thumbData.empty());
}

TEST_F(WebPageScreensTest, AMissingThumbnailCancelsTheShareAndAHiddenButtonOffersNone)
{
    auto screen = std::make_shared<CommonWebViewController>("活动", "https://content.test/a", "http://127.0.0.1:1/files/missing.jpg");
    showInStack(screen);
    // Called directly, because shareThroughSheet would fail here: with the thumbnail missing no
    // sheet opens.
    screen->rightBarButtonItemAction();
    screen->rightBarButtonItemAction(); // a failed address is not asked again
    ui::Driver().settle();
    EXPECT_FALSE(popup::popupViewController(*screen));
    EXPECT_EQ(pictures->fetched.size(), 1u);

    auto hidden = std::make_shared<CommonWebViewController>("活动", "https://content.test/a");
    // Set before the screen is shown, so the flag is in place when the bar is looked at.
    hidden->setHideShareButton(true);
    showInStack(hidden);
    EXPECT_FALSE(hidden->navigationItem().rightBarButtonItem());
}

TEST_F(WebPageScreensTest, OnlyWebAddressesAreLoaded)
{
    // A script, a local file, a custom scheme and an empty address. Checking both lists shows that
    // the web view was not even asked, not just that the loader stayed idle.
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "kestrova://x", ""}) {
        SCOPED_TRACE(url);
        pages->loaded.clear();
        auto screen = std::make_shared<CommonWebViewController>("活动", url);
        showInStack(screen);
        EXPECT_TRUE(pages->loaded.empty());
        EXPECT_TRUE(screen->webView()->requestedURLs().empty());
    }
}

TEST_F(WebPageScreensTest, TheInvitePageTitlesItselfAndSharesTheInviteCodeNeverTheToken)
{
    const auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    // Added last, so that pop_back below removes exactly this sink. It keeps the latest 256 lines,
    // which are searched for the token at the end.
    ns::Log::logger().sinks().push_back(sink);
    auto screen = std::make_shared<TellFriendsViewController>();
    showInStack(screen);
    EXPECT_EQ(pages->loaded, std::vector<std::string>{"https://content.test/activity/invite/index/0123456789abcdef0123456789abcdef"});
    EXPECT_EQ(screen->title(), "邀请好友");
    const auto firstItem = screen->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(firstItem);
    // The next page has no title, so the screen's title must become empty instead of keeping the
    // old one. The share button is replaced by a new item as well.
    screen->webView()->followLink("https://content.test/untitled");
    ui::Driver().settle();
    EXPECT_EQ(screen->title(), "");
    EXPECT_NE(screen->navigationItem().rightBarButtonItem(), firstItem);

    shareThroughSheet(*screen, 1);
    // Detached before the ASSERT that follows, since a failed ASSERT leaves the test at once.
    ns::Log::logger().sinks().pop_back();
    ASSERT_TRUE(weixin().pendingShare());
    const auto& sent = weixin().pendingShare()->message;
    EXPECT_EQ(sent.title, "");
    EXPECT_EQ(sent.description, "");
    EXPECT_EQ(sent.webpageUrl, "https://content.test/activity/tell/index/K7Q2");
    EXPECT_EQ(sent.thumbData, ui::Image::named("gaosuFriend")->pngData());
    for (const auto& line : sink->last_formatted())
        EXPECT_EQ(line.find("0123456789abcdef0123456789abcdef"), std::string::npos) << line;
}

// Only the values that the tests vary are parameters. share_icon is filled in so that the last
// test can show that the page does not fetch it.
MessageOneYuanCompeteViewModel oneYuanNotice(const std::string& link, const std::string& canShare, const std::string& shareUrl)
{
    MessageOneYuan notice;
    notice.link_url = link;
    notice.link_title = "一元抢单活动";
    notice.is_can_share = canShare;
    notice.share_url = shareUrl;
    notice.share_title = "一元约大神";
    notice.share_icon = "http://127.0.0.1:1/files/p.jpg";
    return MessageOneYuanCompeteViewModel(notice);
}

TEST_F(WebPageScreensTest, TheOneYuanPageLoadsOnlyWebAddresses)
{
    // Addresses with http or https are loaded; a script, a file and a text with a space are not.
    // The title comes from the notice, so it is there even when nothing is loaded.
    const struct {
        const char* link;
        bool loaded;
    } cases[] = {{"https://content.test/yiyuan", true}, {"http://content.test/yiyuan", true}, {"javascript:alert(1)", false},
                 {"file:///etc/passwd", false}, {"a b", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        pages->loaded.clear();
        auto screen = std::make_shared<MessageOneYuanWebViewController>(oneYuanNotice(c.link, "1", "https://content.test/s"));
        showInStack(screen);
        EXPECT_EQ(screen->title(), "一元抢单活动");
        EXPECT_EQ(pages->loaded.size(), c.loaded ? 1u : 0u);
    }
}

TEST_F(WebPageScreensTest, TheOneYuanPageSharesTheBareShareLinkWhenAllowed)
{
    // The share button needs both conditions: the flag must be "1" and the share address must not
    // be empty. An empty flag counts as a no.
    const struct {
        const char* canShare;
        const char* shareUrl;
        bool offered;
    } cases[] = {{"1", "https://content.test/s?id=7", true}, {"0", "https://content.test/s", false}, {"", "https://content.test/s", false},
                 {"1", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.canShare) + " " + c.shareUrl);
        auto screen = std::make_shared<MessageOneYuanWebViewController>(oneYuanNotice("https://content.test/y", c.canShare, c.shareUrl));
        showInStack(screen);
        EXPECT_EQ(screen->navigationItem().rightBarButtonItem() != nullptr, c.offered);
    }

    auto screen = std::make_shared<MessageOneYuanWebViewController>(oneYuanNotice("https://content.test/y", "1", "https://content.test/s?id=7"));
    showInStack(screen);
    // The same screen is shared twice, first to scene 0 and then to scene 1. Answering at the end
    // of a round finishes that share before the next one starts.
    for (int scene : {0, 1}) {
        SCOPED_TRACE(scene);
        shareThroughSheet(*screen, scene);
        ASSERT_TRUE(weixin().pendingShare());
        const auto& sent = weixin().pendingShare()->message;
        EXPECT_EQ(weixin().pendingShare()->scene, scene);
        EXPECT_EQ(sent.webpageUrl, "https://content.test/s?id=7") << "never the session token";
        EXPECT_EQ(sent.title, "一元约大神");
        EXPECT_EQ(sent.description, "");
        EXPECT_EQ(sent.thumbData, ui::Image::named("gaosuFriend")->pngData());
        weixin().answerShare(0);
        runUntilIdle();
    }
    EXPECT_TRUE(pictures->fetched.empty()) << "the notice's share picture is not used";
}

} // namespace
} // namespace kvr::test
