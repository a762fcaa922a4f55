#pragma once
// The profile page and the direct order to a god, by token, for the shell's "open", and the
// profile's rows for "host".
#include "shell/Shell.h"

namespace kvr::shell {

void registerProfileScreens(ScreenRegistry& screens, ViewRegistry& views);

} // namespace kvr::shell
