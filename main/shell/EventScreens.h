#pragma once
// The event screens for the shell's "open": an event order's detail by its id (the order list
// reaches only the orders it shows), and the page of an event as the home tab's event row opens it.
#include "shell/Shell.h"

namespace kvr::shell {

void registerEventScreens(ScreenRegistry& screens);

} // namespace kvr::shell
