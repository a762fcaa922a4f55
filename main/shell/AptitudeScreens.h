#pragma once
// The category editor, the aptitude pages and the god rows that no screen of the client opens yet,
// for the shell's "open" and "host".
#include "shell/Shell.h"

namespace kvr::shell {

void registerAptitudeScreens(ScreenRegistry& screens, ViewRegistry& views);

} // namespace kvr::shell
