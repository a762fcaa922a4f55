#pragma once
// The wall-clock time as a timestamp.
#include <cstdint>

namespace kvr::currenttimemillis {

/// Whole milliseconds since 1970-01-01 00:00 UTC.
std::int64_t currentTimeMillis();

} // namespace kvr::currenttimemillis
