#include "foundation/DateFormatter.h"

#include "foundation/Log.h"
#include "foundation/Utf16.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include <memory>
#include <unordered_map>

namespace ns {

// The strict format, and the two probes that read a wall time the zone skips, made when first
// needed.
struct DateFormatter::Formats {
    std::unique_ptr<icu::SimpleDateFormat> strict;
    std::unique_ptr<icu::SimpleDateFormat> inUtc;
    std::unique_ptr<icu::SimpleDateFormat> lenientInZone;
};

namespace {

constexpr std::size_t kMaxCachedFormats = 64;

std::optional<Date> parseWholeText(const icu::DateFormat& format, const icu::UnicodeString& text)
{
    icu::ParsePosition position(0);
    const UDate milliseconds = format.parse(text, position);
    if (text.isEmpty() || position.getErrorIndex() >= 0 || position.getIndex() != text.length())
        return std::nullopt;
    return Date::fromMillisecondsSince1970(milliseconds);
}

std::unique_ptr<icu::SimpleDateFormat> buildStrictFormat(const std::string& pattern, const Locale& locale,
                                                         const TimeZone& zone)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto icuLocale = locale.icuLocale();
    auto format = std::make_unique<icu::SimpleDateFormat>(utf16::fromUtf8(pattern), icuLocale, status);
    if (U_SUCCESS(status))
        format->adoptCalendar(new icu::GregorianCalendar(zone.icuZone(), icuLocale, status));
    if (U_FAILURE(status)) {
        KVR_LOGE("unusable date format \"{}\": {}", pattern, u_errorName(status));
        return nullptr;
    }
    format->setLenient(false);
    return format;
}

} // namespace

DateFormatter::DateFormatter(std::string dateFormat)
    : dateFormat_(std::move(dateFormat)), timeZone_(TimeZone::defaultTimeZone()), locale_(Locale::currentLocale())
{
    updateCacheKey();
}

void DateFormatter::setDateFormat(std::string dateFormat)
{
    dateFormat_ = std::move(dateFormat);
    updateCacheKey();
}

void DateFormatter::setTimeZone(TimeZone timeZone)
{
    timeZone_ = std::move(timeZone);
    updateCacheKey();
}

void DateFormatter::setLocale(Locale locale)
{
    locale_ = std::move(locale);
    updateCacheKey();
}

void DateFormatter::updateCacheKey()
{
    // Zone names and locale identifiers hold no NUL, so the parts cannot run into each other.
    cacheKey_ = timeZone_.name() + '\0' + locale_.identifier() + '\0' + dateFormat_;
}

DateFormatter::Formats* DateFormatter::formats() const
{
    // ICU formatters may not format on two threads at once, hence one cache per thread. Patterns
    // come from the code, so the cache stays small; should it fill, it starts again.
    thread_local std::unordered_map<std::string, Formats> cache;
    auto found = cache.find(cacheKey_);
    if (found == cache.end()) {
        if (cache.size() >= kMaxCachedFormats)
            cache.clear();
        found = cache.emplace(cacheKey_, Formats{buildStrictFormat(dateFormat_, locale_, timeZone_), {}, {}}).first;
    }
    return found->second.strict ? &found->second : nullptr;
}

std::string DateFormatter::stringFromDate(Date date) const
{
    const auto* formats = this->formats();
    if (!formats)
        return {};
    icu::UnicodeString text;
    formats->strict->format(date.millisecondsSince1970(), text);
    return utf16::toUtf8(text);
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const
{
    auto* formats = this->formats();
    if (!formats)
        return std::nullopt;
    const auto unicodeText = utf16::fromUtf8(text);
    if (auto date = parseWholeText(*formats->strict, unicodeText))
        return date;
    // Strict reading refuses a local time that the zone skips. Such a text is still valid when it
    // reads in UTC, which has no gaps; the zone's calendar then places it just after the gap.
    if (!formats->inUtc) {
        formats->inUtc.reset(formats->strict->clone());
        formats->inUtc->setTimeZone(*icu::TimeZone::getGMT());
    }
    if (!parseWholeText(*formats->inUtc, unicodeText))
        return std::nullopt;
    if (!formats->lenientInZone) {
        formats->lenientInZone.reset(formats->strict->clone());
        formats->lenientInZone->setCalendarLenient(true);
    }
    return parseWholeText(*formats->lenientInZone, unicodeText);
}

} // namespace ns
