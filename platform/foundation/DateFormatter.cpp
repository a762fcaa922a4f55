#include "foundation/DateFormatter.h"

#include "foundation/Log.h"
#include "foundation/Utf16.h"

#include <unicode/gregocal.h>

namespace ns {
namespace {

std::optional<Date> parseWholeText(const icu::DateFormat& format, const icu::UnicodeString& text)
{
    icu::ParsePosition position(0);
    const UDate milliseconds = format.parse(text, position);
    if (text.isEmpty() || position.getErrorIndex() >= 0 || position.getIndex() != text.length())
        return std::nullopt;
    return Date::fromMillisecondsSince1970(milliseconds);
}

} // namespace

DateFormatter::DateFormatter(std::string dateFormat)
    : dateFormat_(std::move(dateFormat)), timeZone_(TimeZone::defaultTimeZone()), locale_(Locale::currentLocale())
{
    rebuild();
}

void DateFormatter::setDateFormat(std::string dateFormat)
{
    dateFormat_ = std::move(dateFormat);
    rebuild();
}

void DateFormatter::setTimeZone(TimeZone timeZone)
{
    timeZone_ = std::move(timeZone);
    rebuild();
}

void DateFormatter::setLocale(Locale locale)
{
    locale_ = std::move(locale);
    rebuild();
}

void DateFormatter::rebuild()
{
    UErrorCode status = U_ZERO_ERROR;
    const auto icuLocale = locale_.icuLocale();
    auto format = std::make_unique<icu::SimpleDateFormat>(utf16::fromUtf8(dateFormat_), icuLocale, status);
    if (U_SUCCESS(status))
        format->adoptCalendar(new icu::GregorianCalendar(timeZone_.icuZone(), icuLocale, status));
    if (U_FAILURE(status)) {
        KVR_LOGE("unusable date format \"{}\": {}", dateFormat_, u_errorName(status));
        format_.reset();
        return;
    }
    format->setLenient(false);
    format_ = std::move(format);
}

std::string DateFormatter::stringFromDate(Date date) const
{
    if (!format_)
        return {};
    icu::UnicodeString text;
    format_->format(date.millisecondsSince1970(), text);
    return utf16::toUtf8(text);
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const
{
    if (!format_)
        return std::nullopt;
    const auto unicodeText = utf16::fromUtf8(text);
    if (auto date = parseWholeText(*format_, unicodeText))
        return date;
    return dateInSkippedWallTime(unicodeText);
}

std::optional<Date> DateFormatter::dateInSkippedWallTime(const icu::UnicodeString& text) const
{
    // Strict reading refuses a local time that the zone skips. Such a text is still valid when it
    // reads in UTC, which has no gaps; the zone's calendar then places it just after the gap.
    std::unique_ptr<icu::SimpleDateFormat> probe(format_->clone());
    probe->setTimeZone(*icu::TimeZone::getGMT());
    if (!parseWholeText(*probe, text))
        return std::nullopt;
    probe->setTimeZone(timeZone_.icuZone());
    probe->setCalendarLenient(true);
    return parseWholeText(*probe, text);
}

} // namespace ns
