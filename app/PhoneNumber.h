#pragma once
// Phone numbers as the service writes them: digits, optionally grouped by spaces or dashes, and as
// the account screens show them, masked.
#include "foundation/Utf16.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace kvr {

/// The number to dial for `number`: its digits once spaces and dashes are removed, after an
/// optional leading "+"; nothing when anything else is left or no digit is.
inline std::optional<std::string> dialableDigits(std::string_view number)
{
    std::string digits;
    bool leading = true;
    for (const char c : number) {
        if (c == ' ' || c == '-')
            continue;
        const bool plus = c == '+' && leading;
        leading = false;
        if (!plus && (c < '0' || c > '9'))
            return std::nullopt;
        digits.push_back(c);
    }
    if (digits.empty() || digits == "+")
        return std::nullopt;
    return digits;
}

/// A number as the call alerts show it: an eleven-digit number in groups of 3, 4 and 4 joined by
/// "-" ("138-1234-5678"); any other number as it is.
inline std::string groupedPhoneNumber(std::string_view number)
{
    constexpr std::size_t kMobileLength = 11;
    const bool mobile = number.size() == kMobileLength &&
                        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!mobile)
        return std::string(number);
    return std::string(number.substr(0, 3)) + "-" + std::string(number.substr(3, 4)) + "-" + std::string(number.substr(7));
}

/// A bound number as the account screens show it: the four characters after the first three
/// replaced by "****" ("138****8000"). A number shorter than 7 characters shows its first
/// characters (at most three) and "****"; an empty one shows nothing.
inline std::string maskedPhoneNumber(std::string_view number)
{
    if (number.empty())
        return {};
    constexpr std::size_t kShown = 3;
    constexpr std::size_t kHidden = 4;
    const auto length = ns::utf16::length(number);
    const auto head = ns::utf16::prefix(number, std::min(kShown, length));
    if (length < kShown + kHidden)
        return head + "****";
    return head + "****" + ns::utf16::substring(number, kShown + kHidden, length - kShown - kHidden);
}

/// A bound member card as the account screens show it: "*" and its last four characters, or "*"
/// and the whole number when it is shorter.
inline std::string maskedCardNumber(std::string_view number)
{
    constexpr std::size_t kShown = 4;
    const auto length = ns::utf16::length(number);
    if (length < kShown)
        return "*" + std::string(number);
    return "*" + ns::utf16::substring(number, length - kShown, kShown);
}

} // namespace kvr
