#include "screen/ScreenCatalog.h"

#include "shell/Shell.h"
#include "shell/UnreachedScreens.h"

#include "MainTabBarController.h"

#include <algorithm>

namespace fuzz {

ScreenCatalog::ScreenCatalog()
{
    auto screens = std::make_shared<kvr::shell::ScreenRegistry>("screen");
    kvr::shell::ViewRegistry views("view");
    kvr::shell::registerUnreachedScreens(*screens, views);
    for (const auto& name : screens->names())
        entries_.push_back({name, [screens, name] { return screens->make(name, nlohmann::json::object()); }});
    for (long tab = 0; tab < kvr::MainTabBarController::kTabCount; ++tab)
        entries_.push_back({"MainTabBarController/" + std::to_string(tab),
                            [] { return std::static_pointer_cast<ui::ViewController>(std::make_shared<kvr::MainTabBarController>()); },
                            tab});
}

const ScreenCatalog::Entry& ScreenCatalog::find(const std::string& name) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&name](const Entry& entry) { return entry.name == name; });
    return found != entries_.end() ? *found : entries_[std::hash<std::string>{}(name) % entries_.size()];
}

} // namespace fuzz
