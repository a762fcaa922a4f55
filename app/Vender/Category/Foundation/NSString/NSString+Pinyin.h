#pragma once
// Latin transcription of text in any script, for the index letters of city lists.
#include <string>
#include <string_view>

namespace kvr::pinyin {

/// The text transliterated from any script to Latin, without diacritics and without apostrophes:
/// "西安" gives "xi an".
std::string transformToPinyin(std::string_view text);

} // namespace kvr::pinyin
