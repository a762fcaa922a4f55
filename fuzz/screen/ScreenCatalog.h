#pragma once
// Every screen the fuzzer opens by name: each one the shell's registry makes (from an empty
// fixture), each tab of the tab bar ("MainTabBarController/<tab>"), and the screens the message
// list opens, where IM messages show: a chat with a person ("MessageViewController") and the
// service's notice channels. The screens these push are reached by the walk's taps.
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fuzz {

class ScreenCatalog {
public:
    struct Entry {
        std::string name;
        std::function<std::shared_ptr<ui::ViewController>()> make;
        /// The tab to select once the screen is shown; none below 0.
        long tab = -1;
    };

    /// `peer` is the person of the chat.
    explicit ScreenCatalog(const std::string& peer);

    const std::vector<Entry>& entries() const { return entries_; }
    /// The entry called `name`; for another name, one picked by the name's hash.
    const Entry& find(const std::string& name) const;

private:
    void addMessageScreens(const std::string& peer);

    std::vector<Entry> entries_;
};

} // namespace fuzz
