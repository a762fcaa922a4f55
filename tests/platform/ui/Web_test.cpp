/*
 * Tests how pages and pictures reach the screen: web views with their delegate, script bridge and
 * page text, the reading of HTML into text runs, and the shared image loader with its caches. Fake
 * page loaders and fetchers stand in for the network and are installed before the load under test.
 * A load begun by a call is finished by running the queue, so most tests start it, call
 * runUntilIdle() and then look at the recorded events. The held fetcher goes further and lets a
 * test choose the order in which answers arrive.
 */
#include "ui/HtmlText.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/ScriptBridge.h"
#include "ui/ScriptedPage.h"
#include "ui/WebImage.h"
#include "ui/WebView.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/PrintableText.h"

#include "support/LogCapture.h"
#include "support/UiTest.h"

#include <functional>
#include <map>

namespace {

// Records what the delegate hears as short strings, so a test can compare the order and the
// content of the events in one list.
class WebEvents : public ui::WebViewDelegate {
public:
    bool shouldStartLoad(ui::WebView&, const std::string& url, NavigationType) override
    {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; an address with "http" further on is refused.
        return url.rfind("http", 0) == 0;
    }
    void webViewDidStartLoad(ui::WebView&) override { events.push_back("start"); }
    // Asks for the title at the moment of the finish, so the recorded event shows which page the
    // view then held.
    void webViewDidFinishLoad(ui::WebView& view) override { events.push_back("finish " + view.stringByEvaluatingJavaScript("document.title")); }
    void didFailLoad(ui::WebView&, const std::string& error) override { events.push_back("fail " + error); }
    std::vector<std::string> events;
};

class Pages : public ui::PageLoader {
public:
    // Answers within the call itself. Delay seen by a test therefore comes from the web view and
    // not from this loader.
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
    auto recorder = std::make_shared<WebEvents>();
    web->delegate = recorder;
    // The loader is set on the class, so it serves every web view made afterwards and not just
    // this one.
    ui::WebView::setPageLoader(std::make_shared<Pages>());

    web->loadURL("https://example.com/activity");
    // The view is still loading although the fake loader answers at once, as the work waits for
    // the queue.
    EXPECT_TRUE(web->isLoading());
    runUntilIdle();
    web->loadURL("https://example.com/missing");
    runUntilIdle();
    // The delegate turns the address away, so the link is not followed, and no start appears in
    // the list below.
    EXPECT_FALSE(web->followLink("kestrova://user_detail"));
    web->loadHTMLString("<title>规则</title>");
    web->loadHTMLString("<p>no title</p>");  // replaces the load before it
    runUntilIdle();
    // The two HTML strings give two starts but one finish, as the second replaced the first before
    // it was done. The title is trimmed, and a page without one finishes with an empty title.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish 你选我来约", "start", "fail 404", "start", "start", "finish "}));
    EXPECT_EQ(web->stringByEvaluatingJavaScript("payInKvrCallback('ok')"), "");
    // A script passed in is noted and gives an empty result. The delegate's questions for
    // document.title are answered too but are not added to this list, hence the count of one.
    EXPECT_EQ(web->evaluatedScripts().size(), 1U);
}

// Reports a page in two steps of progress before handing it over.
class ProgressivePages : public Pages {
public:
    // Progress takes the bytes of this step, the bytes so far and the number expected: 10 of 25,
    // then 15 more to reach 25. The outcome then comes from the base class, so a missing page
    // fails only after full progress.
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
    auto recorder = std::make_shared<WebEvents>();
    web->delegate = recorder;
    ui::WebView::setPageLoader(std::make_shared<ProgressivePages>());
    std::vector<std::string> reports;
    const auto progress = [&](long long bytes, long long total, long long expected) {
        reports.push_back(std::to_string(bytes) + "/" + std::to_string(total) + "/" + std::to_string(expected));
    };
    const auto failure = [&](const std::string& error) { reports.push_back("failed " + error); };

