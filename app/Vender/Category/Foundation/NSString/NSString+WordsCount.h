#pragma once
// Lengths of user input as the nickname, remark and group-name limits count them.
#include <cstddef>
#include <string>
#include <string_view>

namespace kvr::wordscount {

/// Walks the text by composed characters: an ASCII character counts 1, any other 2 for each code
/// point it holds; the sum halved, rounded up. Two ASCII letters or one Chinese character make 1.
std::size_t wordsCount(std::string_view text);

/// Walks the text by composed characters: an ASCII character counts 1, any other 2 for each UTF-16
/// unit it holds (an emoji of a surrogate pair counts 4).
std::size_t wordsCountForHans(std::string_view text);

/// `text` cut from its end until its wordsCount is at most `limit`: each cut drops whole composed
/// characters until at least two UTF-16 units are gone, so no flag or joined emoji is split.
std::string cutToWordsCount(std::string_view text, std::size_t limit);

} // namespace kvr::wordscount
