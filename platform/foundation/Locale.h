#pragma once
// A locale by identifier ("zh_CN", "en_US_POSIX"). The current locale, which new formatters and
// calendars take, is the machine's own unless a caller (a test) replaces it; so is the user's list
// of preferred languages.
#include <unicode/locid.h>

#include <string>
#include <vector>

namespace ns {

class Locale {
public:
    explicit Locale(std::string identifier);

    /// The locale used where none is given; the machine's locale until set.
    static Locale currentLocale();
    static void setCurrentLocale(const Locale& locale);
    static void resetCurrentLocale();

    /// The user's languages as language tags ("zh-CN", "en-US"), most wanted first: the machine's
    /// LANGUAGE list, else its locale. Never empty.
    static std::vector<std::string> preferredLanguages();
    static void setPreferredLanguages(std::vector<std::string> languages);
    static void resetPreferredLanguages();

    const std::string& identifier() const { return identifier_; }
    /// The region part ("CN" of "zh_CN"); empty when the identifier names none.
    std::string regionCode() const;

    icu::Locale icuLocale() const { return icu::Locale::createFromName(identifier_.c_str()); }

    bool operator==(const Locale& other) const { return identifier_ == other.identifier_; }

private:
    std::string identifier_;
};

} // namespace ns
