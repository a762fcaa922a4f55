/*
 * Keeps the UTF-8 text, its cached UTF-16 length and the revision in step through every edit. A
 * general edit builds a new string and hands it to set, which recounts the whole; an insertion at
 * the very end only adds to the string and the count.
 */
#include "ui/EditableText.h"

#include "foundation/Utf16.h"

#include <unicode/utf8.h>

namespace ui {
namespace {

bool wellFormed(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto size = static_cast<int32_t>(text.size());
    for (int32_t at = 0; at < size;) {
        UChar32 codePoint = 0;
        U8_NEXT(bytes, at, size, codePoint);
        if (codePoint < 0)
            return false;
    }
    return true;
}

} // namespace

void EditableText::set(std::string text)
{
    text_ = std::move(text);
    length_ = ns::utf16::length(text_);
    ++revision_;
}

bool EditableText::fits(TextRange range) const
{
    if (range.location == length_ && range.length == 0)
        return true;
    // A trial removal of the range whose result is thrown away, so asking costs a copy of the
    // text.
    return utf16::replace(text_, range, "").has_value();
}

bool EditableText::replace(TextRange range, std::string_view replacement)
{
    if (range.location == length_ && range.length == 0) {
        // Ill-formed bytes become U+FFFD before counting, so length_ matches what is stored, not
        // what was passed in.
        const std::string stored = wellFormed(replacement) ? std::string(replacement) : ns::utf16::toUtf8(ns::utf16::fromUtf8(replacement));
        text_ += stored;
        length_ += ns::utf16::length(stored);
        ++revision_;
        return true;
    }
    auto changed = utf16::replace(text_, range, replacement);
    if (!changed)
        return false;
    set(std::move(*changed));
    return true;
}

} // namespace ui
