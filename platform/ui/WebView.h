#pragma once
// The web view stand-in. It loads a URL (through a page loader the app wires to its HTTP layer; with
// none, the page loads empty) or an HTML string, tells its delegate of the start, the finish or the
// failure of each load on the next turn of the main queue, and answers "document.title" from the
// page's <title>. It shows the page as a plain reader does (see HtmlText): the body's text wrapped
// to its width, then the controls of the page's forms (PageForm, PageFormView), scrolling when
// longer; a submitted form loads its submission address. It runs no code: of the page's scripts
// only the declared bridge calls and handlers (PageScripts) act, through the view's script bridge,
// and every script evaluated from outside other than "document.title" is recorded and answers empty.
//
// A request with header fields (loadRequest) binds them to its origin: they go with every load of
// that origin the view makes (redirect hops, links, reload, back) and with none elsewhere. Scripts
// cannot read them, and the requests the view records mask their values.
#include "ui/Label.h"
#include "ui/PageFormView.h"
#include "ui/PageLoader.h"
#include "ui/ScriptBridge.h"
#include "ui/URLRequest.h"
#include "ui/ScrollView.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class WebView;

class WebViewDelegate {
public:
    enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, Other };

    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoad(WebView&, const std::string& /*url*/, NavigationType) { return true; }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void didFailLoad(WebView&, const std::string& /*error*/) {}
};

class WebView : public View {
public:
    explicit WebView(Rect frame = {});

    std::weak_ptr<WebViewDelegate> delegate;
    /// The loader every web view uses (nothing: pages load empty).
    static void setPageLoader(std::shared_ptr<PageLoader> loader);

    void loadURL(const std::string& url);
    /// Loads `request.url` with its header fields, which stay bound to its origin.
    void loadRequest(const URLRequest& request);
    /// Loads `url` and hands the outcome to the caller instead of the delegate: progress reports
    /// as the loader gives them, then either `success` with the received HTML (its result is what
    /// the view shows) or `failure` with the error. Every block runs on the main queue.
    using Progress = PageLoader::Progress;
    using Success = std::function<std::string(const std::string& html)>;
    using Failure = std::function<void(const std::string& error)>;
    void loadURL(const std::string& url, Progress progress, Success success, Failure failure);
    void loadHTMLString(const std::string& html, const std::string& baseURL = {});
    void reload();
    void stopLoading();
    bool canGoBack() const { return history_.size() > 1; }
    void goBack();

    bool isLoading() const { return loading_; }
    /// The address of the page shown (or being loaded).
    const std::string& currentURL() const { return currentURL_; }
    const std::string& html() const { return html_; }
    /// Every URL asked for, in order.
    const std::vector<std::string>& requestedURLs() const { return requested_; }
    /// Every load handed to the page loader, in order, with the header fields it carried masked.
    const std::vector<URLRequest>& sentRequests() const { return sent_; }
    /// "document.title" gives the page's title; any other script is recorded and gives "".
    std::string stringByEvaluatingJavaScript(const std::string& script);
    const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
    /// What a link tapped in the page does: asks the delegate, then loads.
    bool followLink(const std::string& url);

    /// The script bridge attached to this view (ScriptBridge::bridgeForWebView), if it still exists.
    std::shared_ptr<ScriptBridge> scriptBridge() const { return scriptBridge_.lock(); }
    void setScriptBridge(const std::shared_ptr<ScriptBridge>& bridge) { scriptBridge_ = bridge; }

    /// The scroll view that holds the page's text.
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    /// The text of the page shown.
    std::string pageText() const { return pageLabel_->text(); }
    /// The controls of the page's forms, in the page's order.
    const std::vector<std::shared_ptr<PageFormView>>& formViews() const { return formViews_; }

    std::string visibleText() const override { return title_; }

protected:
    void layoutSubviews() override;

private:
    struct Handlers {
        Progress progress;
        Success success;
        Failure failure;
    };
    void start(const std::string& url, WebViewDelegate::NavigationType type, bool record, Handlers handlers = {});
    void finish(uint64_t load, std::optional<std::string> html, const std::string& error, const Handlers& handlers);
    /// Sizes the page's text and forms to the width, measuring again only when the width or the page changed.
    void layOutPage();
    /// Puts up the controls of the forms of the page just loaded.
    void showForms();
    /// Acts on the declared scripts of the page just loaded: registers its handlers on the bridge
    /// (dropping those of the page before) and makes its calls.
    void runPageScripts();

    std::string currentURL_;
    std::string html_;
    std::string title_;
    std::vector<std::string> history_;
    std::vector<std::string> requested_;
    std::vector<URLRequest> sent_;
    /// The request whose header fields the view's loads may carry (none after a plain load).
    URLRequest bound_;
    std::vector<std::string> scripts_;
    std::weak_ptr<ScriptBridge> scriptBridge_;
    bool loading_ = false;
    uint64_t load_ = 0;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<Label> pageLabel_;
    std::vector<std::shared_ptr<PageFormView>> formViews_;
    /// The bridge handlers the page shown registered.
    std::vector<std::string> pageHandlers_;
    double laidOutWidth_ = -1;
};

using WebViewPtr = std::shared_ptr<WebView>;

} // namespace ui
