/*
 * Runs text through ICU transforms that are created on first use and cached by their identifier.
 * When a transform cannot be created, the text comes back unchanged.
 */
#include "Vender/Category/Foundation/NSString/Transliteration.h"

#include "foundation/Log.h"
#include "foundation/Utf16.h"

#include <unicode/translit.h>

#include <map>
#include <memory>

namespace kvr::text {
namespace {

const icu::Transliterator* transformNamed(const std::string& transformId) {
    // One cache per thread needs no lock. The map keeps ownership, so the returned pointer must
    // not be deleted or kept beyond the life of the thread.
    thread_local std::map<std::string, std::unique_ptr<icu::Transliterator>> transforms;
    auto& transform = transforms[transformId];
    // A failed identifier leaves a null entry, so each later call tries to create it, and logs a
    // failure, again.
    if (!transform) {
        UErrorCode status = U_ZERO_ERROR;
        transform.reset(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8(transformId), UTRANS_FORWARD, status));
        if (U_FAILURE(status)) {
            KVR_LOGE("transform {} is not available: {}", transformId, u_errorName(status));
            transform.reset();
        }
    }
    return transform.get();
}

} // namespace

std::string transliterate(std::string_view text, const std::string& transformId) {
    const icu::Transliterator* transform = transformNamed(transformId);
    if (transform == nullptr) {
        return std::string(text);
    }
    icu::UnicodeString converted = ns::utf16::fromUtf8(text);
    transform->transliterate(converted);
    return ns::utf16::toUtf8(converted);
}

} // namespace kvr::text
