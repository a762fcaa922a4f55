/*
 * Turns city names into A-Z groups without keeping any state. filterGodCity asks the small
 * whole-name table first and falls back to chineseToPinyin, which looks at the first UTF-16 unit
 * alone. The result is then tested against A-Z, and a null city is skipped before its name is
 * read.
 */
#include "ViewControllers/SelectCityViewController/CityHelper.h"

#include "Vender/Pinyin/PinyinInitial.h"

#include "foundation/Utf16.h"

#include <unicode/locid.h>

#include <array>
#include <utility>

namespace kvr {
namespace {

constexpr char16_t kFirstHan = 0x4E00;
constexpr char16_t kLastHan = 0x9FA5;

// These names begin with characters of several readings (长 is chang or zhang), while the character
// table gives one letter per character, so the whole name decides.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kWholeNameLetters{{
    {"长沙", "C"},
    {"重庆", "C"},
    {"厦门", "X"},
}};

} // namespace

std::string CityHelper::chineseToPinyin(std::string_view text) const
{
    const auto units = ns::utf16::fromUtf8(text);
    if (units.isEmpty())
        return {};
    const char16_t first = units.charAt(0);
    const char16_t initial = first >= kFirstHan && first <= kLastHan ? static_cast<char16_t>(pinyinInitialOfCharacter(first))
                                                                     : first;
    icu::UnicodeString letter(initial);
    return ns::utf16::toUtf8(letter.toUpper(icu::Locale::getRoot()));
}

std::map<std::string, CityHelper::Cities> CityHelper::filterGodCity(const Cities& cities) const
{
    std::map<std::string, Cities> byLetter;
    for (const auto& city : cities) {
        if (!city)
            continue;
        const std::string name = city->name.value_or("");
        std::string letter;
        for (const auto& [wholeName, wholeNameLetter] : kWholeNameLetters)
            if (name == wholeName)
                letter = wholeNameLetter;
        if (letter.empty())
            letter = chineseToPinyin(name);
        // chineseToPinyin passes on any other first character, so "3" is dropped here; the size
        // test also drops letters of several UTF-8 bytes, such as "É".
        if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z')
            byLetter[letter].push_back(city);
    }
    return byLetter;
}

} // namespace kvr
