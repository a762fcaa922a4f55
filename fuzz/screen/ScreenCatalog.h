#pragma once
// Every screen the fuzzer opens by name: each one the shell's registry makes (from the part of a
// real reply that is its model, or from an empty fixture), each tab of the tab bar
// ("MainTabBarController/<tab>"), the screens the message list opens, where IM messages show: a
// chat with a person ("MessageViewController") and the service's notice channels; each row or view
// the shell hosts on a screen of its own ("host/<view>"), made from the part of a real reply that
// fits it; and the screens that need a state the seed account never has (signed out, a group
// chat, a finished order, a map ordering default), each opened as its opener would open it, with a
// model made from a real reply (ScreenCatalogStates.cpp); and the tab bar with the person's call
// ringing in. The screens these push are reached by
// the walk's taps.
#include "screen/Arrivals.h"
#include "screen/ScreenReplies.h"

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
        /// What the screen is made from; the others are given an empty object.
        FixtureSource fixture{};
    };

    /// The person of the chat is the peer of `arrivals`, whose notices are the models of the
    /// pages the notice channels open; the chats with the person and in a group open on what the
    /// person said there before (Arrivals::deliverHistory), a red envelope among it.
    explicit ScreenCatalog(const Arrivals& arrivals);

    const std::vector<Entry>& entries() const { return entries_; }
    /// The entry called `name`; for another name, one picked by the name's hash.
    const Entry& find(const std::string& name) const;

    /// An entry that makes `Screen` with no arguments.
    template <class Screen>
    static Entry made(std::string name)
    {
        return {std::move(name), [](const nlohmann::json&) { return std::static_pointer_cast<ui::ViewController>(std::make_shared<Screen>()); }};
    }

private:
    void addRegistryScreens(const std::shared_ptr<kvr::shell::ScreenRegistry>& screens);
    void addMessageScreens();
    void addHostedViews(const std::shared_ptr<kvr::shell::ViewRegistry>& views);
    void addSignedOutScreens();
    void addGroupScreens();
    void addOrderScreens();
    void addOtherStateScreens();
    void addMediaScreens();
    void addNoticePages(const Arrivals& arrivals);

    /// The seeds whose messages the chats open on.
    std::shared_ptr<const Arrivals> history_;
    std::vector<Entry> entries_;
};

} // namespace fuzz
