#include "Models/Contacts/ContactSections.h"

#include "Vender/Pinyin/PinyinPorxy.h"

#include "ui/IndexedCollation.h"

namespace kvr::contactsections {

long sectionOfDisplayName(const std::optional<std::string>& displayName)
{
    const auto& collation = ui::IndexedCollation::currentCollation();
    const auto letters = PinyinPorxy::py4(displayName.value_or(""));
    if (letters.empty())
        return collation.lastSection();
    const auto first = static_cast<unsigned char>(letters.front());
    if (first >= 0x80)
        return collation.lastSection(); // not a letter of any index title
    return collation.sectionForString(std::string(1, static_cast<char>(std::toupper(first))));
}

const std::vector<std::string>& collationTitles() { return ui::IndexedCollation::currentCollation().sectionTitles(); }

} // namespace kvr::contactsections
