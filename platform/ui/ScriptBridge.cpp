#include "ui/ScriptBridge.h"

#include "foundation/Log.h"

namespace ui {

void ScriptBridge::registerHandler(const std::string& name, Handler handler) { appHandlers_[name] = std::move(handler); }

void ScriptBridge::removeHandler(const std::string& name) { appHandlers_.erase(name); }

void ScriptBridge::registerPageHandler(const std::string& name, Handler handler) { pageHandlers_[name] = std::move(handler); }

void ScriptBridge::callHandler(const std::string& name, const nlohmann::json& data, Respond answer)
{
    const auto found = pageHandlers_.find(name);
    if (found == pageHandlers_.end()) {
        unanswered_.push_back({name, data});
        return;
    }
    const auto handler = found->second;
    handler(data, answer ? std::move(answer) : Respond([](const nlohmann::json&) {}));
}

bool ScriptBridge::callFromPage(const std::string& name, const nlohmann::json& data, Respond answer)
{
    const auto found = appHandlers_.find(name);
    if (found == appHandlers_.end()) {
        KVR_LOGW("the page called \"{}\", which the app does not handle", name);
        return false;
    }
    const auto handler = found->second;
    handler(data, answer ? std::move(answer) : Respond([](const nlohmann::json&) {}));
    return true;
}

} // namespace ui
