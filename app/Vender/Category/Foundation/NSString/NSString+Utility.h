#pragma once
// Durations as text, and fresh identifiers.
#include <string>

namespace kvr::utility {

/// Hours, minutes and seconds of a duration as plain numbers without leading zeros: "1:5" for
/// 65 seconds, "1:0:5" for 3605; whole days are not shown (25 hours give "1:0:0"). Fractions of a
/// second are dropped; a duration that is not a finite number reads as 0.
std::string getTimeDurationStringFromTimeInterval(double seconds);

/// A new random UUID as 36 upper-case characters in 8-4-4-4-12 form.
std::string generateUUID();

} // namespace kvr::utility
