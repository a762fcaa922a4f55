#pragma once
// The timeline for the shell's "open", and a feed row and the comment bar for "host".
#include "shell/Shell.h"

namespace kvr::shell {

void registerFeedScreens(ScreenRegistry& screens, ViewRegistry& views);

} // namespace kvr::shell
