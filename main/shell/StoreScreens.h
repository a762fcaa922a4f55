#pragma once
// The store and seat reservation screens, for the shell's "open" and "host" until the seat
// reservation home reaches them by taps.
#include "shell/Shell.h"

namespace kvr::shell {

void registerStoreScreens(ScreenRegistry& screens, ViewRegistry& views);

} // namespace kvr::shell
