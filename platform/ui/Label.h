#pragma once
// A label: one or more lines of text (plain or in styled runs) in one font and colour, aligned and
// broken as asked. Its natural size comes from the shared text measurer, rounded up to whole points.
#include "ui/TextMeasurer.h"
#include "ui/TextStyle.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

class Label : public View {
public:
    explicit Label(Rect frame = {});
    /// A new label in `font` and `colour`, aligned `alignment`: where a row's or a card's text starts.
    static std::shared_ptr<Label> make(Font font, Color colour = Color::blackColor(), TextAlignment alignment = TextAlignment::Left);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    /// Styled runs; setting them replaces the plain text with theirs.
    const std::optional<AttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(std::optional<AttributedString> text);
    const Font& font() const { return font_; }
    void setFont(Font font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }
    const std::optional<Color>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> color) { highlightedTextColor_ = color; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    /// 0 means as many lines as the text needs.
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(LineBreakMode mode);
    double preferredMaxLayoutWidth() const { return preferredMaxWidth_; }
    void setPreferredMaxLayoutWidth(double width);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
    /// A sharp copy of the text drawn under it in `shadowColor`, `shadowOffset` away (y grows
    /// downwards); no colour (the default) or a clear one draws none.
    const std::optional<Color>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> color) { shadowColor_ = color; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset) { shadowOffset_ = offset; }

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void draw(cairo_t* cairo, Rect rect) const override;
    std::string visibleText() const override { return text_; }

    /// The measuring request for this label's text at `width` (0: unbounded).
    TextLayoutRequest layoutRequest(double width) const;

private:
    void contentChanged();

    std::string text_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::blackColor();
    std::optional<Color> highlightedTextColor_;
    bool highlighted_ = false;
    TextAlignment alignment_ = TextAlignment::Left;
    int lines_ = 1;
    LineBreakMode lineBreak_ = LineBreakMode::TruncateTail;
    double preferredMaxWidth_ = 0;
    bool adjustsFontSize_ = false;
    std::optional<Color> shadowColor_;
    Size shadowOffset_{0, -1};
};

using LabelPtr = std::shared_ptr<Label>;

} // namespace ui
