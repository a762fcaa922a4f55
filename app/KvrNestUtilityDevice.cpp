/*
 * Provides a lasting device id and a few checks on text. The emoji test converts the text to
 * UTF-16, lets ICU cut it into composed characters and hands each one to isEmojiSequence, stopping
 * at the first match. Positions and lengths there count UTF-16 units, not bytes or code points.
 */
#include "KvrNestUtility.h"

#include "foundation/Digest.h"
#include "foundation/Keychain.h"
#include "foundation/Log.h"
#include "foundation/Utf16.h"
#include "foundation/Uuid.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>

#include <algorithm>
#include <array>
#include <memory>

namespace kvr {
namespace {

/// The keychain item of the device id: the application's bundle identifier as service, the
/// keychain's account-attribute key name as account.
constexpr std::string_view kDeviceIdService = "com.kestrova.client";
// Changing the service or the account makes an id already stored unreachable, and the device would
// then get a new one.
constexpr std::string_view kDeviceIdAccount = "acct";

// Judges a composed character by its first one or two units; whatever follows them, such as joined
// parts or skin tones, does not matter.
bool isEmojiSequence(const icu::UnicodeString& units, int32_t start, int32_t length)
{
    const char16_t first = units.charAt(start);
    if (length >= 2) {
        const char16_t second = units.charAt(start + 1);
        // A surrogate pair is decided by its code point alone: D83D DE00 gives 0x1F600, which is
        // in the range, while 0x1F900 lies above it and is refused.
        if (U16_IS_LEAD(first)) {
            const auto codePoint = U16_GET_SUPPLEMENTARY(first, second);
            return codePoint >= 0x1D000 && codePoint <= 0x1F77F;
        }
        // Otherwise the second unit must be the combining keycap, as in "1" followed directly by
        // U+20E3.
        return second == 0x20E3;
    }
    if (length != 1)
        return false;
    constexpr std::array<char16_t, 9> kSingles{0x00A9, 0x00AE, 0x231A, 0x2B1B, 0x2B1C, 0x2B50, 0x2B55, 0x3030, 0x303D};
    const auto within = [first](char16_t low, char16_t high) { return first >= low && first <= high; };
    // The first range is taken whole except for U+263B, so plain symbols such as the arrow U+2192
    // count as well.
    return (within(0x2100, 0x27FF) && first != 0x263B) || within(0x2B05, 0x2B07) || within(0x2934, 0x2935) ||
           within(0x3297, 0x3299) || std::find(kSingles.begin(), kSingles.end(), first) != kSingles.end();
}

} // namespace

std::string KvrNestUtility::deviceIdFromKeyChain()
{
    // An empty stored value is treated like a missing one, so a new id is made and written in its
    // place.
    if (auto stored = ns::Keychain::get(kDeviceIdService, kDeviceIdAccount); stored && !stored->empty())
        return *stored;
    auto made = ns::Uuid::make();
    if (!ns::Keychain::set(kDeviceIdService, kDeviceIdAccount, made))
        KVR_LOGW("device id not kept; the next call makes another");
    return made;
}

std::string KvrNestUtility::generateMd5_32Bit_String(std::string_view text)
{
    return ns::Digest::md5Hex(text);
}

bool KvrNestUtility::checkConvertNull(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

bool KvrNestUtility::isContainsEmoji(std::string_view text)
{
    const auto units = ns::utf16::fromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    // The root locale keeps the cutting independent of the device's language.
    std::unique_ptr<icu::BreakIterator> characters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // A false result can therefore also mean that the text could not be examined.
    if (U_FAILURE(status) || !characters) {
        KVR_LOGE("no character iterator: {}", u_errorName(status));
        return false;
    }
    // The iterator refers to the text instead of copying it, so units must stay alive and
    // unchanged during the loop.
    characters->setText(units);
    for (int32_t start = characters->first(), end = characters->next(); end != icu::BreakIterator::DONE;
         start = end, end = characters->next()) {
        if (isEmojiSequence(units, start, end - start))
            return true;
    }
    return false;
}

} // namespace kvr
