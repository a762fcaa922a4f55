#pragma once
// First-letter strings of names, for the index letters of contact lists.
#include <cstddef>
#include <string>
#include <string_view>

namespace kvr {

class PinyinPorxy {
public:
    /// How many texts the cache of first-letter strings holds before it lets the oldest go.
    static constexpr std::size_t kCacheCapacity = 1024;

    /// The first letters of a text, one per UTF-16 unit in order (pinyinInitialOfCharacter of each
    /// unit, as the character with that code); results are cached per text. An empty text gives an
    /// empty string.
    static std::string py4(std::string_view text);

    /// The number of texts whose result is cached now.
    static std::size_t cachedTextCount();
};

} // namespace kvr
