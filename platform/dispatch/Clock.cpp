/*
 * Measures seconds from the clock's construction, unaffected by wall-clock changes.
 */
#include "dispatch/Clock.h"

namespace gcd {

Seconds RealClock::now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

} // namespace gcd
