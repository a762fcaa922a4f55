#pragma once
// Numbers written for people in a locale's own way (ICU's number formats). Only the percent style
// so far: 0.5 is "50%" in zh_CN and en_US, "50 %" in de_DE; fractions of a per cent are rounded
// to whole ones, halves to the even neighbour, as the phone's percent formatter does.
#include "foundation/Locale.h"

#include <string>

namespace ns {

class NumberFormatter {
public:
    enum class Style { Percent };

    /// A formatter of `style` in the current locale.
    explicit NumberFormatter(Style style = Style::Percent, Locale locale = Locale::currentLocale());

    /// The text of `value`; "" when ICU cannot write it.
    std::string stringFromNumber(double value) const;

private:
    Style style_;
    Locale locale_;
};

} // namespace ns
