/*
 * Applies one fixed style when the view is built, then paints the placeholder on top of the base
 * drawing for as long as the field is empty.
 */
#include "ZazInputTextView.h"

#include "ui/Painter.h"
#include "ui/TextMeasurer.h"

namespace kvr {

ZazInputTextView::ZazInputTextView(ui::Rect frame) : ui::TextView(frame) { customUI(); }

void ZazInputTextView::customUI()
{
    scrollIndicatorInsets = {10, 0, 10, 8};
    setContentInset({});
    setScrollEnabled(true);
    scrollsToTop = false;
    setUserInteractionEnabled(true);
    setFont(ui::Font::systemFont(14));
    textColor = ui::Color::blackColor();
    setBackgroundColor(ui::Color::white(0.973));
    keyboardType = ui::KeyboardType::Default;
    returnKeyType = ui::ReturnKeyType::Send;
    textAlignment = ui::TextAlignment::Left;
    setCornerRadius(5);
    setClipsToBounds(true);
}

void ZazInputTextView::setPlaceHolder(std::string placeHolder)
{
    // An unchanged placeholder returns early and so causes no redraw; a new one needs
    // setNeedsDisplay, because the string reaches the screen only through draw.
    if (placeHolder == placeHolder_)
        return;
    placeHolder_ = std::move(placeHolder);
    setNeedsDisplay();
}

void ZazInputTextView::draw(cairo_t* cairo, ui::Rect rect) const
{
    ui::TextView::draw(cairo, rect);
    // The base class has drawn by now, so the placeholder lands on top of its background; one
    // typed character is enough to suppress it.
    if (!text().empty() || placeHolder_.empty())
        return;
    ui::TextLayoutRequest layout;
    layout.text = ui::AttributedString(placeHolder_);
    layout.font = font();
    layout.maxWidth = rect.width();
    layout.numberOfLines = 1;
    layout.lineBreakMode = ui::LineBreakMode::TruncateTail;
    ui::paint::text(cairo, layout, ui::Color::grayColor(), {10, 7, rect.width(), rect.height()}, textAlignment);
}

} // namespace kvr
