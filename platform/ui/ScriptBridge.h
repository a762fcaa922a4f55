#pragma once
// The bridge between a web page and the app: the app registers named handlers that the page calls
// with JSON data (and an optional callback for the answer), and calls handlers the page registered.
// A bridge made for a web view tells each app handler where the call came from: the calling frame
// (the main frame, or a sub-frame with its own address) and the address the main frame shows at
// the moment of the call, so a handler can serve only the pages it trusts.
//
// The page's side is played by the web view for the page's declared scripts (see PageScripts), and
// by tests and the shell (see ScriptedPage): callFromPage stands for the page's call, and
// registerPageHandler for a handler of the page; calls to a page handler that does not exist are
// recorded. A page call to a handler the app did not register is refused with
// one log line.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class WebView;

/// The frame of a page that makes a call.
struct PageFrame {
    bool isMainFrame = true;
    /// A sub-frame's own address; the main frame's is the web view's.
    std::string url;

    static PageFrame main() { return {}; }
    static PageFrame sub(std::string url) { return {false, std::move(url)}; }
};

/// Where a page's call came from, taken at the moment of the call.
struct PageCaller {
    bool fromMainFrame = true;
    /// The address of the calling frame.
    std::string frameURL;
    /// The address the main frame shows.
    std::string mainFrameURL;
};

class ScriptBridge {
public:
    using Respond = std::function<void(const nlohmann::json& answer)>;
    /// A handler of the page.
    using Handler = std::function<void(const nlohmann::json& data, Respond respond)>;
    /// A handler of the app, told who called.
    using AppHandler = std::function<void(const nlohmann::json& data, Respond respond, const PageCaller& caller)>;

    struct Call {
        std::string handler;
        nlohmann::json data;
    };

    /// A bridge of no web view: every caller's main frame shows nothing.
    ScriptBridge() = default;
    /// The bridge of `webView`, which the web view names as its bridge from now on.
    static std::shared_ptr<ScriptBridge> bridgeForWebView(const std::shared_ptr<WebView>& webView);

    // The app's side.
    void registerHandler(const std::string& name, AppHandler handler);
    void removeHandler(const std::string& name);
    /// Calls a handler of the page; `answer`, when given, receives the page's answer.
    void callHandler(const std::string& name, const nlohmann::json& data, Respond answer = nullptr);
    /// The calls to page handlers that the page did not register.
    const std::vector<Call>& unansweredCalls() const { return unanswered_; }
    /// The address the web view's main frame shows now (empty without a web view).
    std::string mainFrameURL() const;

    // The page's side.
    void registerPageHandler(const std::string& name, Handler handler);
    void removePageHandler(const std::string& name);
    /// The page calls the app's handler `name` from `frame`; false when there is none.
    bool callFromPage(const std::string& name, const nlohmann::json& data, Respond answer = nullptr,
                      const PageFrame& frame = PageFrame::main());

private:
    std::weak_ptr<WebView> webView_;
    std::map<std::string, AppHandler> appHandlers_;
    std::map<std::string, Handler> pageHandlers_;
    std::vector<Call> unanswered_;
};

} // namespace ui