    // The success handler returns the HTML to show, which lets a caller alter the page before it
    // is displayed; the failure handler replaces the delegate's report of the error.
    web->loadURL("https://example.com/agreement", progress, [](const std::string& html) { return html + "<!-- shown -->"; }, failure);
    runUntilIdle();
    EXPECT_TRUE(web->html().ends_with("<!-- shown -->"));
    web->loadURL("https://example.com/missing", progress, [](const std::string& html) { return html; }, failure);
    runUntilIdle();
    // The failing load reports both steps of progress before its error, in the order the loader
    // gave them.
    EXPECT_EQ(reports, (std::vector<std::string>{"10/10/25", "15/25/25", "10/10/25", "15/25/25", "failed 404"}));
    // The caller's handlers take the outcome; the delegate hears the starts and the finish only.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish 你选我来约", "start"}));
}

TEST_F(WebTest, ScriptBridgeCallsRegisteredHandlersOnlyAndNamesTheCaller)
{
    auto web = std::make_shared<ui::WebView>();
    web->loadURL("https://svc.example/event/31");
    runUntilIdle();
    // Asking for the bridge creates the link in both directions: the view hands back the same
    // object afterwards.
    const auto bridge = ui::ScriptBridge::bridgeForWebView(web);
    EXPECT_EQ(web->scriptBridge(), bridge);
    std::vector<ui::PageCaller> callers;
    bridge->registerHandler("payForJSInKvr",
                            [&](const nlohmann::json& data, const ui::ScriptBridge::Respond& respond, const ui::PageCaller& caller) {
                                // The caller is described by the bridge and not by the data sent,
                                // so a page cannot name itself through its arguments.
                                callers.push_back(caller);
                                respond(data);
                            });
    // Plays the page's side of the bridge: it calls handlers, keeps the answers it gets and hears
    // calls made to it.
    ui::ScriptedPage page(bridge);
    EXPECT_TRUE(page.call("payForJSInKvr", {{"order_id", "9"}}));
    // The call from a sub-frame reaches the handler as well. It is up to the handler to tell the
    // frames apart by the caller it is given.
    EXPECT_TRUE(page.call("payForJSInKvr", {{"order_id", "10"}}, ui::PageFrame::sub("https://ads.example/frame")));
    // No handler has this name, so the call is refused and neither a caller nor an answer is
    // recorded for it.
    EXPECT_FALSE(page.call("deleteEverything", {}));
    // Stops the test if a call went missing, since the lines below index into the list.
    ASSERT_EQ(callers.size(), 2U);
    EXPECT_TRUE(callers[0].fromMainFrame);
    EXPECT_EQ(callers[0].frameURL, "https://svc.example/event/31");
    EXPECT_FALSE(callers[1].fromMainFrame);
    EXPECT_EQ(callers[1].frameURL, "https://ads.example/frame");
    // For a sub-frame the two addresses differ: its own, and that of the page it is embedded in.
    EXPECT_EQ(callers[1].mainFrameURL, "https://svc.example/event/31");
    ASSERT_EQ(page.answers().size(), 2U);
    EXPECT_EQ(page.answers()[1].data["order_id"], "10");

    // The main frame's address is the one shown at the moment of the call.
    web->loadURL("https://other.example/");
    runUntilIdle();
    // The bridge was made while another page was shown, so an address remembered from then would
    // be wrong here.
    page.call("payForJSInKvr", {});
    EXPECT_EQ(callers.back().mainFrameURL, "https://other.example/");

    // Nobody on the page listens yet. The call is kept among the unanswered ones rather than lost
    // without a trace.
    bridge->callHandler("payInKvrCallback", {{"result", "success"}});
    ASSERT_EQ(bridge->unansweredCalls().size(), 1U);
    EXPECT_EQ(bridge->unansweredCalls()[0].handler, "payInKvrCallback");
    page.listen("payInKvrCallback");
    bridge->callHandler("payInKvrCallback", {{"pay_type", "3"}});
    // Only the call made after listen() is heard; the earlier one is not delivered late.
    ASSERT_EQ(page.heard().size(), 1U);
    EXPECT_EQ(page.heard()[0].data["pay_type"], "3");
}

TEST(HtmlTextTest, ReadsTheTextAPersonSeesAndNothingElse)
{
    // Runs of white space become one blank, a paragraph is set off by an empty line and list items
    // get a bullet. A "<" with no tag name after it stays text, while a tag, script or comment
    // that is never closed swallows the rest. References to code 0, a surrogate, a control code or
    // a number beyond Unicode turn into U+FFFD; an unknown name stays as written.
    const struct {
        std::string html;
        std::string text;
    } cases[] = {
        {"<div><p>One <b>bold <i>and</i></b>\n   more</p><ul><li>first</li><li>second <a href=\"/x\">link</a></li></ul></div>",
         "One bold and more\n\n\u2022 first\n\u2022 second link"},
        {"<p>Tom &amp; Jerry &lt;3 &quot;hi&quot; &#36;5 &#x4E2D;&#25991; &nbsp;x</p>", "Tom & Jerry <3 \"hi\" $5 \u4E2D\u6587 \u00A0x"},
        {"&bogus; &#0; &#xD800; &#27; &#99999999; &#x; & alone &amp", "&bogus; \uFFFD \uFFFD \uFFFD \uFFFD &#x; & alone &amp"},
        {"<html><head><title>T</title><style>p{color:red}</style></head><body>Before"
         "<script>document.write(\"<p>evil</p>\"); if (a < b) steal()</script>After<!-- a note --></body></html>",
         "BeforeAfter"},
        {"<h1>Title</h1>text<br>line two<br><br>after<hr>end", "Title\n\ntext\nline two\n\nafter\nend"},
        {"1 < 2 and 3 <= 4, <a title=\"x>y\">link</a>", "1 < 2 and 3 <= 4, link"},
        {"<p>Shown</p><p class=\"x", "Shown"},
        {"Kept<script>while (true) {}", "Kept"},
        {"A<!-- never closed <p>B</p>", "A"},
        {"a\xff\xfe b", "a\uFFFD\uFFFD b"},
        {"", ""},
    };
    // Some inputs hold bytes that are not valid UTF-8, so the failure message prints them in a
    // readable form.
    for (const auto& [html, text] : cases)
        EXPECT_EQ(ui::HtmlText::read(html, ui::Font::systemFont(16)).string(), text) << ns::printable(html);
}

TEST(HtmlTextTest, HeadingsAreBoldAndLargerThanTheBody)
{
    const auto text = ui::HtmlText::read("<h1>活动规则</h1><p>每人限领一次</p><h4>说明</h4>", ui::Font::systemFont(16));
    ASSERT_EQ(text.runs.size(), 3U);
    // The top heading is one and a half times the body size, 16 to 24; the fourth level below is
    // bold but keeps the body's 16.
    EXPECT_EQ(text.runs[0], ui::TextRun("活动规则", ui::Font::boldSystemFont(24)));
    // A run without a font is in the body's font. The blank line between blocks belongs to the run
    // that follows it, not to the one before.
    EXPECT_EQ(text.runs[1], ui::TextRun("\n\n每人限领一次"));
    EXPECT_EQ(text.runs[2], ui::TextRun("\n\n说明", ui::Font::boldSystemFont(16)));
}

TEST(HtmlTextTest, AHugePageIsCutToAWholeCharacter)
{
    std::string huge;
    // Twice the page limit, so the cut is certain to happen, and the repeated paragraph holds
    // characters of three bytes each.
    while (huge.size() < 2 * ui::HtmlText::kMaxPageBytes)
        huge += "<p>中文段落</p>";
    const auto text = ui::HtmlText::read(huge, ui::Font::systemFont(16)).string();
    // The few bytes allowed over the limit leave room for the ellipsis, which takes three in UTF-8
    // and is added after the cut.
    EXPECT_LE(text.size(), ui::HtmlText::kMaxTextBytes + 8);
    EXPECT_TRUE(text.ends_with("\u2026"));
    // A cut at a plain byte count could fall inside a three-byte character; the result must still
    // be valid UTF-8.
    EXPECT_TRUE(ns::isUtf8(text));

    // Markup alone, however much of it, shows nothing and reads in one pass.
    EXPECT_EQ(ui::HtmlText::read(std::string(ui::HtmlText::kMaxPageBytes, '<'), ui::Font::systemFont(16)).string(),
              std::string(ui::HtmlText::kMaxTextBytes, '<') + "\u2026");
    // The tag opens an attribute and no ">" ever closes it, so all of it counts as markup and no
    // text is left.
    EXPECT_EQ(ui::HtmlText::read(std::string(ui::HtmlText::kMaxPageBytes, '"').insert(0, "<a "), ui::Font::systemFont(16)).string(), "");
}

TEST_F(WebTest, WebViewShowsThePageTextWrappedAndScrolling)
{
    // Character widths are fixed by this measurer, so where the text wraps does not depend on the
    // fonts of the machine.
    ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    auto web = std::make_shared<ui::WebView>(ui::Rect{0, 0, 375, 600});
    std::string page = "<title>规则</title><h1>活动规则</h1>";
    for (int rule = 1; rule <= 60; ++rule)
        page += "<p>第" + std::to_string(rule) + "条 every rule of the event is written here in full</p>";
    web->loadHTMLString(page + "<script>alert(1)</script>");
    runUntilIdle();
    // The web view was not put into a window, so its layout is asked for by hand before sizes are
    // read.
    web->layoutIfNeeded();

    EXPECT_TRUE(web->pageText().starts_with("活动规则\n\n第1条 every rule"));
    EXPECT_EQ(web->pageText().find("alert"), std::string::npos);
    // The script in the page is neither shown as text nor run, so nothing was noted as evaluated.
    EXPECT_TRUE(web->evaluatedScripts().empty());
    const auto& scroll = web->scrollView();
    EXPECT_EQ(scroll->frame(), (ui::Rect{0, 0, 375, 600}));
    EXPECT_GT(scroll->contentSize().height, 600);
    // The content is as wide as the view: the page scrolls up and down, and long lines wrap
    // instead of running off the side.
    EXPECT_EQ(scroll->contentSize().width, 375);
    // Leaves the view at the bottom of the long page, so that the offset of 0 after the next load
    // has to come from that load.
    scroll->setContentOffset(scroll->maximumContentOffset());
    EXPECT_GT(scroll->contentOffset().y, 0);

    // A narrower view wraps the text to more lines; a new page starts at its top.
    const double wide = scroll->contentSize().height;
    // Narrowing the view from 375 to 200 must measure the text again; a height kept from the first
    // layout would be too small.
    web->setFrame({0, 0, 200, 600});
    web->layoutIfNeeded();
    EXPECT_GT(scroll->contentSize().height, wide);
    web->loadHTMLString("<p>short</p>");
    runUntilIdle();
    web->layoutIfNeeded();
    EXPECT_EQ(web->pageText(), "short");
    EXPECT_EQ(scroll->contentOffset().y, 0);
    // The height shrinks to the short text and is not held at the view's 600 or at that of the
    // page before.
    EXPECT_LT(scroll->contentSize().height, 600);
}

TEST_F(WebTest, APageUnderTheNavigationBarBeginsBelowIt)
{
    auto screen = std::make_shared<ui::ViewController>();
    auto web = std::make_shared<ui::WebView>(ui::Rect{0, 0, 375, 667});
    screen->view()->addSubview(web);
    // The web view fills the whole screen, and it is the navigation controller that lays a bar
    // over its top.
    show(std::make_shared<ui::NavigationController>(screen));
    web->loadHTMLString("<p>第一行</p>");
    runUntilIdle();
    const double barBottom = ui::Screen::statusBarHeight + ui::Screen::navigationBarHeight;
    EXPECT_EQ(web->scrollView()->contentInset().top, barBottom);
    // With an inset at the top, rest is not at 0 but at minus the inset; at 0 the first line would
    // lie under the bar.
    EXPECT_EQ(web->scrollView()->contentOffset().y, -barBottom);
}

// Answers at once and keeps each address it was asked for, in order. The list is how a test tells
// a picture taken from a cache from one fetched anew.
class FakeFetcher : public ui::ImageFetcher {
public:
    void fetch(const std::string& url, Done done) override
    {
        fetched.push_back(url);
        // The fetch itself succeeds here and hands over bytes that are no picture, so the failure
        // has to be found when they are decoded.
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
    // Reduces an outcome to one word or to its error text; each load must end in one call of this.
    auto record = [&](ui::ImagePtr image, const std::string& error) { outcomes.push_back(image ? "image" : error); };

    // The first three are turned away by their address before the fetcher is asked; only the last
    // gets as far as a fetch.
    for (const auto* url : {"ftp://host/a.png", "javascript:alert(1)", "file:///etc/passwd", "https://img/broken.png"})
        loader.load(url, record);
    // The local file lies below the data root. That is what separates it from the file address
    // refused above.
    const auto inside = ns::DataRoot::documents() / "avatar.png";
    ASSERT_TRUE(ns::Files::writeAtomically(inside, ui::Image::filled(ui::Color::blueColor(), {4, 4})->pngData()));
    loader.load("file://" + inside.string(), record);
    runUntilIdle();
    // The outcomes come in the order of the requests, refused ones included, although some of them
    // needed no fetch at all.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"only http and https addresses are loaded", "only http and https addresses are loaded",
                                                  "file outside the data root", "does not decode", "image"}));
    // The address has failed already. Without leave to retry it must not be fetched again, so the
    // list still holds it once.
    loader.load("https://img/broken.png", record, {.retryFailed = false});
    runUntilIdle();
    EXPECT_EQ(fetcher->fetched, (std::vector<std::string>{"https://img/broken.png"}));

    auto avatar = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 40, 40});
    loader.setImage(*avatar, "https://img/a.png", ui::Image::named("default_avatar"));
    // Both loads run to their end, but the view takes only the picture of its latest request,
    // whichever finishes last.
    loader.setImage(*avatar, "https://img/b.png");  // the view now wants b
    runUntilIdle();
    ASSERT_TRUE(avatar->image());
    // Compares pointers: the view shows the very object kept in the cache and not a second decoded
    // copy.
    EXPECT_EQ(avatar->image(), loader.cachedImage("https://img/b.png"));

    loader.clearMemory();
    loader.load("https://img/a.png", record);  // from the disk cache
    runUntilIdle();
    // Three fetches so far: the broken picture, a and b. The last load of a came from disk, or
    // there would be a fourth.
    EXPECT_EQ(fetcher->fetched.size(), 3U);
    EXPECT_GT(loader.diskSize(), 0U);
    loader.clearMemory();
    // With both stores empty, the next load of a has nowhere else to go and raises the fetch count
    // to 4.
    loader.clearDisk();
    EXPECT_EQ(loader.diskSize(), 0U);
    loader.load("https://img/a.png", record);
    runUntilIdle();
    EXPECT_EQ(fetcher->fetched.size(), 4U);
}

