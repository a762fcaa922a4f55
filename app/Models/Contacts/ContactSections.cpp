/*
 * Maps a display name to its position in the indexed collation and hands out the titles those
 * positions refer to. sectionsByInitial sizes its buckets by the titles and indexes them with the
 * position, without a range check.
 */
#include "Models/Contacts/ContactSections.h"

#include "Vender/Pinyin/PinyinPorxy.h"

#include "ui/IndexedCollation.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace kvr::contactsections {

long sectionOfDisplayName(const std::optional<std::string>& displayName)
{
    const auto& collation = ui::IndexedCollation::currentCollation();
    const auto letters = PinyinPorxy::py4(displayName.value_or(""));
    if (letters.empty())
        return collation.lastSection();
    // Reads a whole code point, so a letter outside the basic plane is not split into half a
    // surrogate pair.
    const auto first = icu::UnicodeString(u_toupper(icu::UnicodeString::fromUTF8(letters).char32At(0)));
    std::string initial;
    first.toUTF8String(initial);
    return collation.sectionForString(initial);
}

const std::vector<std::string>& collationTitles() { return ui::IndexedCollation::currentCollation().sectionTitles(); }

} // namespace kvr::contactsections
