#include "Vender/Category/Foundation/NSDate/NSDate+CurrentTimeMillis.h"

#include "foundation/Date.h"

#include <cmath>

namespace kvr::currenttimemillis {

std::int64_t currentTimeMillis() {
    // As the system clock gives it: whole seconds and whole microseconds.
    const double now = ns::Date::now().timeIntervalSince1970();
    const double wholeSeconds = std::floor(now);
    const auto microseconds = static_cast<std::int64_t>(std::round((now - wholeSeconds) * 1e6));
    return static_cast<std::int64_t>(wholeSeconds) * 1000 + microseconds / 1000;
}

} // namespace kvr::currenttimemillis