/// A fetcher that holds each fetch until the test answers it, partial bytes first when asked.
class HeldFetcher : public ui::ImageFetcher {
public:
    // Keeps the callback without a receiver for partial bytes, which answer() reads as a plain
    // fetch with one final result.
    void fetch(const std::string& url, Done done) override { held[url] = {std::move(done), nullptr}; }
    void fetchReporting(const std::string& url, Done done, Received received) override
    {
        held[url] = {std::move(done), std::move(received)};
    }
    // Delivers the bytes first as a part, if the load asked for parts, and then as the whole. The
    // address must have been fetched before, as at() throws for one that is unknown.
    void answer(const std::string& url, const ui::ImagePtr& picture)
    {
        // Copies both callbacks out of the map. A callback may start a fetch of the same address,
        // which would overwrite the entry while it is in use.
        auto [done, received] = held.at(url);
        const std::string bytes = picture->pngData();
        if (received)
            received(bytes, static_cast<int64_t>(bytes.size() + 100)); // as if more were still to come
        done(bytes, {});
    }
    // Keyed by address, so a second fetch of the same one replaces the callbacks of the first.
    std::map<std::string, std::pair<Done, Received>> held;
};

class WebImageViewTest : public WebTest {
protected:
    // The loader is shared between tests, so each test puts its own fetcher in after the base
    // set-up has run.
    void SetUp() override
    {
        WebTest::SetUp();
        ui::WebImage::shared().setFetcher(fetcher);
    }
    std::shared_ptr<HeldFetcher> fetcher = std::make_shared<HeldFetcher>();
    ui::ImagePtr red = ui::Image::filled(ui::Color::redColor(), {8, 8});
    ui::ImagePtr blue = ui::Image::filled(ui::Color::blueColor(), {8, 8});
};

