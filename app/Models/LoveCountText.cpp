/*
 * Shortens a large count to one decimal and a suffix, so 12,345 gives "12.3k".
 */
#include "Models/LoveCountText.h"

#include <fmt/format.h>

namespace kvr::lovecount {

std::optional<std::string> abbreviated(std::int64_t count)
{
    struct Step {
        std::int64_t from;
        float divisor;
        char suffix;
    };
    // Largest threshold first, because the loop stops at the first step the count reaches.
    static constexpr Step kLoveCountSteps[] = {{1'000'000'000, 1e9F, 'b'}, {1'000'000, 1e6F, 'm'}, {10'000, 1e3F, 'k'}};
    for (const auto& step : kLoveCountSteps)
        if (count >= step.from)
            return fmt::format("{:.1f}{}", static_cast<float>(count) / step.divisor, step.suffix);
    return std::nullopt;
}

} // namespace kvr::lovecount
