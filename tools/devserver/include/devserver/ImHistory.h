#pragma once
// What the world's people and the service's own accounts sent to the world's accounts before the
// run, delivered into their streams when the service starts, so a returning user finds these
// conversations at the next login. The fixture "im/history.json": account -> messages
//   {"from": a person's token or a service account's role ("system_notice"), "minutesAgo",
//    "text" | "custom" ({"type", "data"}), "ext" (a service account's own extension)}
// A person's message names them as their client would; a service account's message names its
// account ("token" of its extension, of a custom notice's data). Each message has an id of its own, the same at every start.
#include "devserver/ImService.h"

#include <filesystem>

namespace devserver {

/// Delivers the history of `fixtures` (none when the file is missing) as of `now` (seconds since 1970).
void seedImHistory(ImService& im, const ImSettings& settings, const std::filesystem::path& fixtures, double now);

} // namespace devserver
