#pragma once
// Splits message text into plain-text and emoticon tokens: a bracketed tag of ASCII letters, digits
// and CJK ideographs U+4E00..U+9FA5 ("[微笑]", matched without regard to case) that the emoticon
// manager knows becomes an emoticon token; everything else stays plain text. No plain token is
// empty and no two plain tokens follow each other; the tokens joined give the text back. Results
// are kept per text in a thread-safe cache of the 1,000 texts used last, and the same list is
// returned for the same text.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct ZazInputTextToken {
    enum Type : unsigned { Text = 0, Emoticon = 1 };
    std::string text;
    Type type = Text;

    bool operator==(const ZazInputTextToken&) const = default;
};
using ZazInputTextTokens = std::shared_ptr<const std::vector<ZazInputTextToken>>;

class ZazInputEmoticonParser {
public:
    static constexpr std::size_t kCacheCapacity = 1000;

    static ZazInputEmoticonParser& currentParser();
    /// Forgets every cached result (tests, after the emoticon catalogs changed).
    static void resetCurrentParser();
    /// Nothing for an empty text.
    ZazInputTextTokens tokens(const std::string& text);
    std::size_t cachedTextCount() const;

private:
    ZazInputEmoticonParser();
    struct Cache;
    std::shared_ptr<Cache> cache_;
};

} // namespace kvr
