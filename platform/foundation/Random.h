#pragma once
// Whole random numbers for looks that vary (where a picture floats to, how long it takes). The
// source is the system's random device unless a caller (a test) replaces it. Safe from any thread.
#include <cstdint>
#include <functional>

namespace ns {

class Random {
public:
    /// Answers a number from 0 to bound - 1 for a bound above 0.
    using Source = std::function<std::uint32_t(std::uint32_t bound)>;

    /// A number from 0 to `bound` - 1, evenly spread; 0 for a bound of 0.
    static std::uint32_t uniform(std::uint32_t bound);
    /// A whole number from `low` to `high`, both included; `low` when `high` is below it.
    static int between(int low, int high);

    static void setSource(Source source);
    static void resetSource();
};

} // namespace ns
