#pragma once
// A locale by identifier ("zh_CN", "en_US_POSIX"). The current locale, which new formatters and
// calendars take, is the machine's own unless a caller (a test) replaces it.
#include <unicode/locid.h>

#include <string>

namespace ns {

class Locale {
public:
    explicit Locale(std::string identifier);

    /// The locale used where none is given; the machine's locale until set.
    static Locale currentLocale();
    static void setCurrentLocale(const Locale& locale);
    static void resetCurrentLocale();

    const std::string& identifier() const { return identifier_; }
    /// The region part ("CN" of "zh_CN"); empty when the identifier names none.
    std::string regionCode() const;

    icu::Locale icuLocale() const { return icu::Locale::createFromName(identifier_.c_str()); }

    bool operator==(const Locale& other) const { return identifier_ == other.identifier_; }

private:
    std::string identifier_;
};

} // namespace ns
