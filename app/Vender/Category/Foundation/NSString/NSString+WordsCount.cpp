/*
 * Measures text by composed characters, found with ICU's character break iterator, so that a
 * letter with its accents or a joined emoji is handled as one piece. Weights are kept on a doubled
 * scale, where an ASCII character is 1, to stay in whole numbers; wordsCount and cutToWordsCount
 * halve the sum at the end, wordsCountForHans does not. The cut uses the same weights as
 * wordsCount, so the two must change together.
 */
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"

#include "foundation/Log.h"
#include "foundation/Utf16.h"

#include <unicode/brkiter.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr::wordscount {
namespace {

// The caller must keep the units alive and unchanged while it uses the iterator, since setText
// keeps a reference to them. The result is null when ICU cannot create the iterator.
std::unique_ptr<icu::BreakIterator> characterBoundaries(const icu::UnicodeString& units)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        KVR_LOGE("no character boundaries: {}", u_errorName(status));
        return nullptr;
    }
    characters->setText(units);
    return characters;
}

// A CR LF pair is one composed character of two units, so it fails this test and gets the
// non-ASCII weight.
bool isAsciiCharacter(const icu::UnicodeString& character) { return character.length() == 1 && character[0] < 0x80; }

/// Sum over the composed characters of the text: 1 for an ASCII character, otherwise the weight
/// that `otherWeight` gives the character's units.
std::size_t weightOf(std::string_view text, const std::function<std::size_t(const icu::UnicodeString&)>& otherWeight) {
    const icu::UnicodeString units = ns::utf16::fromUtf8(text);
    const auto characters = characterBoundaries(units);
    // Without an iterator both counts report 0.
    if (!characters)
        return 0;
    std::size_t weight = 0;
    for (int32_t start = characters->first(), end = characters->next(); end != icu::BreakIterator::DONE;
         start = end, end = characters->next()) {
        const icu::UnicodeString character = units.tempSubStringBetween(start, end);
        weight += isAsciiCharacter(character) ? 1 : otherWeight(character);
    }
    return weight;
}

} // namespace

std::size_t wordsCount(std::string_view text) {
    const std::size_t weight = weightOf(text, [](const icu::UnicodeString& character) {
        return 2 * static_cast<std::size_t>(character.countChar32());
    });
    // Adding 1 before halving rounds up: "abc" weighs 3 and counts 2, and "ab中" weighs 1 + 1 + 2 =
    // 4 and also counts 2.
    return (weight + 1) / 2;
}

std::size_t wordsCountForHans(std::string_view text) {
    // Units are counted here instead of code points, and the sum is not halved, so "a中" gives 3.
    return weightOf(text, [](const icu::UnicodeString& character) {
        return 2 * static_cast<std::size_t>(character.length());
    });
}

std::string cutToWordsCount(std::string_view text, std::size_t limit)
{
    struct Character {
        int32_t start;
        std::size_t weight; // twice its wordsCount share
    };
    const icu::UnicodeString units = ns::utf16::fromUtf8(text);
    const auto characters = characterBoundaries(units);
    // When the boundaries are unavailable the text comes back uncut, even if it is over the limit.
    if (!characters)
        return std::string(text);
    // Start and weight of every character are recorded on the way forward, so the cut can step
    // back from the end without measuring the text again.
    std::vector<Character> kept;
    std::size_t weight = 0;
    for (int32_t start = characters->first(), end = characters->next(); end != icu::BreakIterator::DONE;
         start = end, end = characters->next()) {
        const icu::UnicodeString character = units.tempSubStringBetween(start, end);
        kept.push_back({start, isAsciiCharacter(character) ? 1 : 2 * static_cast<std::size_t>(character.countChar32())});
        weight += kept.back().weight;
    }
    int32_t length = units.length();
    const auto count = [&weight] { return (weight + 1) / 2; };
    // The limit is tested only between cuts, and one cut may drop several characters. With "ab中"
    // and a limit of 1, dropping 中 removes one unit, so b goes too before the next test, and "a"
    // remains. A limit of 0 empties the text.
    while (count() > limit && !kept.empty()) {
        const int32_t cutEnd = length;
        while (!kept.empty() && cutEnd - length < 2) {
            length = kept.back().start;
            weight -= kept.back().weight;
            kept.pop_back();
        }
    }
    return ns::utf16::toUtf8(units.tempSubStringBetween(0, length));
}

} // namespace kvr::wordscount
