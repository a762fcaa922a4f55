#include "ui/ImageView.h"
#include "ui/ScriptBridge.h"
#include "ui/WebImage.h"
#include "ui/WebView.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"

#include "support/UiTest.h"

namespace {

class Recorder : public ui::WebViewDelegate {
public:
    bool shouldStartLoad(ui::WebView&, const std::string& url, NavigationType) override
    {
        return url.rfind("http", 0) == 0;
    }
    void webViewDidStartLoad(ui::WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(ui::WebView& view) override { events.push_back("finish " + view.stringByEvaluatingJavaScript("document.title")); }
    void didFailLoad(ui::WebView&, const std::string& error) override { events.push_back("fail " + error); }
    std::vector<std::string> events;
};

class Pages : public ui::PageLoader {
public:
    void load(const std::string& url, Done done) override
    {
        if (url.find("missing") != std::string::npos)
            done(std::nullopt, "404");
        else
            done("<html><head><title> 你选我来约 </title></head></html>", {});
    }
};

class WebTest : public kvr::test::UiTest {};

TEST_F(WebTest, WebViewReportsLoadsAndTheDocumentTitle)
{
    auto web = std::make_shared<ui::WebView>(ui::Rect{0, 0, 375, 600});
    auto recorder = std::make_shared<Recorder>();
    web->delegate = recorder;
    ui::WebView::setPageLoader(std::make_shared<Pages>());

    web->loadURL("https://example.com/activity");
    EXPECT_TRUE(web->isLoading());
    runUntilIdle();
    web->loadURL("https://example.com/missing");
    runUntilIdle();
    EXPECT_FALSE(web->followLink("kestrova://user_detail"));
    web->loadHTMLString("<title>规则</title>");
    web->loadHTMLString("<p>no title</p>");  // replaces the load before it
    runUntilIdle();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish 你选我来约", "start", "fail 404", "start", "start", "finish "}));
    EXPECT_EQ(web->stringByEvaluatingJavaScript("payInKvrCallback('ok')"), "");
    EXPECT_EQ(web->evaluatedScripts().size(), 1U);
}

// Reports a page in two steps of progress before handing it over.
class ProgressivePages : public Pages {
public:
    void loadWithProgress(const std::string& url, Progress progress, Done done) override
    {
        progress(10, 10, 25);
        progress(15, 25, 25);
        load(url, std::move(done));
    }
};

TEST_F(WebTest, ALoadWithHandlersReportsProgressAndHandsTheOutcomeToTheCaller)
{
    auto web = std::make_shared<ui::WebView>(ui::Rect{0, 0, 375, 600});
    auto recorder = std::make_shared<Recorder>();
    web->delegate = recorder;
    ui::WebView::setPageLoader(std::make_shared<ProgressivePages>());
    std::vector<std::string> reports;
    const auto progress = [&](long long bytes, long long total, long long expected) {
        reports.push_back(std::to_string(bytes) + "/" + std::to_string(total) + "/" + std::to_string(expected));
    };
    const auto failure = [&](const std::string& error) { reports.push_back("failed " + error); };

    web->loadURL("https://example.com/agreement", progress, [](const std::string& html) { return html + "<!-- shown -->"; }, failure);
    runUntilIdle();
    EXPECT_TRUE(web->html().ends_with("<!-- shown -->"));
    web->loadURL("https://example.com/missing", progress, [](const std::string& html) { return html; }, failure);
    runUntilIdle();
    EXPECT_EQ(reports, (std::vector<std::string>{"10/10/25", "15/25/25", "10/10/25", "15/25/25", "failed 404"}));
    // The caller's handlers take the outcome; the delegate hears the starts and the finish only.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish 你选我来约", "start"}));
}

TEST_F(WebTest, ScriptBridgeCallsRegisteredHandlersOnly)
{
    ui::ScriptBridge bridge;
    nlohmann::json received;
    bridge.registerHandler("payForJSInKvr", [&](const nlohmann::json& data, ui::ScriptBridge::Respond respond) {
        received = data;
        respond({{"code", "8000"}});
    });
    nlohmann::json answer;
    EXPECT_TRUE(bridge.callFromPage("payForJSInKvr", {{"order_id", "9"}}, [&](const nlohmann::json& a) { answer = a; }));
    EXPECT_EQ(received["order_id"], "9");
    EXPECT_EQ(answer["code"], "8000");
    EXPECT_FALSE(bridge.callFromPage("deleteEverything", {}));

    bridge.callHandler("payInKvrCallback", {{"result", "success"}});
    ASSERT_EQ(bridge.unansweredCalls().size(), 1U);
    EXPECT_EQ(bridge.unansweredCalls()[0].handler, "payInKvrCallback");
}

class FakeFetcher : public ui::ImageFetcher {
public:
    void fetch(const std::string& url, Done done) override
    {
        fetched.push_back(url);
        if (url.find("broken") != std::string::npos)
            done(std::string("not a picture"), {});
        else
            done(ui::Image::filled(ui::Color::redColor(), {8, 8})->pngData(), {});
    }
    std::vector<std::string> fetched;
};

TEST_F(WebTest, WebImagesLoadOnlyAllowedAddressesAndAreCached)
{
    auto fetcher = std::make_shared<FakeFetcher>();
    auto& loader = ui::WebImage::shared();
    loader.setFetcher(fetcher);
    std::vector<std::string> outcomes;
    auto record = [&](ui::ImagePtr image, const std::string& error) { outcomes.push_back(image ? "image" : error); };

    for (const auto* url : {"ftp://host/a.png", "javascript:alert(1)", "file:///etc/passwd", "https://img/broken.png"})
        loader.load(url, record);
    const auto inside = ns::DataRoot::documents() / "avatar.png";
    ASSERT_TRUE(ns::Files::writeAtomically(inside, ui::Image::filled(ui::Color::blueColor(), {4, 4})->pngData()));
    loader.load("file://" + inside.string(), record);
    runUntilIdle();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"only http and https addresses are loaded", "only http and https addresses are loaded",
                                                  "file outside the data root", "does not decode", "image"}));
    loader.load("https://img/broken.png", record, {.retryFailed = false});
    runUntilIdle();
    EXPECT_EQ(fetcher->fetched, (std::vector<std::string>{"https://img/broken.png"}));

    auto avatar = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 40, 40});
    loader.setImage(*avatar, "https://img/a.png", ui::Image::named("default_avatar"));
    loader.setImage(*avatar, "https://img/b.png");  // the view now wants b
    runUntilIdle();
    ASSERT_TRUE(avatar->image());
    EXPECT_EQ(avatar->image(), loader.cachedImage("https://img/b.png"));

    loader.clearMemory();
    loader.load("https://img/a.png", record);  // from the disk cache
    runUntilIdle();
    EXPECT_EQ(fetcher->fetched.size(), 3U);
    EXPECT_GT(loader.diskSize(), 0U);
    loader.clearMemory();
    loader.clearDisk();
    EXPECT_EQ(loader.diskSize(), 0U);
    loader.load("https://img/a.png", record);
    runUntilIdle();
    EXPECT_EQ(fetcher->fetched.size(), 4U);
}

} // namespace
