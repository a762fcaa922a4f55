/*
 * Checks whether a whole text fits a fixed ICU pattern. Each check holds its pattern in a
 * function-local static, which is compiled on the first call and reused by later ones.
 */
#include "Vender/Category/Foundation/NSString/NSString+Regular.h"

#include "foundation/Log.h"
#include "foundation/Utf16.h"

#include <unicode/regex.h>

#include <memory>

namespace kvr::regular {
namespace {

/// A pattern compiled once; each check makes its own matcher, so checks may run on any thread.
class WholeTextPattern {
public:
    explicit WholeTextPattern(const char16_t* pattern) {
        UErrorCode status = U_ZERO_ERROR;
        UParseError where{};
        pattern_.reset(icu::RegexPattern::compile(icu::UnicodeString(pattern), where, status));
        // A pattern that fails to compile is logged and left null, after which matches answers
        // false for every text.
        if (U_FAILURE(status)) {
            KVR_LOGE("pattern does not compile at offset {}: {}", where.offset, u_errorName(status));
            pattern_.reset();
        }
    }

    bool matches(std::string_view text) const {
        if (!pattern_) {
            return false;
        }
        const icu::UnicodeString units = ns::utf16::fromUtf8(text);
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(units, status));
        // The status is tested on both sides of the call: a failed creation leaves no matcher to
        // use, and the matching itself can fail while it runs.
        return U_SUCCESS(status) && matcher->matches(status) && U_SUCCESS(status);
    }

private:
    std::unique_ptr<icu::RegexPattern> pattern_;
};

} // namespace

bool isAlphabet(std::string_view text) {
    static const WholeTextPattern pattern(u"[A-Z]{1}");
    return pattern.matches(text);
}

bool isPassword(std::string_view text) {
    static const WholeTextPattern pattern(u"[A-Za-z0-9]{6,20}");
    return pattern.matches(text);
}

bool isMobileNumber(std::string_view text) {
    // The class [^4,\D] shuts out 4, the comma and every non-digit, which leaves the digits other
    // than 4: 14512345678 passes and 14412345678 does not.
    static const WholeTextPattern pattern(
        u"^((13[0-9])|(14[^4,\\D])|(15[^4,\\D])|(18[0-9]))\\d{8}$|^1(7[0-9])\\d{8}$");
    return pattern.matches(text);
}

} // namespace kvr::regular
