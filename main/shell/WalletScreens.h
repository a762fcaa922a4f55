#pragma once
// The wallet's screens and views that no screen of the app reaches yet, made by name for the
// shell's "open" and "host" commands: the tip and red-envelope amount sheet, the withdrawal bank
// settings, the withdraw screen, the points mall and the red-envelope popover.
#include "shell/Shell.h"

namespace kvr::shell {

void registerWalletScreens(ScreenRegistry& screens, ViewRegistry& views);

} // namespace kvr::shell
