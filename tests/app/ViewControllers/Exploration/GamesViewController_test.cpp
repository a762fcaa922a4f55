/*
 * Opens the games screen on a fake transport and checks which requests its page causes and how the
 * screen is laid out. The fixture puts a page loader on the web view that works through the
 * transport, so page loads and their redirects can be read back from the transport's record.
 * Replies have to be scripted and settings changed before the screen is opened, because opening it
 * runs the whole load to its end.
 */
#include "ViewControllers/GamesViewController/GamesViewController.h"

#include "TransportPageLoader.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

constexpr char kGamesTestHost[] = "https://games.test";
constexpr char kGamesTestHeader[] = "X-Session-Token";

class GamesViewControllerTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        ui::WebView::setPageLoader(std::make_shared<TransportPageLoader>());
        changeSettings([](KvrSettings& settings) {
            settings.gamesHost = std::string(kGamesTestHost) + "/";
            settings.gamesSessionHeader = kGamesTestHeader;
        });
    }

    std::shared_ptr<GamesViewController> open()
    {
        auto screen = std::make_shared<GamesViewController>();
        window = show(std::make_shared<ui::NavigationController>(screen));
        runUntilIdle();
        return screen;
    }

    /// The session header field of each page request sent, "" where it had none.
    std::vector<std::string> sentTokens() const
    {
        // One entry is pushed for each request, even without the header, so the positions match
        // the order of the requests.
        std::vector<std::string> tokens;
        for (const auto& request : transport->received()) {
            std::string token;
            for (const auto& [name, value] : request.exchange.headers)
                if (name == kGamesTestHeader)
                    token = value;
            tokens.push_back(token);
        }
        return tokens;
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::Window> window;
};

TEST_F(GamesViewControllerTest, ThePageCarriesTheSessionTokenInAHeaderOnlyToTheGamesHost)
{
    MySelfSingleton::sharedInstance().setToken(KvrSettings::current()->guestToken);
    MySelfSingleton::sharedInstance().setUser_token(KvrSettings::current()->guestToken);
    // Two hops: the first redirect stays on the games host, the second leaves it. This separates a
    // header kept for the same host from one that follows every redirect.
    transport->reply("https://games.test/game/laba", FakeTransport::redirect("https://games.test/game/laba/today"));
    transport->reply("https://games.test/game/laba/today", FakeTransport::redirect("https://cdn.elsewhere.test/laba"));
    transport->reply("https://cdn.elsewhere.test/laba", FakeTransport::text("<title>拉霸</title><p>今日剩余次数：3</p>", "text/html"));
    const auto screen = open();

    EXPECT_EQ(sentTokens(), (std::vector<std::string>{KvrSettings::current()->guestToken, KvrSettings::current()->guestToken, ""}))
        << "a visitor's page carries the guest token; the redirect elsewhere carries nothing";
    for (const auto& request : transport->received())
        EXPECT_EQ(request.exchange.url.find(KvrSettings::current()->guestToken), std::string::npos) << request.exchange.url;
    const auto& web = screen->webView();
    // The web view records just the load it was asked for, not the two redirects, and its record
    // shows the header value masked as "***".
    ASSERT_EQ(web->sentRequests().size(), 1u);
    EXPECT_EQ(web->sentRequests()[0].url, "https://games.test/game/laba");
    EXPECT_EQ(web->sentRequests()[0].headers, (ui::HeaderFields{{kGamesTestHeader, "***"}}));
    EXPECT_NE(web->pageText().find("今日剩余次数：3"), std::string::npos);
    EXPECT_EQ(screen->title(), "游戏");

    EXPECT_EQ(screen->infoLabel()->text(), "活动由Kestrova提供，与设备生产商Apple lnc.公司无关");
    const auto bounds = screen->view()->bounds();
    // The notice takes the bottom 30 points at full width, and the page must end exactly where it
    // starts.
    EXPECT_EQ(screen->infoLabel()->frame(), (ui::Rect{0, bounds.height() - 30, bounds.width(), 30}));
    EXPECT_EQ(web->frame().maxY(), screen->infoLabel()->frame().minY());
}

TEST_F(GamesViewControllerTest, WithoutAGamesHostNothingIsLoaded)
{
    // Overrides the host from SetUp, and has to come before open(), which starts the load.
    changeSettings([](KvrSettings& settings) { settings.gamesHost.clear(); });
    const auto screen = open();
    EXPECT_TRUE(transport->received().empty());
    EXPECT_TRUE(screen->webView()->sentRequests().empty());
    EXPECT_FALSE(screen->infoLabel()->text().empty()) << "the notice still shows";
}

} // namespace
} // namespace kvr::test
