#pragma once
// The god's rating of the buyer and the order details' rating rows, which nothing in the app
// reaches by taps yet, for the shell's "open" and "host".
#include "shell/Shell.h"

namespace kvr::shell {

void registerRatingScreens(ScreenRegistry& screens, ViewRegistry& views);

} // namespace kvr::shell
