/*
 * Turns Han characters into Latin letters, then strips the tone marks; the transform's description
 * is built once, on the first call.
 */
#include "Vender/Category/Foundation/NSString/NSString+Chinese.h"

#include "Vender/Category/Foundation/NSString/Transliteration.h"

namespace kvr::chinese {

std::string pinyinString(std::string_view text) {
    static const std::string transform = "Han-Latin; " + std::string(text::kStripDiacritics);
    return text::transliterate(text, transform);
}

} // namespace kvr::chinese
