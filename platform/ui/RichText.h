#pragma once
// Attributed text for rich-text layout: UTF-8 text held as UTF-16 units, so that every range and
// index is counted as the phone counts it, with spans of attributes over those units: font,
// foreground colour, underline style, and a run delegate that reserves a box of its own ascent,
// descent and width in place of a character (an inline picture or view on U+FFFC). One paragraph
// style applies to the whole text. Ranges that reach past the end are clamped; a range wholly
// outside the text changes nothing.
#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/TextStyle.h"
#include "ui/Utf16.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

/// The metrics of an inline box, asked whenever a line holding it is laid out.
struct RunDelegate {
    std::function<double()> ascent;
    std::function<double()> descent;
    std::function<double()> width;
    /// What the box stands for (the owner's attachment); kept alive by the text.
    std::shared_ptr<void> reference;
};

/// Underline styles (the style may be ORed with a pattern modifier; only the style is drawn).
struct UnderlineStyle {
    static constexpr int None = 0;
    static constexpr int Single = 1;
    static constexpr int Thick = 2;
    static constexpr int Double = 9;
};

struct RichAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    int underlineStyle = UnderlineStyle::None;
    std::shared_ptr<const RunDelegate> runDelegate;

    /// Whether both draw alike (same font, colour, underline and no box).
    bool drawsLike(const RichAttributes& other) const;
};

struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    double lineSpacing = 0;       ///< extra space between lines
    double paragraphSpacing = 0;  ///< extra space after a line that ends a paragraph
    double minimumLineHeight = 0;
};

class RichString {
public:
    static constexpr char16_t kObjectReplacementCharacter = 0xFFFC;

    RichString() = default;
    /// `text` with `attributes` over its whole length; ill-formed UTF-8 reads as U+FFFD.
    explicit RichString(std::string_view text, RichAttributes attributes = {});
    static RichString fromUnits(std::u16string units, RichAttributes attributes = {});

    size_t length() const { return units_.size(); }
    bool empty() const { return units_.empty(); }
    const std::u16string& units() const { return units_; }
    /// The whole text in UTF-8 (an unpaired surrogate becomes U+FFFD).
    std::string string() const;
    /// The units in `range` (clamped) in UTF-8.
    std::string substring(TextRange range) const;

    void append(const RichString& other);
    /// A copy of the units in `range` (clamped) with their attributes.
    RichString subString(TextRange range) const;
    void deleteCharacters(TextRange range);

    /// The attributes of the unit at `index` (none past the end).
    RichAttributes attributesAt(size_t index) const;
    /// The end of the span of equal attributes that holds `index`.
    size_t spanEnd(size_t index) const;

    void setFont(const Font& font, std::optional<TextRange> range = std::nullopt);
    void setForegroundColor(const Color& color, std::optional<TextRange> range = std::nullopt);
    void setUnderlineStyle(int style, std::optional<TextRange> range = std::nullopt);
    void setRunDelegate(std::shared_ptr<const RunDelegate> delegate, std::optional<TextRange> range = std::nullopt);

    const ParagraphStyle& paragraphStyle() const { return paragraph_; }
    void setParagraphStyle(const ParagraphStyle& style) { paragraph_ = style; }

private:
    struct Span {
        size_t length;
        RichAttributes attributes;
    };
    /// Applies `change` to the attributes of every unit in `range` (clamped).
    void modify(std::optional<TextRange> range, const std::function<void(RichAttributes&)>& change);
    /// Splits the span holding `index` so that a span begins there; the index of that span.
    size_t splitAt(size_t index);
    void mergeNeighbours();

    std::u16string units_;
    std::vector<Span> spans_;
    ParagraphStyle paragraph_;
};

} // namespace ui
