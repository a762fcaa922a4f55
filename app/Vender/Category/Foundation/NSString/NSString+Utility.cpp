/*
 * Breaks a duration into clock parts by integer division, and builds random UUIDs from the
 * system's entropy source.
 */
#include "Vender/Category/Foundation/NSString/NSString+Utility.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace kvr::utility {

std::string getTimeDurationStringFromTimeInterval(double seconds) {
    // Casting a double outside the int64 range is undefined, so the value is clamped first; half
    // the maximum leaves ample room for the rounding in the conversion to double.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
    const auto whole = std::isfinite(seconds) ? static_cast<std::int64_t>(std::clamp(seconds, -kLimit, kLimit)) : 0;
    // For 90061 seconds the hours are 25 % 24 = 1, the minutes 1501 % 60 = 1 and the rest 1, which
    // gives "1:1:1".
    const std::int64_t hours = whole / 3600 % 24;
    const std::int64_t minutes = whole / 60 % 60;
    const std::int64_t rest = whole % 60;
    return hours != 0 ? fmt::format("{}:{}:{}", hours, minutes, rest) : fmt::format("{}:{}", minutes, rest);
}

std::string generateUUID() {
    std::random_device entropy;
    std::array<std::uint8_t, 16> bytes{};
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(entropy());
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // the standard variant
    std::string uuid;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each byte gives two hex digits, so dashes before bytes 4, 6, 8 and 10 form the
        // 8-4-4-4-12 groups.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            uuid += '-';
        }
        uuid += fmt::format("{:02X}", bytes[i]);
    }
    return uuid;
}

} // namespace kvr::utility
