/*
 * Routes named calls both ways between the app and a page through two separate maps, so one name
 * can be registered on each side without a clash. A call to a page handler that is absent is kept
 * in a list, while a page's call to an absent app handler returns false. The web view is held
 * weakly, and its address is read afresh for each call that finds its handler.
 */
#include "ui/ScriptBridge.h"

#include "ui/WebView.h"

#include "foundation/Log.h"
#include "foundation/PrintableText.h"

namespace ui {

std::shared_ptr<ScriptBridge> ScriptBridge::bridgeForWebView(const std::shared_ptr<WebView>& webView)
{
    auto bridge = std::make_shared<ScriptBridge>();
    bridge->webView_ = webView;
    if (webView)
        webView->setScriptBridge(bridge);
    return bridge;
}

void ScriptBridge::registerHandler(const std::string& name, AppHandler handler) { appHandlers_[name] = std::move(handler); }

void ScriptBridge::removeHandler(const std::string& name) { appHandlers_.erase(name); }

void ScriptBridge::registerPageHandler(const std::string& name, Handler handler) { pageHandlers_[name] = std::move(handler); }

void ScriptBridge::removePageHandler(const std::string& name) { pageHandlers_.erase(name); }

std::string ScriptBridge::mainFrameURL() const
{
    const auto webView = webView_.lock();
    return webView ? webView->currentURL() : std::string();
}

void ScriptBridge::callHandler(const std::string& name, const nlohmann::json& data, Respond answer)
{
    const auto found = pageHandlers_.find(name);
    if (found == pageHandlers_.end()) {
        unanswered_.push_back({name, data});
        return;
    }
    // Copied out of the map, so a handler that removes or replaces itself while running does not
    // destroy the function being executed.
    const auto handler = found->second;
    // An empty `answer` becomes a function that does nothing, so the handler can respond without
    // checking.
    handler(data, answer ? std::move(answer) : Respond([](const nlohmann::json&) {}));
}

bool ScriptBridge::callFromPage(const std::string& name, const nlohmann::json& data, Respond answer, const PageFrame& frame)
{
    const auto found = appHandlers_.find(name);
    if (found == appHandlers_.end()) {
        KVR_LOGW("the page called \"{}\", which the app does not handle", ns::printable(name));
        return false;
    }
    PageCaller caller;
    caller.mainFrameURL = mainFrameURL();
    caller.fromMainFrame = frame.isMainFrame;
    // For the main frame, `frame.url` is ignored and both addresses come from the same reading.
    caller.frameURL = frame.isMainFrame ? caller.mainFrameURL : frame.url;
    const auto handler = found->second;
    handler(data, answer ? std::move(answer) : Respond([](const nlohmann::json&) {}), caller);
    return true;
}

} // namespace ui
