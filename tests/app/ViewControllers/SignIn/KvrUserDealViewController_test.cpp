/*
 * Checks that the user agreement page is fetched anew whenever its screen appears, takes its title
 * from the HTML and logs its download progress. The log is captured through an extra sink on the
 * shared logger.
 */
#include "SignInFlowTest.h"

#include "ViewControllers/KvrUserDealViewController/KvrUserDealViewController.h"

#include "foundation/Log.h"

#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

namespace kvr::test {
namespace {

class KvrUserDealTest : public SignInFlowTest {};

TEST_F(KvrUserDealTest, ThePageLoadsOnEveryAppearanceUnderAWhiteBandLoggingItsProgress)
{
    std::ostringstream logged;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logged);
    ns::Log::logger().sinks().push_back(sink);
    const auto page = "https://content.test/mobile/help/user_agreement";
    transport->reply(page, FakeTransport::text("<html><title>Kestrova用户协议</title></html>", "text/html"));

    auto screen = std::make_shared<KvrUserDealViewController>();
    presentFlow(screen);
    EXPECT_EQ(screen->title(), "Kestrova用户协议");
    EXPECT_EQ(screen->webView()->html(), "<html><title>Kestrova用户协议</title></html>");
    EXPECT_EQ(screen->navigationView()->frame(), (ui::Rect{0, 0, 375, 64}));
    EXPECT_EQ(screen->navigationView()->backgroundColor(), ui::Color::whiteColor());
    EXPECT_EQ(screen->webView()->frame(), (ui::Rect{0, 0, 375, 667}));
    // 48 is the page's length in UTF-8 bytes: 36 ASCII characters and four Chinese ones at three
    // bytes each.
    EXPECT_NE(logged.str().find("bytesWritten = 48||totalBytesWritten = 48 || totalBytesExpectedToWrite = 48"), std::string::npos)
        << logged.str();

    // Covering and uncovering the screen makes it appear a second time, hence two requests.
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    navigation->popViewController(false);
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor(page).size(), 2u);
    EXPECT_EQ(topScreen(), screen);
    // The sink writes to a local stream, so it must leave the logger before that stream is
    // destroyed.
    ns::Log::logger().sinks().pop_back();
}

} // namespace
} // namespace kvr::test
