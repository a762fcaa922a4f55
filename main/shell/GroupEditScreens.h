#pragma once
// The group screens no tap reaches for the shell's "open" (the single-page editor and the invite
// screen), and the group rows no screen shows (the group's list rows and the editor's rows) for
// "host". Each takes a group as "GetGroupDetail"
// answers it; without one, the stand-in's group 61, which the signed-in buyer owns.
#include "shell/Shell.h"

namespace kvr::shell {

void registerGroupEditScreens(ScreenRegistry& screens, ViewRegistry& views);

} // namespace kvr::shell
