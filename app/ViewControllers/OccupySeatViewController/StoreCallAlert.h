#pragma once
// The call offer of the seat screens: an alert titled with the store's number, "Cancel" and "call".
// "call" dials the number when the dialler takes it (digits after an optional "+", spaces and "-"
// removed); any other number, an empty one included, opens nothing and leaves one log line.
#include <string>

namespace kvr {

void offerStoreCall(const std::string& tel);

} // namespace kvr
