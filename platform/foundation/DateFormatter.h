#pragma once
// Formats dates as text and reads text as dates with a fixed pattern ("yyyy-MM-dd HH:mm:ss",
// "MM月dd日 HH:mm"), in a time zone and locale that default to the default zone and the current
// locale at creation. Always on the gregorian calendar. Reading is strict: the whole text must
// match the pattern and every field must be in range ("2024-02-30" reads as nothing); a wall time
// that the zone skips at a daylight-saving change reads as the moment after the change.
// A formatter is used from one thread at a time. Building an ICU formatter is dear, so each
// thread keeps the ones it built for a pattern, locale and zone, and formatters that agree on all
// three use the same one.
#include "foundation/Date.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <optional>
#include <string>
#include <string_view>

namespace ns {

class DateFormatter {
public:
    explicit DateFormatter(std::string dateFormat = {});

    const std::string& dateFormat() const { return dateFormat_; }
    void setDateFormat(std::string dateFormat);
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone timeZone);
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale);

    /// The date as text (empty if ICU could not build a formatter for the pattern).
    std::string stringFromDate(Date date) const;
    /// The date the text names, or nothing when it does not match the pattern.
    std::optional<Date> dateFromString(std::string_view text) const;

private:
    struct Formats;
    /// This thread's formats for the pattern, locale and zone; nothing when the pattern is unusable.
    Formats* formats() const;
    void updateCacheKey();

    std::string dateFormat_;
    TimeZone timeZone_;
    Locale locale_;
    std::string cacheKey_;
};

} // namespace ns
