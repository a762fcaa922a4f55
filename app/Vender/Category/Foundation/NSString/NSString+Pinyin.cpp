/*
 * Runs the text through a two-step ICU transform chain and erases the apostrophes left in the
 * result.
 */
#include "Vender/Category/Foundation/NSString/NSString+Pinyin.h"

#include "Vender/Category/Foundation/NSString/Transliteration.h"

#include <algorithm>

namespace kvr::pinyin {

std::string transformToPinyin(std::string_view text) {
    // Built once; the conversion to Latin has to come first, because it adds the tone marks that
    // the second step strips.
    static const std::string transform = "Any-Latin; " + std::string(text::kStripDiacritics);
    std::string latin = text::transliterate(text, transform);
    std::erase(latin, '\'');
    return latin;
}

} // namespace kvr::pinyin
