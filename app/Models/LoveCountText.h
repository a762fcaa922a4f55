#pragma once
// Love counts in thousands, millions and billions, as profiles and feed rows show them.
#include <cstdint>
#include <optional>
#include <string>

namespace kvr::lovecount {

/// "%0.1fk" of the count from 10,000, "%0.1fm" from 1,000,000, "%0.1fb" from 1,000,000,000, the
/// division taken in 32-bit floats (so 999,999 gives "1000.0k"); nothing below 10,000.
std::optional<std::string> abbreviated(std::int64_t count);

} // namespace kvr::lovecount
