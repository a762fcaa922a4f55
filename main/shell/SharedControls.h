#pragma once
// The shared controls (sheets, pop-ups, menus, switches, tags, stars, pagers, prompt bar, small
// views), made by name for the shell's "open" and "host" commands, filled from their fixtures.
#include "shell/Shell.h"

namespace kvr::shell {

void registerSharedControls(ScreenRegistry& screens, ViewRegistry& views);

} // namespace kvr::shell
