/*
 * Does decimal arithmetic on amounts and turns them into text. Parsing narrows a text to its
 * leading number before building the Decimal. Output scales the amount to whole units of the last
 * wanted decimal in roundedUnits, rounds there, and lets withDecimalPoint put the point back, so
 * the rounding rule lives in one place.
 */
#include "Money.h"

#include "foundation/TextValue.h"

#include <algorithm>
#include <ios>
#include <limits>

namespace kvr {

/// The digits of a whole amount in units of 10^-decimals, with the point put back ("5", 2 -> "0.05").
std::string Money::withDecimalPoint(const Decimal& units, int decimals)
{
    // The sign is taken off here and put back at the end, so that the zero padding sees digits
    // only: -5 units with 2 decimals go "5", "005", "0.05", "-0.05".
    std::string digits = units.is_zero() ? "0" : Decimal(boost::multiprecision::abs(units)).str(0, std::ios_base::fixed);
    if (decimals > 0) {
        const auto width = static_cast<size_t>(decimals);
        if (digits.size() <= width)
            digits.insert(0, width + 1 - digits.size(), '0');
        digits.insert(digits.size() - width, ".");
    }
    return units < 0 ? "-" + digits : digits;
}

Money::Money(Decimal value)
    : value_(std::move(value))
{
}

Money Money::fromText(std::string_view text)
{
    std::string_view number = ns::TextValue::leadingDecimal(text);
    if (number.empty())
        return Money();
    // A leading plus and a bare trailing point are dropped, so the Decimal is built from a plain
    // number: "+12." becomes "12".
    if (number.front() == '+')
        number.remove_prefix(1);
    if (number.back() == '.')
        number.remove_suffix(1);
    return Money(Decimal(std::string(number)));
}

std::optional<Money> Money::fromTypedText(std::string_view text)
{
    const auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    const auto point = text.find('.');
    const auto digits = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isDigit));
    const bool onePointAtMost = point == std::string_view::npos || text.find('.', point + 1) == std::string_view::npos;
    const bool wholeCents = point == std::string_view::npos || text.size() - point - 1 <= kTypedDecimals;
    // Digits plus the optional point must account for the whole length, which is what rejects
    // signs, blanks and letters: "-5" has one digit but two characters. The 24-digit limit stays
    // within the 32 digits of Decimal.
    if (digits == 0 || digits > kTypedDigits || !onePointAtMost || !wholeCents ||
        digits + (point == std::string_view::npos ? 0 : 1) != text.size())
        return std::nullopt;
    return fromText(text);
}

Money Money::fromText(const std::optional<std::string>& text)
{
    return text ? fromText(std::string_view(*text)) : Money();
}

Money Money::operator+(const Money& other) const
{
    return Money(Decimal(value_ + other.value_));
}

Money Money::operator-(const Money& other) const
{
    return Money(Decimal(value_ - other.value_));
}

Money Money::operator*(const Money& other) const
{
    return Money(Decimal(value_ * other.value_));
}

Money Money::operator-() const
{
    return Money(Decimal(-value_));
}

bool Money::operator==(const Money& other) const
{
    return value_ == other.value_;
}

std::strong_ordering Money::operator<=>(const Money& other) const
{
    // compare gives a negative, zero or positive int; setting it against 0 turns that into an
    // ordering.
    return value_.compare(other.value_) <=> 0;
}

std::int64_t Money::wholePart() const
{
    const Decimal whole = boost::multiprecision::trunc(value_);
    // Both bounds are tested before the conversion, so convert_to sees only values that fit.
    if (whole >= std::numeric_limits<std::int64_t>::max())
        return std::numeric_limits<std::int64_t>::max();
    if (whole <= std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::min();
    return whole.convert_to<std::int64_t>();
}

Money::Decimal Money::roundedUnits(int decimals, Halves halves) const
{
    // `decimals` may be negative, as shortText passes for amounts of eight or more whole digits:
    // -1 scales 12345678 to 1234567.8.
    const Decimal scaled = value_ * Decimal("1e" + std::to_string(decimals));
    Decimal units = boost::multiprecision::trunc(scaled);
    const Decimal rest = boost::multiprecision::abs(scaled - units);
    const Decimal half("0.5");
    // With halves to even and no decimals, 12.5 stays at 12 and 13.5 goes up to 14. The direction
    // comes from `scaled`, because `units` may already be 0: -0.005 at two decimals is -0.5 units,
    // which rounds to -1.
    if (rest > half || (rest == half && (halves == Halves::awayFromZero || isOdd(units))))
        units += scaled < 0 ? -1 : 1;
    return units;
}

bool Money::isOdd(const Decimal& units)
{
    // Parity is read from the last digit of the text, so a leading minus does not matter.
    return !units.is_zero() && (withDecimalPoint(units, 0).back() - '0') % 2 == 1;
}

std::string Money::fixedText(int decimals, Halves halves) const
{
    return withDecimalPoint(roundedUnits(decimals, halves), decimals);
}

std::string Money::fixedText(int decimals) const
{
    return fixedText(decimals, Halves::awayFromZero);
}

std::string Money::centText() const
{
    auto text = fixedText(2);
    // The rounded text is tested, not the amount: 0.004 is above zero but reads "0.00", so it
    // becomes "0.01".
    return fromText(text) > Money() ? text : "0.01";
}

std::string Money::fixedTextHalfEven(int decimals) const
{
    return fixedText(decimals, Halves::toEven);
}

std::string Money::shortText() const
{
    constexpr int significantDigits = 7;
    // Zero has no leading digit to count significant digits from, so it is answered first.
    if (value_.is_zero())
        return "0";
    // order() is the power of ten of the leading digit. For 200000.01 it is 5, leaving 1 decimal:
    // "200000.0", then "200000".
    const auto decimals = static_cast<int>(significantDigits - 1 - value_.backend().order());
    const Decimal units = roundedUnits(decimals, Halves::awayFromZero);
    // Without decimals there is no point, and stripping zeros would damage whole numbers, so this
    // returns early. 12345678 has -1 decimals, rounds to 1234568 units and gets one zero back:
    // "12345680".
    if (decimals <= 0)
        return withDecimalPoint(units, 0) + std::string(static_cast<size_t>(-decimals), '0');
    return withoutTrailingZeros(withDecimalPoint(units, decimals));
}

std::string Money::plainText() const
{
    constexpr int plainDecimals = 8;
    return withoutTrailingZeros(fixedText(plainDecimals));
}

std::string Money::withoutTrailingZeros(std::string text)
{
    // The text must contain a point, which stops the erasing: "30.00" becomes "30." and then "30",
    // whereas a bare "30" would shrink to "3".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

bool Money::reachesCouponMinimum(const Money& amount, const Money& minimum)
{
    return amount.wholePart() >= minimum.wholePart();
}

} // namespace kvr
