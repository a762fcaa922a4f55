#pragma once
// The chat's input bar for the shell's "host" command, until a chat screen shows it: the bar at
// the bottom of the screen over a chat's session configuration (fixture {"kind": 0 one-to-one,
// 1 group, 2 chat room, "showOrderBtn": true|false}), answering its recording reports as a chat
// screen does (the indicator shows while recording).
#include "shell/Shell.h"

namespace kvr::shell {

void registerChatInputHost(ViewRegistry& views);

} // namespace kvr::shell
