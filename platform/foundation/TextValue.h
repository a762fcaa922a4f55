#pragma once
// Numbers and flags read out of text the way the phone's text class reads them. Every reader skips
// leading blanks (space, tab, line breaks) and reads the number the text begins with; a text that
// begins with no number reads as 0 (or false), whatever follows is ignored.
//
//   intValue, longLongValue   optional sign and decimal digits; clamped at the type's limits
//                             ("12.7" -> 12, " -3x" -> -3, "x3" -> 0, "99999999999" -> INT_MAX)
//   doubleValue, floatValue   optional sign, digits with an optional point, optional exponent
//                             (" 2.5元" -> 2.5, ".5" -> 0.5, "1e3" -> 1000); beyond the type's range
//                             infinity, below it 0; no hex, "inf" or "nan" forms
//   boolValue                 after blanks, an optional sign and leading zeros: true when the next
//                             character is "Y", "y", "T", "t" or a digit 1 to 9 ("YES", "true", "1",
//                             "+007" -> true; "NO", "false", "0", "0.5", "" -> false)
#include <cstdint>
#include <string>
#include <string_view>

namespace ns {

class TextValue {
public:
    static int intValue(std::string_view text);
    static std::int64_t longLongValue(std::string_view text);
    static double doubleValue(std::string_view text);
    static float floatValue(std::string_view text);
    static bool boolValue(std::string_view text);

    /// The decimal number that `text` begins with after its blanks (sign, digits, an optional point
    /// and fraction, no exponent), or an empty view when it begins with none.
    static std::string_view leadingDecimal(std::string_view text);

    /// The shortest plain decimal text (no exponent) that reads back as the same double: "0" for
    /// 0, "31.2", "-0.0001". A value that is not finite gives "0".
    static std::string decimalText(double value);
};

} // namespace ns
