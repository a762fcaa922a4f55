#pragma once
// Keeps the stand-in service's reply to every remote method the screens call, for the screen
// fuzzer to start from: walks every screen of the catalog as the fuzzer does, signed in as the seed
// account, with each request answered by an in-process stand-in world, and keeps the first reply
// to each method.
#include "screen/ScreenReplies.h"

#include <string>

namespace fuzz {

/// The replies of a walk over every screen (`peer` the person of the chat), the seed account's
/// sign-in among them.
ScreenReplies recordScreenReplies(const std::string& peer);

} // namespace fuzz
