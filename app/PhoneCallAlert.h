#pragma once
// The call offer of the order screens and the chat's order panel: an alert showing the number
// ("取消", "呼叫"); "呼叫" dials it.
#include <string_view>

namespace kvr {

/// Offers to call `number` when the dialler takes it (digits, blanks and dashes after an optional
/// "+"): shown grouped, dialled as digits; any other number is not offered (one log line).
void offerPhoneCall(std::string_view number);

} // namespace kvr
