#include "shell/UnreachedScreens.h"

#include "shell/SharedControls.h"

namespace kvr::shell {

// Every screen or row that nothing in the app reaches yet joins here, with a factory that fills
// it from its fixture: screens.add("ClassName", [](const nlohmann::json& fixture) { ... });
void registerUnreachedScreens(ScreenRegistry& screens, ViewRegistry& views) { registerSharedControls(screens, views); }

} // namespace kvr::shell
