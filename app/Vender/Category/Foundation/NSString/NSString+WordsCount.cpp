#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"

#include "foundation/Log.h"
#include "foundation/Utf16.h"

#include <unicode/brkiter.h>

#include <functional>
#include <memory>

namespace kvr::wordscount {
namespace {

/// Sum over the composed characters of the text: 1 for an ASCII character, otherwise the weight
/// that `otherWeight` gives the character's units.
std::size_t weightOf(std::string_view text, const std::function<std::size_t(const icu::UnicodeString&)>& otherWeight) {
    const icu::UnicodeString units = ns::utf16::fromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        KVR_LOGE("no character boundaries: {}", u_errorName(status));
        return 0;
    }
    characters->setText(units);
    std::size_t weight = 0;
    for (int32_t start = characters->first(), end = characters->next(); end != icu::BreakIterator::DONE;
         start = end, end = characters->next()) {
        const icu::UnicodeString character = units.tempSubStringBetween(start, end);
        weight += character.length() == 1 && character[0] < 0x80 ? 1 : otherWeight(character);
    }
    return weight;
}

} // namespace

std::size_t wordsCount(std::string_view text) {
    const std::size_t weight = weightOf(text, [](const icu::UnicodeString& character) {
        return 2 * static_cast<std::size_t>(character.countChar32());
    });
    return (weight + 1) / 2;
}

std::size_t wordsCountForHans(std::string_view text) {
    return weightOf(text, [](const icu::UnicodeString& character) {
        return 2 * static_cast<std::size_t>(character.length());
    });
}

} // namespace kvr::wordscount
