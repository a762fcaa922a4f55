#pragma once
// Every screen the fuzzer opens by name: each one the shell's registry makes (from an empty
// fixture), each tab of the tab bar ("MainTabBarController/<tab>"), the screens the message list
// opens, where IM messages show: a chat with a person ("MessageViewController") and the service's
// notice channels; and each row or view the shell hosts on a screen of its own ("host/<view>"),
// made from a fixture the walk takes from a real reply. The screens these push are reached by the
// walk's taps.
#include "shell/Shell.h"

#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fuzz {

class ScreenCatalog {
public:
    struct Entry {
        std::string name;
        std::function<std::shared_ptr<ui::ViewController>(const nlohmann::json& fixture)> make;
        /// The tab to select once the screen is shown; none below 0.
        long tab = -1;
        /// Whether the screen is made from a fixture; the others are given none.
        bool takesFixture = false;
    };

    /// `peer` is the person of the chat.
    explicit ScreenCatalog(const std::string& peer);

    const std::vector<Entry>& entries() const { return entries_; }
    /// The entry called `name`; for another name, one picked by the name's hash.
    const Entry& find(const std::string& name) const;

private:
    void addMessageScreens(const std::string& peer);
    void addHostedViews(const std::shared_ptr<kvr::shell::ViewRegistry>& views);

    std::vector<Entry> entries_;
};

} // namespace fuzz
