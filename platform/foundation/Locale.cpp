/*
 * Holds two process-wide overridable values, the current locale and the preferred languages, each
 * with a function that supplies the machine's own setting. The language list falls back on the
 * current locale, so a replaced locale can show through in it. Both are function-local statics,
 * built on first use.
 */
#include "foundation/Locale.h"

#include "foundation/Overridable.h"

#include <cstdlib>
#include <string_view>

namespace ns {
namespace {

Overridable<Locale>& current()
{
    static Overridable<Locale> instance([] { return Locale(icu::Locale::getDefault().getName()); });
    return instance;
}

/// The language tag of a locale identifier ("zh_CN.UTF-8" -> "zh-CN"); empty when it names none.
std::string languageTag(const std::string& identifier)
{
    UErrorCode status = U_ZERO_ERROR;
    auto tag = icu::Locale::createCanonical(identifier.substr(0, identifier.find_first_of(".@")).c_str())
                   .toLanguageTag<std::string>(status);
    // ICU gives "und" for an identifier without a language, which counts as none here.
    return U_SUCCESS(status) && tag != "und" ? tag : std::string();
}

std::vector<std::string> machinePreferredLanguages()
{
    std::vector<std::string> languages;
    const char* list = std::getenv("LANGUAGE");
    std::string_view rest = list ? list : "";
    while (!rest.empty()) {
        // For "zh_CN:en" the first colon is at 5, giving "zh-CN" and leaving "en"; the next round
        // finds no colon, takes the rest and ends the loop.
        const auto colon = rest.find(':');
        if (auto tag = languageTag(std::string(rest.substr(0, colon))); !tag.empty())
            languages.push_back(std::move(tag));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    if (languages.empty())
        languages.push_back(languageTag(Locale::currentLocale().identifier()));
    // Only the fallback can be empty, since the loop skips empty tags; this keeps the list's first
    // entry usable.
    if (languages.front().empty())
        languages.front() = "en-US";
    return languages;
}

Overridable<std::vector<std::string>>& preferred()
{
    static Overridable<std::vector<std::string>> instance(machinePreferredLanguages);
    return instance;
}

} // namespace

Locale::Locale(std::string identifier) : identifier_(std::move(identifier)) {}

Locale Locale::currentLocale() { return current().get(); }
void Locale::setCurrentLocale(const Locale& locale) { current().set(locale); }
void Locale::resetCurrentLocale() { current().reset(); }

std::vector<std::string> Locale::preferredLanguages() { return preferred().get(); }
void Locale::setPreferredLanguages(std::vector<std::string> languages)
{
    // An empty list means going back to the machine's languages, so callers of preferredLanguages
    // still get an entry.
    if (languages.empty())
        preferred().reset();
    else
        preferred().set(std::move(languages));
}
void Locale::resetPreferredLanguages() { preferred().reset(); }

std::string Locale::regionCode() const { return icuLocale().getCountry(); }

} // namespace ns
