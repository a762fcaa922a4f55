#include "shell/UnreachedScreens.h"

#include "shell/MoreSheetOpener.h"
#include "ViewControllers/TellFriendsViewController/TellFriendsViewController.h"

namespace kvr::shell {

// Every screen or row that nothing in the app reaches yet joins here, with a factory that fills
// it from its fixture: screens.add("ClassName", [](const nlohmann::json& fixture) { ... });
void registerUnreachedScreens(ScreenRegistry& screens, ViewRegistry& /*views*/)
{
    // The Me tab's "Notify Friend" row opens it once that tab has its rows.
    screens.add("TellFriendsViewController", [](const nlohmann::json&) { return std::make_shared<TellFriendsViewController>(); });
    // The more sheet of one style, over a small screen that opens it.
    screens.add("KvrMoreViewController", [](const nlohmann::json& fixture) { return std::make_shared<MoreSheetOpener>(fixture); });
}

} // namespace kvr::shell
