#pragma once
// Components that no screen of the app creates, made by name for the shell's "open" and "host"
// commands: the crop screen (with or without a block), the invitation-code form, the second assets
// picker (video or photo), the confined single-choice row and the drag-to-clear count bubble.
#include "shell/Shell.h"

namespace kvr::shell {

void registerSpareComponents(ScreenRegistry& screens, ViewRegistry& views);

} // namespace kvr::shell
