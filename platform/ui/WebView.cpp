/*
 * Takes a page from address to screen: asks the delegate, hands the request to the page loader,
 * and turns the received HTML into a title, label text, forms and bridge calls. The address loads,
 * links, reload, back and submitted forms go through start, HTML strings through loadHTMLString,
 * and both end in finish on a later turn of the main queue. The counter load_ and the flag
 * loading_ tie them together: each load takes a new number, and finish ignores an outcome whose
 * number is outdated or whose load was stopped. The view must be owned by a shared pointer before
 * it loads anything.
 */
#include "ui/WebView.h"

#include "ui/HtmlText.h"
#include "ui/PageScripts.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "foundation/LoggableUrl.h"

#include <algorithm>
#include <cctype>

namespace ui {
namespace {

// The page's margin around its text, and the body font.
constexpr double kPageMargin = 12;
constexpr double kBodyFontSize = 16;
// The space between the page's text and its forms, and between forms.
constexpr double kFormSpacing = 16;

// One loader for all web views, held in a function static that starts empty. start reads it at
// each load, so a change takes effect from the next load on.
std::shared_ptr<PageLoader>& pageLoader()
{
    static std::shared_ptr<PageLoader> loader;
    return loader;
}

std::string lowered(std::string text)
{
    for (auto& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// The text between the page's first <title ...> and </title>, without surrounding blanks.
std::string titleOf(const std::string& html)
{
    // Tags are searched in a lowered copy, but the text is cut from the original. That works
    // because lowering goes byte by byte and keeps every offset.
    const std::string lower = lowered(html);
    const auto open = lower.find("<title");
    if (open == std::string::npos)
        return {};
    // Skips the attributes of the opening tag: in "<title id=a> Home </title>" the text starts
    // after the ">" and is trimmed to "Home". An unclosed tag or a missing end tag gives an empty
    // title.
    const auto start = lower.find('>', open);
    const auto end = start == std::string::npos ? std::string::npos : lower.find("</title>", start);
    if (end == std::string::npos)
        return {};
    const std::string text = html.substr(start + 1, end - start - 1);
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string trimmed(std::string script)
{
    // Removes blanks inside the script as well as around it, then one closing semicolon, so "
    // document.title ; " compares equal to "document.title". Use it for comparison only, as the
    // result may no longer be a valid script.
    std::erase_if(script, [](unsigned char c) { return std::isspace(c); });
    if (!script.empty() && script.back() == ';')
        script.pop_back();
    return script;
}

} // namespace

WebView::WebView(Rect frame)
    : View(frame), scrollView_(std::make_shared<ScrollView>()), pageLabel_(std::make_shared<Label>())
{
    setBackgroundColor(Color::whiteColor());
    scrollView_->alwaysBounceVertical = true;
    pageLabel_->setFont(Font::systemFont(kBodyFontSize));
    pageLabel_->setTextColor(Color::white(0.2));
    pageLabel_->setNumberOfLines(0);
    pageLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    scrollView_->addSubview(pageLabel_);
    addSubview(scrollView_);
}

void WebView::layoutSubviews()
{
    View::layoutSubviews();
    // The scroll view takes the full bounds first; the page is then laid out inside it.
    scrollView_->setFrame(bounds());
    layOutPage();
}

void WebView::layOutPage()
{
    // A view 320 wide leaves 296 for the text. The width is never below 0, so the stored value -1
    // cannot match it and forces a new layout.
    const double width = std::max(0.0, bounds().width() - 2 * kPageMargin);
    if (width == laidOutWidth_)
        return;
    laidOutWidth_ = width;
    const double height = pageLabel_->text().empty() ? 0 : pageLabel_->sizeThatFits({width, 0}).height;
    pageLabel_->setFrame({kPageMargin, kPageMargin, width, height});
    // Stacks the forms under the text. With text 100 high, bottom is 112; a form 50 high then goes
    // to 128 and ends at 178, and the content becomes 190 high with the lower margin.
    double bottom = kPageMargin + height;
    for (const auto& form : formViews_) {
        const double top = bottom + kFormSpacing;
        const double formHeight = form->heightForWidth(width);
        form->setFrame({kPageMargin, top, width, formHeight});
        bottom = top + formHeight;
    }
    scrollView_->setContentSize({bounds().width(), bottom + kPageMargin});
}

void WebView::showForms()
{
    // The previous page's forms leave the scroll view before the list is cleared, or they would
    // stay on screen under the new page.
    for (const auto& form : formViews_)
        form->removeFromSuperview();
    formViews_.clear();
    for (auto& form : PageForm::formsIn(html_, currentURL_)) {
        auto view = PageFormView::withForm(std::move(form));
        // The form view is owned by this view, so its callback holds the view weakly; a strong
        // reference would keep both alive for good.
        view->onSubmit = [weak = std::weak_ptr<View>(weak_from_this())](const std::string& url) {
            if (auto self = std::static_pointer_cast<WebView>(weak.lock()))
                self->start(url, WebViewDelegate::NavigationType::FormSubmitted, true);
        };
        scrollView_->addSubview(view);
        formViews_.push_back(std::move(view));
    }
}

void WebView::runPageScripts()
{
    const auto scripts = PageScripts::of(html_, currentURL_);
    const auto bridge = scriptBridge();
    // Handlers of the previous page are removed first, so the bridge does not go on answering for
    // a page no longer shown. The list is cleared even when the bridge has gone.
    if (bridge) {
        for (const auto& name : pageHandlers_)
            bridge->removePageHandler(name);
    }
    pageHandlers_.clear();
    if (!bridge) {
        if (!scripts.calls.empty() || !scripts.reloadingHandlers.empty())
            KVR_LOGW("the bridge scripts of {} were not run: the view has no script bridge", ns::loggableUrl(currentURL_));
        return;
    }
    // Handlers are registered before the calls below are made, so they are already in place when a
    // call reaches the bridge.
    for (const auto& name : scripts.reloadingHandlers) {
        bridge->registerPageHandler(name, [weak = std::weak_ptr<View>(weak_from_this())](const nlohmann::json&, const ScriptBridge::Respond&) {
            if (auto self = std::static_pointer_cast<WebView>(weak.lock()))
                self->reload();
        });
        pageHandlers_.push_back(name);
    }
    for (const auto& call : scripts.calls)
        bridge->callFromPage(call.handler, call.data);
}

void WebView::setPageLoader(std::shared_ptr<PageLoader> loader) { pageLoader() = std::move(loader); }

void WebView::loadURL(const std::string& url)
{
    // Cleared before start, which reads bound_ to choose the header fields; otherwise those of an
    // earlier loadRequest could go along with this load.
    bound_ = {};
    start(url, WebViewDelegate::NavigationType::Other, true);
}

void WebView::loadRequest(const URLRequest& request)
{
    bound_ = request;
    start(request.url, WebViewDelegate::NavigationType::Other, true);
}

void WebView::loadURL(const std::string& url, Progress progress, Success success, Failure failure)
{
    // A failure handler takes the place of didFailLoad in finish. The delegate is still asked
    // before the load and still told of its start and of a successful finish.
    bound_ = {};
    start(url, WebViewDelegate::NavigationType::Other, true, {std::move(progress), std::move(success), std::move(failure)});
}

bool WebView::followLink(const std::string& url)
{
    // start returns nothing, so the counter shows whether it went ahead: a delegate that refuses
    // leaves load_ unchanged, and the result is false.
    const auto before = load_;
    start(url, WebViewDelegate::NavigationType::LinkClicked, true);
    return load_ != before;
}

void WebView::start(const std::string& url, WebViewDelegate::NavigationType type, bool record, Handlers handlers)
{
    // Keeps the view alive to the end of the call, even if the delegate lets go of the last other
    // reference to it.
    const auto keep = shared_from_this();
    if (auto watcher = delegate.lock(); watcher && !watcher->shouldStartLoad(*this, url, type))
        return;
    // Taking a new number outdates a load still under way; its outcome will not match load_ in
    // finish. A refused load returns above and leaves the earlier one running.
    const uint64_t load = ++load_;
    currentURL_ = url;
    requested_.push_back(url);
    if (record)
        history_.push_back(url);
    loading_ = true;
    if (auto watcher = delegate.lock())
        watcher->webViewDidStartLoad(*this);
    std::weak_ptr<View> weak = weak_from_this();
    auto deliver = [weak, load, handlers](std::optional<std::string> html, std::string error) {
        // Goes through the main queue even when the loader answers at once, so finish does not run
        // inside start and the caller sees the load as still in progress.
        gcd::async([weak, load, handlers, html = std::move(html), error = std::move(error)] {
            if (auto self = std::static_pointer_cast<WebView>(weak.lock()))
                self->finish(load, html, error, handlers);
        });
    };
    Progress progress;
    if (handlers.progress) {
        progress = [weak, load, report = handlers.progress](long long bytes, long long total, long long expected) {
            gcd::async([weak, load, report, bytes, total, expected] {
                auto self = std::static_pointer_cast<WebView>(weak.lock());
                // Reports queued before the load ended, was stopped or was replaced are dropped
                // here, so the caller gets no progress after the outcome.
                if (self && self->load_ == load && self->loading_)
                    report(bytes, total, expected);
            });
        };
    }
    const URLRequest request{url, bound_.headersFor(url)};
    if (!url.empty())
        sent_.push_back({url, request.maskedHeaders()});
    // An empty address ends as a failure, while a missing loader ends as a success with an empty
    // page. Both use the same queued delivery as a real reply.
    if (url.empty()) {
        deliver(std::nullopt, "no address");
    } else if (const auto loader = pageLoader()) {
        loader->loadRequest(request, std::move(progress), deliver);
    } else {
        deliver(std::string(), {});
    }
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL)
{
    const auto keep = shared_from_this();
    // Takes a number like any other load and so replaces one under way. The delegate is not asked,
    // and neither the history nor the requested addresses change. The base address becomes the
    // current one, against which forms and scripts are read; if it is empty, reload does nothing.
    const uint64_t load = ++load_;
    currentURL_ = baseURL;
    loading_ = true;
    if (auto watcher = delegate.lock())
        watcher->webViewDidStartLoad(*this);
    std::weak_ptr<View> weak = weak_from_this();
    gcd::async([weak, load, html] {
        if (auto self = std::static_pointer_cast<WebView>(weak.lock()))
            self->finish(load, html, {}, {});
    });
}

void WebView::finish(uint64_t load, std::optional<std::string> html, const std::string& error, const Handlers& handlers)
{
    // A load that a later one replaced, or that was stopped, reports nothing.
    if (load != load_ || !loading_)
        return;
    // Reset before any callback, so handlers and the delegate already see the load as ended.
    loading_ = false;
    const auto keep = shared_from_this();
    if (!html) {
        KVR_LOGW("web page {} did not load: {}", ns::loggableUrl(currentURL_), error);
        // On failure the page shown before stays as it was, though currentURL_ already names the
        // address that failed.
        if (handlers.failure) {
            handlers.failure(error.empty() ? "load failed" : error);
            return;
        }
        if (auto watcher = delegate.lock())
            watcher->didFailLoad(*this, error.empty() ? "load failed" : error);
        return;
    }
    // The success handler can rewrite the page: what it returns, not what was received, gives the
    // title, text, forms and scripts.
    html_ = handlers.success ? handlers.success(*html) : std::move(*html);
    title_ = titleOf(html_);
    pageLabel_->setAttributedText(HtmlText::read(html_, pageLabel_->font()));
    showForms();
    // The new page may need another height at the same width, so the stored width is made invalid
    // before the layout is requested.
    laidOutWidth_ = -1;
    scrollView_->setContentOffset(scrollView_->minimumContentOffset());
    setNeedsLayout();
    if (auto watcher = delegate.lock())
        watcher->webViewDidFinishLoad(*this);
    // Runs after the delegate has heard of the finish, so a bridge it attaches in that call
    // already serves the page's scripts.
    runPageScripts();
}

void WebView::reload()
{
    // The address is not recorded again, so reloading adds no step to the history.
    if (!currentURL_.empty())
        start(currentURL_, WebViewDelegate::NavigationType::Reload, false);
}

// The loader is not told. Its reply still arrives, and finish discards it because loading_ is
// false.
void WebView::stopLoading() { loading_ = false; }

void WebView::goBack()
{
    if (!canGoBack())
        return;
    // With A and B in the history, B is dropped and A is loaded without being recorded, which
    // leaves A as the last entry.
    history_.pop_back();
    start(history_.back(), WebViewDelegate::NavigationType::BackForward, false);
}

std::string WebView::stringByEvaluatingJavaScript(const std::string& script)
{
    if (trimmed(script) == "document.title")
        return title_;
    scripts_.push_back(script);
    return {};
}

} // namespace ui
