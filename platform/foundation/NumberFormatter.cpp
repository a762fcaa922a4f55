/*
 * Formats a number through an ICU format built anew on each call from the stored style and locale,
 * then converts the result to UTF-8.
 */
#include "foundation/NumberFormatter.h"

#include "foundation/Utf16.h"

#include <unicode/numfmt.h>

#include <memory>

namespace ns {

NumberFormatter::NumberFormatter(Style style, Locale locale) : style_(style), locale_(std::move(locale)) {}

std::string NumberFormatter::stringFromNumber(double value) const
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format;
    switch (style_) {
    case Style::Percent:
        format.reset(icu::NumberFormat::createPercentInstance(locale_.icuLocale(), status));
        break;
    }
    // ICU reports failure through the status, and the text is then empty.
    if (U_FAILURE(status) || !format)
        return {};
    icu::UnicodeString text;
    format->format(value, text);
    return utf16::toUtf8(text);
}

} // namespace ns
