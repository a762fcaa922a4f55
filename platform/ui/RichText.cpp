/*
 * Keeps text as UTF-16 units beside a list of attribute spans that store only lengths, so a span's
 * start is the sum of the lengths before it. The lengths must add up to the number of units, and
 * every edit changes both sides together. Edits over a range split spans at its two ends, work on
 * whole spans between them, then merge equal neighbours again.
 */
#include "ui/RichText.h"

#include "foundation/Utf16.h"

#include <algorithm>

namespace ui {
namespace {

bool sameAttributes(const RichAttributes& a, const RichAttributes& b)
{
    // drawsLike is false as soon as either side has a run delegate, so neighbouring spans with
    // boxes stay apart even when they share one delegate.
    return a.drawsLike(b) && a.runDelegate == b.runDelegate;
}

std::u16string unitsOf(std::string_view text)
{
    const icu::UnicodeString units = ns::utf16::fromUtf8(text);
    // The length is passed explicitly, so a zero unit inside the text doesn't cut it short. The
    // units are copied before the ICU string goes away.
    return {reinterpret_cast<const char16_t*>(units.getBuffer()), static_cast<size_t>(units.length())};
}

} // namespace

bool RichAttributes::drawsLike(const RichAttributes& other) const
{
    return !runDelegate && !other.runDelegate && font == other.font && foregroundColor == other.foregroundColor
           && underlineStyle == other.underlineStyle;
}

RichString::RichString(std::string_view text, RichAttributes attributes)
    : RichString(fromUnits(unitsOf(text), std::move(attributes)))
{
}

RichString RichString::fromUnits(std::u16string units, RichAttributes attributes)
{
    RichString result;
    result.units_ = std::move(units);
    // Empty text gets no span, which keeps zero-length spans out of the list.
    if (!result.units_.empty())
        result.spans_.push_back({result.units_.size(), std::move(attributes)});
    return result;
}

std::string RichString::string() const { return substring({0, units_.size()}); }

std::string RichString::substring(TextRange range) const
{
    const size_t begin = std::min(range.location, units_.size());
    // The length is clamped before it is added, so a huge one can't overflow. With 10 units, {7,
    // 5} gives 7 to 10.
    const size_t end = std::min(units_.size(), begin + std::min(range.length, units_.size() - begin));
    const icu::UnicodeString part(reinterpret_cast<const UChar*>(units_.data() + begin), static_cast<int32_t>(end - begin));
    return ns::utf16::toUtf8(part);
}

void RichString::append(const RichString& other)
{
    // The paragraph style of this text stays; that of the appended one is dropped.
    units_ += other.units_;
    spans_.insert(spans_.end(), other.spans_.begin(), other.spans_.end());
    mergeNeighbours();
}

RichString RichString::subString(TextRange range) const
{
    RichString result;
    const size_t begin = std::min(range.location, units_.size());
    const size_t end = std::min(units_.size(), begin + std::min(range.length, units_.size() - begin));
    result.units_ = units_.substr(begin, end - begin);
    result.paragraph_ = paragraph_;
    size_t at = 0;
    for (const auto& span : spans_) {
        // Each span is cut to its overlap with the range. For spans of 4 and 6 units and the range
        // {3, 4}, the copy gets spans of 1 and 3.
        const size_t spanBegin = std::max(at, begin);
        const size_t spanEnd = std::min(at + span.length, end);
        if (spanBegin < spanEnd)
            result.spans_.push_back({spanEnd - spanBegin, span.attributes});
        at += span.length;
    }
    return result;
}

void RichString::deleteCharacters(TextRange range)
{
    const size_t begin = std::min(range.location, units_.size());
    const size_t end = std::min(units_.size(), begin + std::min(range.length, units_.size() - begin));
    if (begin == end)
        return;
    // The start is split first: the later split inserts only behind it, so `first` stays valid. In
    // the other order, splitting at the start could shift `last`.
    const size_t first = splitAt(begin);
    const size_t last = splitAt(end);
    spans_.erase(spans_.begin() + static_cast<long>(first), spans_.begin() + static_cast<long>(last));
    units_.erase(begin, end - begin);
    mergeNeighbours();
}

RichAttributes RichString::attributesAt(size_t index) const
{
    size_t at = 0;
    for (const auto& span : spans_) {
        if (index < at + span.length)
            return span.attributes;
        at += span.length;
    }
    return {};
}

size_t RichString::spanEnd(size_t index) const
{
    size_t at = 0;
    for (const auto& span : spans_) {
        at += span.length;
        if (index < at)
            return at;
    }
    // An index at or past the end gives the text's length, so a loop stepping from span to span
    // ends there.
    return units_.size();
}

void RichString::setFont(const Font& font, std::optional<TextRange> range)
{
    modify(range, [&](RichAttributes& attributes) { attributes.font = font; });
}

void RichString::setForegroundColor(const Color& color, std::optional<TextRange> range)
{
    modify(range, [&](RichAttributes& attributes) { attributes.foregroundColor = color; });
}

void RichString::setUnderlineStyle(int style, std::optional<TextRange> range)
{
    modify(range, [&](RichAttributes& attributes) { attributes.underlineStyle = style; });
}

void RichString::setRunDelegate(std::shared_ptr<const RunDelegate> delegate, std::optional<TextRange> range)
{
    modify(range, [&](RichAttributes& attributes) { attributes.runDelegate = delegate; });
}

void RichString::modify(std::optional<TextRange> range, const std::function<void(RichAttributes&)>& change)
{
    const TextRange whole = range.value_or(TextRange{0, units_.size()});
    if (whole.location >= units_.size() || whole.length == 0)
        return;
    const size_t end = whole.location + std::min(whole.length, units_.size() - whole.location);
    const size_t first = splitAt(whole.location);
    const size_t last = splitAt(end);
    for (size_t i = first; i < last; ++i)
        change(spans_[i].attributes);
    mergeNeighbours();
}

size_t RichString::splitAt(size_t index)
{
    size_t at = 0;
    for (size_t i = 0; i < spans_.size(); ++i) {
        if (index == at)
            return i;
        if (index < at + spans_[i].length) {
            // With spans of 5 and 3 units, index 2 leaves 2, 3 and 3 and returns 1. An index on a
            // boundary splits nothing, and the text's end returns the span count.
            Span tail{at + spans_[i].length - index, spans_[i].attributes};
            spans_[i].length = index - at;
            spans_.insert(spans_.begin() + static_cast<long>(i) + 1, std::move(tail));
            return i + 1;
        }
        at += spans_[i].length;
    }
    return spans_.size();
}

void RichString::mergeNeighbours()
{
    std::vector<Span> merged;
    for (auto& span : spans_) {
        if (!merged.empty() && sameAttributes(merged.back().attributes, span.attributes))
            merged.back().length += span.length;
        else if (span.length > 0)
            merged.push_back(std::move(span));
    }
    spans_ = std::move(merged);
}

} // namespace ui
