#pragma once
// Phone numbers as the service writes them: digits, optionally grouped by spaces or dashes.
#include <optional>
#include <string>
#include <string_view>

namespace kvr {

/// The digits of `number` once spaces and dashes are removed; nothing when anything else is left or
/// no digit is.
inline std::optional<std::string> dialableDigits(std::string_view number)
{
    std::string digits;
    for (const char c : number) {
        if (c == ' ' || c == '-')
            continue;
        if (c < '0' || c > '9')
            return std::nullopt;
        digits.push_back(c);
    }
    if (digits.empty())
        return std::nullopt;
    return digits;
}

} // namespace kvr
