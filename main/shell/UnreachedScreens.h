#pragma once
// The screens and rows that no screen of the app opens or shows, made by name for the shell's
// "open" and "host" commands.
#include "shell/Shell.h"

namespace kvr::shell {

void registerUnreachedScreens(ScreenRegistry& screens, ViewRegistry& views);

} // namespace kvr::shell
