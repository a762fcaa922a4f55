/*
 * Draws bounded integers from a replaceable source, by default one Mersenne Twister seeded from
 * the random device and guarded by a mutex.
 */
#include "foundation/Random.h"

#include "foundation/Overridable.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <random>

namespace ns {
namespace {

std::uint32_t systemUniform(std::uint32_t bound)
{
    static std::mutex mutex;
    static std::mt19937 engine{std::random_device{}()};
    std::lock_guard lock(mutex);
    return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(engine);
}

Overridable<Random::Source>& source()
{
    static Overridable<Random::Source> instance([] { return Random::Source(systemUniform); });
    return instance;
}

} // namespace

std::uint32_t Random::uniform(std::uint32_t bound)
{
    if (bound == 0)
        return 0;
    // get() returns a copy, so the source runs outside Overridable's lock. The minimum keeps a
    // replaced source within range.
    return std::min(source().get()(bound), bound - 1);
}

int Random::between(int low, int high)
{
    if (high <= low)
        return low;
    // For -2 and 3 the span is 6, so draws 0 to 5 give -2 to 3. Subtracting in 64 bits avoids int
    // overflow.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(uniform(span)));
}

// The parameter hides the function source(), hence the qualification.
void Random::setSource(Source source) { ns::source().set(std::move(source)); }
void Random::resetSource() { source().reset(); }

} // namespace ns