TEST_F(WebImageViewTest, ALoadedPictureFadesInOverItsDurationOnTheClock)
{
    auto view = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 8, 8});
    std::vector<ui::ImagePtr> shown;
    // The picture is read at each change, which captures the steps in between and not just the
    // final state.
    view->addObserver([&](ui::ImageView& changed, ui::ImageView::Change) { shown.push_back(changed.image()); });
    // No placeholder is given, so the first change sets an empty picture. Progressive loading adds
    // the preview from the partial bytes before the full picture comes.
    ui::WebImage::shared().setImage(*view, "https://img/a.png", nullptr, nullptr, {.progressive = true, .fadeIn = true});
    fetcher->answer("https://img/a.png", red);
    runUntilIdle();
    ASSERT_EQ(shown.size(), 3U) << "the placeholder, a blurred preview, the picture";
    EXPECT_NE(shown[1], nullptr);
    EXPECT_NE(shown[1], view->image()) << "the preview is a picture of its own";
    EXPECT_EQ(view->image(), ui::WebImage::shared().cachedImage("https://img/a.png"));
    // The picture is in place but the clock has not moved since, so the fade stands at its
    // beginning. Running the queue dry does not advance it.
    EXPECT_DOUBLE_EQ(view->imageOpacity(), 0);
    advance(ui::WebImage::Options::kFadeSeconds / 2);
    // Half the duration gives half the opacity: the fade is linear.
    EXPECT_NEAR(view->imageOpacity(), 0.5, 1e-9);
    advance(ui::WebImage::Options::kFadeSeconds / 2);
    EXPECT_DOUBLE_EQ(view->imageOpacity(), 1);

    view->setImage(blue);
    EXPECT_DOUBLE_EQ(view->imageOpacity(), 1) << "a picture set by hand shows at once";
    ui::WebImage::shared().setImage(*view, "https://img/a.png", nullptr, nullptr, {.fadeIn = false});
    EXPECT_DOUBLE_EQ(view->imageOpacity(), 1) << "no fade unless asked";

    ui::WebImage::shared().setImage(*view, "https://img/b.png", nullptr, nullptr, {.fadeIn = true});
    fetcher->answer("https://img/b.png", blue);
    runUntilIdle();
    advance(0.1);
    // The fade has begun and its remaining steps are still due. Moving the clock past its end
    // shows that they cope with a view that no longer exists.
    view.reset(); // released mid-fade
    advance(1);
}

