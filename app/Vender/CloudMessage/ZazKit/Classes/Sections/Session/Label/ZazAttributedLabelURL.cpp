#include "ZazAttributedLabelURL.h"

#include "foundation/Log.h"
#include "foundation/Utf16.h"

#include <unicode/regex.h>

#include <mutex>

namespace kvr {
namespace {

// Web addresses: a scheme of 3 to 9 letters, "www." or user@host, then an optional port, path,
// query and fragment. A scheme begins where a word begins, so the tail of a longer word
// ("avascript:" in "javascript:") is never taken for one.
constexpr const char* kZazLinkPattern =
    R"zaz(((((?<![A-Za-z])[A-Za-z]{3,9}:(?:\/\/)?)(?:[\-;:&=\+\$,\w]+@)?[A-Za-z0-9\.\-]+|(?:www\.|[\-;:&=\+\$,\w]+@)[A-Za-z0-9\.\-]+)((:[0-9]+)?)((?:\/[\+~%\/\.\w\-]*)?\??(?:[\-\+=&;%@\.\w]*)#?(?:[\.\!\/\\\w]*))?))zaz";

// About a tenth of a second of matching; heavy backtracking beyond it gives up.
constexpr int32_t kZazLinkSearchTimeLimit = 100;

struct ZazLinkDetector {
    std::mutex mutex;
    ZazAttributedLabelURL::DetectMethod method;
};

ZazLinkDetector& zazLinkDetector()
{
    static ZazLinkDetector detector;
    return detector;
}

std::unique_ptr<icu::RegexPattern> compileZazLinkPattern()
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(kZazLinkPattern), UREGEX_CASE_INSENSITIVE, parseError, status));
    if (U_FAILURE(status)) {
        KVR_LOGE("link pattern does not compile: {}", u_errorName(status));
        return nullptr;
    }
    return pattern;
}

} // namespace

ZazAttributedLabelURL::Ptr ZazAttributedLabelURL::urlWithLinkData(std::any linkData, ui::TextRange range,
                                                                  std::optional<ui::Color> color)
{
    return std::make_shared<ZazAttributedLabelURL>(ZazAttributedLabelURL{std::move(linkData), range, color});
}

void ZazAttributedLabelURL::setCustomDetectMethod(DetectMethod method)
{
    auto& detector = zazLinkDetector();
    std::lock_guard lock(detector.mutex);
    detector.method = std::move(method);
}

std::vector<ZazAttributedLabelURL::Ptr> ZazAttributedLabelURL::detectLinks(const std::string& text)
{
    DetectMethod custom;
    {
        auto& detector = zazLinkDetector();
        std::lock_guard lock(detector.mutex);
        custom = detector.method;
    }
    if (custom)
        return custom(text);
    std::vector<Ptr> links;
    if (text.empty())
        return links;
    static const std::unique_ptr<icu::RegexPattern> pattern = compileZazLinkPattern();
    if (!pattern)
        return links;
    const icu::UnicodeString units = ns::utf16::fromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(units, status));
    if (U_FAILURE(status))
        return links;
    matcher->setTimeLimit(kZazLinkSearchTimeLimit, status);
    while (matcher->find(status) && U_SUCCESS(status)) {
        const int32_t start = matcher->start(status);
        const int32_t end = matcher->end(status);
        if (U_FAILURE(status) || end <= start)
            continue;
        icu::UnicodeString match;
        units.extractBetween(start, end, match);
        links.push_back(urlWithLinkData(ns::utf16::toUtf8(match),
                                        {static_cast<size_t>(start), static_cast<size_t>(end - start)}, std::nullopt));
    }
    if (U_FAILURE(status)) {
        KVR_LOGW("link search gave up ({}) on a text of {} units", u_errorName(status), units.length());
        links.clear();
    }
    return links;
}

} // namespace kvr
