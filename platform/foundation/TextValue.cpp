/*
 * Reads integers, floating values, flags and decimal prefixes from the start of a text, and writes
 * a double back as plain decimal text. The readers first skip blanks and look at one optional
 * sign, then stop at the first character that does not fit. The integer entry points share one
 * clamping template and the floating ones another, which falls back on the number's order of
 * magnitude when the library reports a value out of range. No state is kept between calls.
 */
#include "foundation/TextValue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace ns {
namespace {

bool isBlank(char c)
{
    // A fixed ASCII set, so unlike std::isspace the answer does not depend on the C locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view withoutLeadingBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

bool startsWithSign(std::string_view text)
{
    return !text.empty() && (text.front() == '-' || text.front() == '+');
}

/// Drops a leading sign from `text`; true when it was a minus.
bool takeSign(std::string_view& text)
{
    // Read before the sign is dropped. One sign at most is taken, so "--5" leaves "-5", which
    // starts with no digit and reads as 0.
    const bool negative = !text.empty() && text.front() == '-';
    if (startsWithSign(text))
        text.remove_prefix(1);
    return negative;
}

size_t countDigits(std::string_view text, size_t from)
{
    size_t end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - from;
}

template <class Integer>
Integer readInteger(std::string_view text)
{
    text = withoutLeadingBlanks(text);
    const bool negative = takeSign(text);
    const Integer limit = negative ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
    Integer value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            break;
        // The test below rearranges value * 10 + digit so that nothing overflows. For int, value
        // 214748364 with digit 7 passes, as (2147483647 - 7) / 10 is 214748364; with digit 8 the
        // quotient is 214748363 and the limit is returned.
        const Integer digit = c - '0';
        // Accumulate towards the sign so that the lowest value is reachable too.
        if (negative ? value < (limit + digit) / 10 : value > (limit - digit) / 10)
            return limit;
        value = value * 10 + (negative ? -digit : digit);
    }
    return value;
}

/// The power of ten of the first significant digit of a decimal number text ("120" -> 2,
/// "0.05e3" -> 1), saturated far beyond every floating type's range; 0 for a zero mantissa.
long decimalOrder(std::string_view number)
{
    constexpr long saturation = 1'000'000'000;
    long order = 0;
    bool seenPoint = false;
    bool seenSignificant = false;
    size_t index = 0;
    for (; index < number.size() && (isDigit(number[index]) || number[index] == '.'); ++index) {
        const char c = number[index];
        if (c == '.')
            seenPoint = true;
        else if (!seenSignificant && c != '0') {
            seenSignificant = true;
            order = seenPoint ? order - 1 : 0;
        } else if (seenSignificant && !seenPoint) {
            order = std::min(order + 1, saturation);
        } else if (!seenSignificant && seenPoint) {
            order = std::max(order - 1, -saturation);
        }
    }
    if (!seenSignificant)
        return 0;
    if (index < number.size() && (number[index] == 'e' || number[index] == 'E')) {
        auto exponent = number.substr(index + 1);
        const bool negative = takeSign(exponent);
        // An exponent without digits counts as 0, as in "5e" or "5e+-3". The digit check also
        // keeps readInteger from taking a second sign.
        const long magnitude = countDigits(exponent, 0) > 0 ? readInteger<std::int32_t>(exponent) : 0;
        order += negative ? -magnitude : magnitude;
    }
    return order;
}

template <class Floating>
Floating readFloating(std::string_view text)
{
    text = withoutLeadingBlanks(text);
    const bool negative = takeSign(text);
    // Only plain decimal forms: the text must begin with a digit or a point and a digit.
    if (text.empty() || !(isDigit(text.front()) || (text.front() == '.' && countDigits(text, 1) > 0)))
        return 0;
    Floating value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars leaves value untouched here and does not tell overflow from underflow. The order
    // decides: "1e400" gives 400 and so infinity, "1e-400" gives -400 and so 0.
    if (result.ec == std::errc::result_out_of_range)
        value = decimalOrder(text) > 0 ? std::numeric_limits<Floating>::infinity() : 0;
    return negative ? -value : value;
}

} // namespace

int TextValue::intValue(std::string_view text)
{
    return readInteger<int>(text);
}

std::int64_t TextValue::longLongValue(std::string_view text)
{
    return readInteger<std::int64_t>(text);
}

double TextValue::doubleValue(std::string_view text)
{
    return readFloating<double>(text);
}

float TextValue::floatValue(std::string_view text)
{
    return readFloating<float>(text);
}

bool TextValue::boolValue(std::string_view text)
{
    text = withoutLeadingBlanks(text);
    takeSign(text);
    while (!text.empty() && text.front() == '0')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const char c = text.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::string_view TextValue::leadingDecimal(std::string_view text)
{
    text = withoutLeadingBlanks(text);
    const size_t sign = startsWithSign(text) ? 1 : 0;
    const size_t whole = countDigits(text, sign);
    size_t length = sign + whole;
    size_t fraction = 0;
    if (length < text.size() && text[length] == '.') {
        fraction = countDigits(text, length + 1);
        length += 1 + fraction;
    }
    // A point after digits stays in the view even with no fraction, so "5.x" gives "5."; a lone
    // sign or point gives nothing. The view points into the caller's text.
    return whole + fraction > 0 ? text.substr(0, length) : std::string_view();
}

std::string TextValue::decimalText(double value)
{
    // The test for 0 also catches negative zero, which would otherwise print as "-0".
    if (!std::isfinite(value) || value == 0)
        return "0";
    std::array<char, 400> buffer{}; // room for the longest fixed form of a double
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

} // namespace ns