TEST_F(WebImageViewTest, ARowShowsOnlyThePictureItWantsNow)
{
    auto& loader = ui::WebImage::shared();
    auto avatar = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 40, 40});
    // This picture is set directly and does not pass through the loader, as a row without an
    // avatar address would do.
    const auto anonymous = ui::Image::named("Imported Layers");
    std::vector<std::string> completions;
    struct Case {
        const char* name;
        std::function<void()> reuse; // what the reused row shows before the first load's bytes arrive
        ui::ImagePtr expected;
    };
    // A null expectation stands for the picture of b. It cannot be named here, since it enters the
    // cache only once the case has run.
    const Case cases[] = {
        {"a picture set by hand", [&] { avatar->setImage(anonymous); }, anonymous},
        {"another load", [&] { loader.setImage(*avatar, "https://img/b.png"); fetcher->answer("https://img/b.png", blue); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first round leaves a in the caches. Both are emptied so that the second round has to
        // fetch it again and the late answer can be staged.
        loader.clearMemory();
        loader.clearDisk();
        loader.setImage(*avatar, "https://img/a.png", nullptr,
                        [&](ui::ImagePtr image, const std::string&) { completions.push_back(image ? "a" : "none"); });
        // The row is reused between the request for a and the arrival of its bytes, the moment at
        // which an old load could overwrite a new picture.
        c.reuse();
        fetcher->answer("https://img/a.png", red);
        runUntilIdle();
        EXPECT_EQ(avatar->image(), c.expected ? c.expected : loader.cachedImage("https://img/b.png"));
        EXPECT_NE(avatar->image(), loader.cachedImage("https://img/a.png"));
    }
    // One entry for each round: the view ignores the outdated picture, but the load itself
    // succeeds and its completion still runs.
    EXPECT_EQ(completions, (std::vector<std::string>{"a", "a"})) << "the caller still hears of its load";
}

TEST_F(WebImageViewTest, AButtonShowsOnlyThePicturesItWantsNow)
{
    auto& loader = ui::WebImage::shared();
    const auto added = ui::Image::named("UploadImageButton");
    using Load = void (ui::WebImage::*)(ui::Button&, const std::string&, unsigned, ui::ImagePtr, ui::WebImage::Options);
    using Shown = ui::ImagePtr (ui::Button::*)(unsigned) const;
    using Set = void (ui::Button::*)(ui::ImagePtr, unsigned);
    // Pointers to member functions let the same checks run on a button's image and on its
    // background, which have separate loading, reading and setting calls.
    struct Picture {
        const char* name;
        Load load;
        Shown shown;
        Set set;
    };
    for (const auto& picture : {Picture{"image", &ui::WebImage::setButtonImage, &ui::Button::image, &ui::Button::setImage},
                                Picture{"background", &ui::WebImage::setButtonBackgroundImage, &ui::Button::backgroundImage,
                                        &ui::Button::setBackgroundImage}}) {
        SCOPED_TRACE(picture.name);
        loader.clearMemory();
        loader.clearDisk();
        // A new button for each round, so no wish left over from the image can influence the
        // background.
        auto tile = std::make_shared<ui::Button>(ui::Rect{0, 0, 80, 80});
        const auto shown = [&] { return ((*tile).*picture.shown)(ui::ControlState::Normal); };
        // A photo that moved away, then another load: only the newer one shows, partial bytes included.
        (loader.*picture.load)(*tile, "https://img/a.png", ui::ControlState::Normal, nullptr, {.progressive = true});
        (loader.*picture.load)(*tile, "https://img/b.png", ui::ControlState::Normal, nullptr, {.progressive = true});
        // The newer load is answered first and the older one last, the order in which a button
        // that takes whatever arrives would end up with the wrong picture.
        fetcher->answer("https://img/b.png", blue);
        fetcher->answer("https://img/a.png", red);
        runUntilIdle();
        EXPECT_EQ(shown(), loader.cachedImage("https://img/b.png"));
        // A picture set by hand (the add tile) wins over a load still on its way.
        (loader.*picture.load)(*tile, "https://img/c.png", ui::ControlState::Normal, nullptr, {});
        ((*tile).*picture.set)(added, ui::ControlState::Normal);
        // The address was asked for before the picture was set by hand. Its answer comes
        // afterwards and must not replace it.
        fetcher->answer("https://img/c.png", red);
        runUntilIdle();
        EXPECT_EQ(shown(), added);
    }
}

TEST_F(WebTest, AnImageWithoutAnAddressIsNoWarningAndAFailedOneIsLoggedWithoutItsQuery)
{
    auto fetcher = std::make_shared<FakeFetcher>();
    ui::WebImage::shared().setFetcher(fetcher);
    // Captures the log from here on, so it has to exist before the first load whose messages are
    // checked.
    kvr::test::LogCapture log;
    auto avatar = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 40, 40});
    ui::WebImage::shared().setImage(*avatar, "", ui::Image::named("touxiang_moren"));
    runUntilIdle();
    // A missing address is ordinary for a user without an avatar, so it is logged at debug level
    // and not as a warning.
    EXPECT_TRUE(log.contains("debug no image address")) << log.text();
    // A thumbnail suffix on a missing avatar, a path without a host: no address to load either.
    for (const char* notHttp : {"?imageView2/0/w/100/h/100", "upload/a.jpg"})
        ui::WebImage::shared().setImage(*avatar, notHttp, ui::Image::named("touxiang_moren"));
    runUntilIdle();
    EXPECT_FALSE(log.contains("warning")) << log.text();
    EXPECT_TRUE(log.contains("debug image \"upload/a.jpg\" not loaded")) << log.text();

    // No completion is given; the log is then the one place where this failure shows.
    ui::WebImage::shared().load("https://img/broken.png?token=0a1b2c3d", nullptr);
    runUntilIdle();
    // An address that was fetched and did not decode is a real failure and gets a warning. The
    // part from "?" on is left out, as the next check confirms for its value.
    EXPECT_TRUE(log.contains("warning image https://img/broken.png not loaded")) << log.text();
    EXPECT_FALSE(log.contains("0a1b2c3d")) << log.text();
}

