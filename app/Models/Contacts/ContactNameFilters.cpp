/*
 * Tests one display name against a search text, in two ways. One changes the case of the name only
 * and leaves the text as typed; the other sends both through the same folding helper. Both end in
 * a plain substring search over UTF-8 bytes.
 */
#include "Models/Contacts/ContactNameFilters.h"

#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"
#include "Vender/Category/Foundation/NSString/Transliteration.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <string>

namespace kvr::contactfilter {
namespace {

std::string foldedWithoutDiacritics(std::string_view text)
{
    // Diacritics go first, then case. Default folding is the full Unicode one, so "ß" becomes "ss"
    // and "Straße" is found by "STRASSE".
    const auto bare = kvr::text::transliterate(text, std::string(kvr::text::kStripDiacritics));
    auto unicode = icu::UnicodeString::fromUTF8(bare);
    unicode.foldCase(U_FOLD_CASE_DEFAULT);
    std::string folded;
    unicode.toUTF8String(folded);
    return folded;
}

} // namespace

bool matchesUpperOrLowerCasedName(std::string_view name, std::string_view text)
{
    // Searching for an empty string succeeds at position 0, so without this check an empty text
    // would match every name.
    if (text.empty())
        return false;
    return wrapper::toUpperCase(name).find(text) != std::string::npos || wrapper::toLowerCase(name).find(text) != std::string::npos;
}

bool containsIgnoringCaseAndDiacritics(std::string_view name, std::string_view text)
{
    if (text.empty())
        return false;
    return foldedWithoutDiacritics(name).find(foldedWithoutDiacritics(text)) != std::string::npos;
}

} // namespace kvr::contactfilter
