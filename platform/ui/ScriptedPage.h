#pragma once
// A web page's script, played for tests and the shell on a script bridge: it registers handlers
// that record what the app sends them, and calls the app's handlers from the main frame or from
// a sub-frame, recording the answers.
//
//     ui::ScriptedPage page(bridge);
//     page.listen("payInKvrCallback");
//     page.call("payForJSInKvr", {{"play_order_id", "123"}, {"pay_type", "3"}});
//     page.heard();   // what the app called on the page
#include "ui/ScriptBridge.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ui {

class ScriptedPage {
public:
    struct Answer {
        std::string handler;
        nlohmann::json data;
    };

    explicit ScriptedPage(std::shared_ptr<ScriptBridge> bridge) : bridge_(std::move(bridge)) {}

    /// Registers the page handler `name`, which records every call the app makes to it.
    void listen(const std::string& name);
    /// Calls the app's handler `name` from `frame`; false when the app has none.
    bool call(const std::string& name, const nlohmann::json& data, const PageFrame& frame = PageFrame::main());

    /// The app's calls to the page's handlers, in order.
    const std::vector<ScriptBridge::Call>& heard() const { return *heard_; }
    /// The answers the app gave to the page's calls, in order.
    const std::vector<Answer>& answers() const { return *answers_; }
    const std::shared_ptr<ScriptBridge>& bridge() const { return bridge_; }

private:
    std::shared_ptr<ScriptBridge> bridge_;
    // Shared with the handlers and answer callbacks, which may outlive this page object.
    std::shared_ptr<std::vector<ScriptBridge::Call>> heard_ = std::make_shared<std::vector<ScriptBridge::Call>>();
    std::shared_ptr<std::vector<Answer>> answers_ = std::make_shared<std::vector<Answer>>();
};

} // namespace ui
