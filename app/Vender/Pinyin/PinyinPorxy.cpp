#include "Vender/Pinyin/PinyinPorxy.h"

#include "Vender/Pinyin/PinyinInitial.h"

#include <unicode/unistr.h>

#include <deque>
#include <mutex>
#include <unordered_map>

namespace kvr {
namespace {

std::string firstLetters(std::string_view text) {
    const icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
    std::string letters;
    for (int32_t i = 0; i < units.length(); ++i) {
        // The letter is a byte; as text it is the character with that code.
        const auto letter = static_cast<unsigned char>(pinyinInitialOfCharacter(units[i]));
        icu::UnicodeString(static_cast<UChar32>(letter)).toUTF8String(letters);
    }
    return letters;
}

/// Results by text, oldest let go first once the cache is full; results never change, so a text
/// that was let go is simply computed again.
class FirstLetterCache {
public:
    std::string lettersOf(std::string_view text) {
        std::lock_guard lock(mutex_);
        const std::string key(text);
        if (const auto found = letters_.find(key); found != letters_.end()) {
            return found->second;
        }
        if (letters_.size() == PinyinPorxy::kCacheCapacity) {
            letters_.erase(order_.front());
            order_.pop_front();
        }
        order_.push_back(key);
        return letters_.emplace(key, firstLetters(text)).first->second;
    }

    std::size_t size() {
        std::lock_guard lock(mutex_);
        return letters_.size();
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::string, std::string> letters_;
    std::deque<std::string> order_;
};

FirstLetterCache& cache() {
    static FirstLetterCache shared;
    return shared;
}

} // namespace

std::string PinyinPorxy::py4(std::string_view text) {
    return cache().lettersOf(text);
}

std::size_t PinyinPorxy::cachedTextCount() {
    return cache().size();
}

} // namespace kvr