/// Remembers each load and the header fields it was handed.
class HeaderPages : public ui::PageLoader {
public:
    // Passes a plain load on as a request without header fields, so the list holds each load
    // whichever way it came in.
    void load(const std::string& url, Done done) override { loadRequest({url, {}}, nullptr, std::move(done)); }
    // Stores the request as it was handed over, before answering, which shows the header fields a
    // server would have received.
    void loadRequest(const ui::URLRequest& request, Progress, Done done) override
    {
        loads.push_back(request);
        done("<title>page</title>", {});
    }
    std::vector<ui::URLRequest> loads;
};

TEST_F(WebTest, HeaderFieldsGoOnlyToTheOriginOfTheirRequest)
{
    // An origin is scheme, host and port. The host is written in lower case and a port left out is
    // filled in, 443 for https and 80 for http; user name, path and fragment are dropped. A bad
    // port, another scheme or a bare path gives an empty string.
    struct Origin {
        const char* url;
        const char* origin;
    };
    for (const auto& [url, origin] : {Origin{"https://Games.Example.test/game/laba?x=1", "https://games.example.test:443"},
                                      Origin{"http://127.0.0.1:8035/game/laba", "http://127.0.0.1:8035"},
                                      Origin{"https://user:pw@host.test:8443#top", "https://host.test:8443"},
                                      Origin{"http://[::1]/a", "http://[::1]:80"},
                                      Origin{"https://host.test:44x/", ""},
                                      Origin{"ftp://host.test/", ""},
                                      Origin{"/game/laba", ""}})
        EXPECT_EQ(ui::URLRequest::originOf(url), origin) << url;

    const ui::URLRequest games{"https://games.test/game/laba", {{"X-Session-Token", "secret-token"}}};
    // A place the request might lead to next, and whether the header fields go along.
    struct Hop {
        const char* target;
        bool carries;
    };
    // The fields travel only if scheme, host and port all match. Upper case and an explicit 443
    // make no difference, but plain http, port 8443 or a longer host that merely begins with the
    // same name do.
    for (const auto& [target, carries] : {Hop{"https://games.test/game/laba/", true}, Hop{"https://GAMES.test:443/next", true},
                                          Hop{"https://elsewhere.test/game/laba", false},
                                          Hop{"http://games.test/game/laba", false}, Hop{"https://games.test:8443/", false},
                                          Hop{"https://games.test.elsewhere.test/", false}})
        EXPECT_EQ(games.headersFor(target).size(), carries ? 1u : 0u) << target;
    EXPECT_TRUE((ui::URLRequest{"http://games.test/", {{"X-Session-Token", "t"}}}.headersFor("http://games.test/").empty()))
        << "plain http away from the loopback host carries nothing";
    // The loopback host is the exception for plain http. The port has to match there too, which it
    // does with 9 on both sides.
    EXPECT_EQ((ui::URLRequest{"http://localhost:9/", {{"X-Session-Token", "t"}}}.headersFor("http://localhost:9/x").size()), 1u);

    auto pages = std::make_shared<HeaderPages>();
    ui::WebView::setPageLoader(pages);
    auto web = std::make_shared<ui::WebView>(ui::Rect{0, 0, 375, 600});
    web->loadRequest(games);
    runUntilIdle();
    // The view keeps the header fields of its request. Each address it goes to next is checked
    // against the request's origin, so this one gets none.
    web->followLink("https://elsewhere.test/page");
    runUntilIdle();
    // Going back returns to an address of the request's own origin, so the fields are sent again
    // without a new loadRequest().
    web->goBack();
    runUntilIdle();
    // The address is the same as at the start, so the origin would match; the fields stay away
    // because a plain load drops the request they belonged to.
    web->loadURL("https://games.test/game/laba");
    runUntilIdle();
    ASSERT_EQ(pages->loads.size(), 4u);
    EXPECT_EQ(pages->loads[0].headers, (ui::HeaderFields{{"X-Session-Token", "secret-token"}}));
    EXPECT_TRUE(pages->loads[1].headers.empty()) << "a link to another host";
    EXPECT_EQ(pages->loads[2].headers.size(), 1u) << "back on the games host";
    EXPECT_TRUE(pages->loads[3].headers.empty()) << "a plain load ends the binding";
    // The view's own record of what it sent keeps the field's name and masks its value, although
    // the loader was given the real one.
    EXPECT_EQ(web->sentRequests()[0].headers, (ui::HeaderFields{{"X-Session-Token", "***"}}));
    // The header value must not be readable from the page by way of its cookies either.
    EXPECT_EQ(web->stringByEvaluatingJavaScript("document.cookie"), "");
}

} // namespace
