#pragma once
// Amounts of money, computed in exact decimal. The server sends money as decimal text ("200000.01",
// "12.5"); Money reads the decimal number such a text begins with, sums and multiplies it without
// binary rounding, and writes it back with the rounding each display asks for:
//
//     auto amount = Money::fromText(order->price) * Money::fromText(order->hours) - Money::fromText(order->reduce_money);
//     label.text = (amount > Money() ? amount.fixedText(2) : "0.01") + "元";
//
// Rounding: fixedText rounds halves away from zero ("0.005" -> "0.01", "49.995" -> "50.00");
// fixedTextHalfEven sends halves to the even neighbour ("12.5" -> "12", "13.5" -> "14");
// shortText keeps at most seven significant digits (halves away from zero) without trailing zeros
// or a point for whole numbers ("25.50" -> "25.5", "30" -> "30", "200000.01" -> "200000").
#include <boost/multiprecision/cpp_dec_float.hpp>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvr {

class Money {
public:
    /// Zero.
    Money() = default;

    /// The decimal number `text` begins with after its blanks (sign, digits, point, fraction; no
    /// exponent): "12.5元" -> 12.5, " -3" -> -3, ".5" -> 0.5; a text with no number, or no text, is 0.
    static Money fromText(std::string_view text);
    static Money fromText(const std::optional<std::string>& text);
    static Money fromText(const char* text) { return fromText(std::string_view(text)); }
    static Money fromText(const std::string& text) { return fromText(std::string_view(text)); }
    /// The amount a person typed: digits with at most one decimal point among them ("50", "0050",
    /// "12.5", "12.", ".5", "0.01"), at most kTypedDigits digits, so none is lost, and at most
    /// kTypedDecimals after the point, so the amount is whole cents; nothing for any other text
    /// (empty, a sign, letters, blanks, "1.999").
    static std::optional<Money> fromTypedText(std::string_view text);
    static constexpr std::size_t kTypedDigits = 24;
    static constexpr std::size_t kTypedDecimals = 2;

    Money operator+(const Money& other) const;
    Money operator-(const Money& other) const;
    Money operator*(const Money& other) const;
    Money operator-() const;
    bool operator==(const Money& other) const;
    std::strong_ordering operator<=>(const Money& other) const;

    /// The whole-number part, cut towards zero ("49.5" -> 49, "-0.5" -> 0), clamped to 64 bits.
    std::int64_t wholePart() const;

    /// The amount with `decimals` decimals, halves rounded away from zero: the "%.2f" of the screens.
    std::string fixedText(int decimals) const;
    /// The amount as fixedText(2), with "0.01" in place of a text that reads as 0 or less: what an
    /// order charges at least.
    std::string centText() const;
    /// The amount with `decimals` decimals, halves rounded to the even neighbour.
    std::string fixedTextHalfEven(int decimals) const;
    /// At most seven significant digits, no trailing zeros, no point for whole numbers.
    std::string shortText() const;
    /// The amount as plain decimal text, to eight decimals, without trailing zeros or a point for
    /// whole numbers ("50", "45", "200000.01").
    std::string plainText() const;

    /// Whether an amount reaches a coupon's minimum amount, comparing the whole-number parts of
    /// both: an amount of 49 reaches a minimum of "49.5", 37.5 reaches "37" but not "38".
    static bool reachesCouponMinimum(const Money& amount, const Money& minimum);

private:
    using Decimal = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<32>>;
    enum class Halves { awayFromZero, toEven };

    explicit Money(Decimal value);
    /// The amount in whole units of 10^-decimals, rounded.
    Decimal roundedUnits(int decimals, Halves halves) const;
    std::string fixedText(int decimals, Halves halves) const;
    static std::string withDecimalPoint(const Decimal& units, int decimals);
    /// A text with a decimal point, without its trailing zeros (and the point when nothing follows).
    static std::string withoutTrailingZeros(std::string text);
    static bool isOdd(const Decimal& units);

    Decimal value_;
};

} // namespace kvr
