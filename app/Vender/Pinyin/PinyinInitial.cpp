#include "Vender/Pinyin/PinyinInitial.h"

#include <cstddef>

namespace kvr {
namespace {

constexpr char16_t kFirstCharacter = 0x4E00;
constexpr char16_t kLastCharacter = 0x9FA6;

// One entry per character from U+4E00 on; the literal's terminating 0 is the entry of U+9FA6.
constexpr char kFirstLetters[] =
#include "Vender/Pinyin/PinyinInitialTable.inc"
    ;
static_assert(sizeof(kFirstLetters) == std::size_t{kLastCharacter - kFirstCharacter + 1});

} // namespace

char pinyinInitialOfCharacter(char16_t unit) {
    if (unit >= kFirstCharacter && unit <= kLastCharacter) {
        return kFirstLetters[unit - kFirstCharacter];
    }
    return static_cast<char>(unit & 0xFF);
}

} // namespace kvr
