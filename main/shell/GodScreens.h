#pragma once
// The god side's screens and rows that nothing in the app reaches by taps yet, for the shell's
// "open" and "host".
#include "shell/Shell.h"

namespace kvr::shell {

void registerGodScreens(ScreenRegistry& screens, ViewRegistry& views);

} // namespace kvr::shell
