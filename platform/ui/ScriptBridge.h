#pragma once
// The bridge between a web page and the app: the app registers named handlers that the page calls
// with JSON data (and an optional callback for the answer), and calls handlers the page registered.
// Here the page is played by tests and the shell: callFromPage stands for the page's call, and
// registerPageHandler for a handler of the page; calls to a page handler that does not exist are
// recorded. A page call to a handler the app did not register is refused with one log line.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ui {

class ScriptBridge {
public:
    using Respond = std::function<void(const nlohmann::json& answer)>;
    using Handler = std::function<void(const nlohmann::json& data, Respond respond)>;

    struct Call {
        std::string handler;
        nlohmann::json data;
    };

    // The app's side.
    void registerHandler(const std::string& name, Handler handler);
    void removeHandler(const std::string& name);
    /// Calls a handler of the page; `answer`, when given, receives the page's answer.
    void callHandler(const std::string& name, const nlohmann::json& data, Respond answer = nullptr);
    /// The calls to page handlers that the page did not register.
    const std::vector<Call>& unansweredCalls() const { return unanswered_; }

    // The page's side.
    void registerPageHandler(const std::string& name, Handler handler);
    /// The page calls the app's handler `name`; false when there is none.
    bool callFromPage(const std::string& name, const nlohmann::json& data, Respond answer = nullptr);

private:
    std::map<std::string, Handler> appHandlers_;
    std::map<std::string, Handler> pageHandlers_;
    std::vector<Call> unanswered_;
};

} // namespace ui
