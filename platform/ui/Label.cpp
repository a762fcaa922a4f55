/*
 * Measures and paints one block of text. Setters that can change its size go through
 * contentChanged, which asks for a redraw and, for a label with constraints, a new layout of the
 * parent. Measuring and drawing both start from layoutRequest, so they share the font, line limit
 * and line breaking; only draw may then shrink the font to fit.
 */
#include "ui/Label.h"

#include "ui/Painter.h"

#include <cmath>

namespace ui {

Label::Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

std::shared_ptr<Label> Label::make(Font font, Color colour, TextAlignment alignment)
{
    auto label = std::make_shared<Label>();
    label->setFont(std::move(font));
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    return label;
}

void Label::setText(std::string text)
{
    text_ = std::move(text);
    // layoutRequest prefers styled runs to text_, so runs left here would hide the new text.
    attributed_.reset();
    contentChanged();
}

void Label::setAttributedText(std::optional<AttributedString> text)
{
    attributed_ = std::move(text);
    // text_ mirrors the runs' characters because the empty checks and visibleText read it alone.
    text_ = attributed_ ? attributed_->string() : std::string();
    contentChanged();
}

void Label::setFont(Font font)
{
    font_ = std::move(font);
    contentChanged();
}

void Label::setNumberOfLines(int lines)
{
    lines_ = std::max(0, lines);
    contentChanged();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    lineBreak_ = mode;
    contentChanged();
}

void Label::setPreferredMaxLayoutWidth(double width)
{
    preferredMaxWidth_ = std::max(0.0, width);
    contentChanged();
}

void Label::contentChanged()
{
    setNeedsDisplay();
    // A label sized by constraints must be measured again.
    if (View* parent = superview(); parent && constraints())
        parent->setNeedsLayout();
}

TextLayoutRequest Label::layoutRequest(double width) const
{
    TextLayoutRequest request;
    request.text = attributed_ ? *attributed_ : AttributedString(text_);
    request.font = font_;
    // A single line gets no width limit (0), whatever `width` says.
    request.maxWidth = lines_ == 1 ? 0 : width;
    request.numberOfLines = lines_;
    request.lineBreakMode = lineBreak_;
    return request;
}

Size Label::sizeThatFits(Size size) const
{
    // Empty text takes no room at all, not even the height of one line.
    if (text_.empty())
        return {0, 0};
    const Size measured = TextMeasurer::shared().measure(layoutRequest(size.width > 0 ? size.width : 0));
    return {std::ceil(measured.width), std::ceil(measured.height)};
}

Size Label::intrinsicContentSize() const
{
    if (text_.empty())
        return {0, 0};
    return sizeThatFits({preferredMaxWidth_, 0});
}

void Label::draw(cairo_t* cairo, Rect) const
{
    TextLayoutRequest request = layoutRequest(bounds().width());
    if (lines_ == 1 && !adjustsFontSize_)
        request.numberOfLines = 1;
    if (adjustsFontSize_ && lines_ == 1) {
        // The unbounded width sets the scale: text 200 wide at 20 points in a label 150 wide is
        // drawn at 20 * 150 / 200 = 15 points, and never below 1.
        const Size natural = TextMeasurer::shared().measure(layoutRequest(0));
        if (natural.width > bounds().width() && natural.width > 0)
            request.font = font_.withSize(std::max(1.0, font_.pointSize * bounds().width() / natural.width));
    }
    const Color color = highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_;
    const Rect box{0, 0, bounds().width(), bounds().height()};
    if (!shadowColor_ || shadowColor_->isClear()) {
        paint::text(cairo, request, color, box, alignment_);
        return;
    }
    paint::withShadow(cairo, {*shadowColor_, shadowOffset_, 0},
                      [&](cairo_t* layer) { paint::text(layer, request, color, box, alignment_); });
}

} // namespace ui
