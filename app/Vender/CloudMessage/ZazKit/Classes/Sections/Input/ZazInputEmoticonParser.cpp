/*
 * Turns message text into tokens by running a regular expression over it and asking the emoticon
 * manager about each bracketed match. tokens() looks in the cache first and calls parse() only for
 * a text not found there. Cached lists reflect the catalogs known when they were parsed, so a
 * change of catalogs needs resetCurrentParser() after it. The cache is held by an atomically
 * swapped shared pointer, so a reset can happen while another thread is parsing.
 */
#include "ZazInputEmoticonParser.h"

#include "ZazInputEmoticonManager.h"

#include "foundation/LruCache.h"
#include "foundation/Log.h"
#include "foundation/PrintableText.h"
#include "foundation/Utf16.h"

#include <unicode/regex.h>

#include <atomic>

namespace kvr {
namespace {

/// The tag pattern, compiled once. The run of tag characters is taken possessively: it cannot hold
/// "]", so nothing is given back, and a long unpaired text is scanned once.
const icu::RegexPattern* tagPattern()
{
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            icu::UnicodeString::fromUTF8("\\[[a-zA-Z0-9\\u4e00-\\u9fa5]++\\]"), UREGEX_CASE_INSENSITIVE, status));
        // A failed compile is kept as null and not tried again; parse() then returns each text as
        // one plain token.
        return U_SUCCESS(status) ? std::move(compiled) : nullptr;
    }();
    return pattern.get();
}

std::vector<ZazInputTextToken> parse(const std::string& text)
{
    if (!ns::isUtf8(text))
        return {{text, ZazInputTextToken::Text}}; // kept as it is: no tag is read out of broken text
    UErrorCode status = U_ZERO_ERROR;
    const auto* pattern = tagPattern();
    // The matcher reports positions in UTF-16 units, so all cutting is done on `units`, not on the
    // bytes of `text`. The matcher refers to this string without copying it, so `units` has to
    // outlive it.
    const auto units = ns::utf16::fromUtf8(text);
    std::vector<ZazInputTextToken> tokens;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern ? pattern->matcher(units, status) : nullptr);
    // Both tests are needed: without a pattern the matcher is null while `status` still reports
    // success.
    if (U_FAILURE(status) || !matcher) {
        KVR_LOGE("the emoticon pattern cannot run: {}", u_errorName(status));
        return {{text, ZazInputTextToken::Text}};
    }
    const auto& manager = ZazInputEmoticonManager::sharedManager();
    int32_t position = 0;
    while (matcher->find(status) && U_SUCCESS(status)) {
        const int32_t start = matcher->start(status);
        const int32_t end = matcher->end(status);
        const auto tag = ns::utf16::toUtf8(units.tempSubStringBetween(start, end));
        // `position` stays put for an unknown tag, which thus joins the plain text around it. With
        // only "[微笑]" known, "hi [x][微笑]!" skips the match at 3 to 6, then the match at 6 to 10
        // emits "hi [x]" and the emoticon, and "!" is left for the end.
        if (!manager.emoticonByTag(tag))
            continue;
        if (position < start)
            tokens.push_back({ns::utf16::toUtf8(units.tempSubStringBetween(position, start)), ZazInputTextToken::Text});
        tokens.push_back({tag, ZazInputTextToken::Emoticon});
        position = end;
    }
    if (position < units.length())
        tokens.push_back({ns::utf16::toUtf8(units.tempSubStringBetween(position)), ZazInputTextToken::Text});
    return tokens;
}

} // namespace

struct ZazInputEmoticonParser::Cache {
    ns::LruCache<std::string, ZazInputTextTokens> entries{kCacheCapacity};
};

ZazInputEmoticonParser::ZazInputEmoticonParser() : cache_(std::make_shared<Cache>()) {}

ZazInputEmoticonParser& ZazInputEmoticonParser::currentParser()
{
    static ZazInputEmoticonParser parser;
    return parser;
}

// Only the cache is replaced; the parser object, and references to it, stay valid.
void ZazInputEmoticonParser::resetCurrentParser() { std::atomic_store(&currentParser().cache_, std::make_shared<Cache>()); }

ZazInputTextTokens ZazInputEmoticonParser::tokens(const std::string& text)
{
    if (text.empty())
        return nullptr;
    // The pointer is loaded once, so a call overtaken by a reset stores its result in the old
    // cache and not in the new one.
    const auto cache = std::atomic_load(&cache_);
    if (auto cached = cache->entries.get(text))
        return *cached;
    auto parsed = std::make_shared<const std::vector<ZazInputTextToken>>(parse(text));
    cache->entries.put(text, parsed);
    return parsed;
}

std::size_t ZazInputEmoticonParser::cachedTextCount() const { return std::atomic_load(&cache_)->entries.size(); }

} // namespace kvr
