#pragma once
// Pinyin of Chinese text, for ordering lists of names.
#include <string>
#include <string_view>

namespace kvr::chinese {

/// The text transliterated from Mandarin to Latin (syllables separated by spaces) without tone
/// marks: "中国" gives "zhong guo". Latin text stays as it is.
std::string pinyinString(std::string_view text);

} // namespace kvr::chinese
