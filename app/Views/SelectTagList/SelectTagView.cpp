/*
 * Builds one tag from a label and a button that covers it, and sizes the whole from its text.
 * updateWithString measures the text, derives the frame at origin (0, 0) and leaves the position
 * to the caller. The edit actions work on the label's text, and a delete is passed on to the
 * delegate, which does the removing.
 */
#include "Views/SelectTagList/SelectTagView.h"

#include "KvrNestUtility.h"

#include "ui/MenuController.h"
#include "ui/Pasteboard.h"
#include "ui/TextMeasurer.h"

#include <algorithm>

namespace kvr {

SelectTagView::SelectTagView() : label_(std::make_shared<ui::Label>()), button_(std::make_shared<ui::Button>())
{
    label_->setTextColor(ui::Color::blackColor());
    label_->setBackgroundColor(ui::Color::clearColor());
    label_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(label_);
    button_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    // Added after the label so that it lies on top and receives the touches.
    addSubview(button_);
    setClipsToBounds(true);
    setCornerRadius(20);
    setBorderColor(ui::Color::white(0.873));
    setBorderWidth(0.5);
}

void SelectTagView::updateWithString(const TagText& text, const ui::Font& font, double constrainedToWidth, ui::Size padding,
                                     double minimumWidth, bool needAverage)
{
    ui::Size textSize;
    if (const auto* styled = std::get_if<ui::AttributedString>(&text)) {
        // Works on a copy, so the caller's runs keep their fonts. Each run gets the tag's font
        // before measuring, so that the measured and the shown text agree.
        ui::AttributedString withFont = *styled;
        for (auto& run : withFont.runs)
            run.font = font;
        textSize = ui::TextMeasurer::shared().measure({withFont, font, constrainedToWidth});
        label_->setAttributedText(withFont);
    } else {
        const auto& plain = std::get<std::string>(text);
        textSize = KvrNestUtility::sizeForString(plain, constrainedToWidth, font);
        label_->setText(plain);
    }
    // In the equal-width layout even a longer text gets just the minimum: 71.33 with a padding of
    // 15 makes a tag 101.33 wide.
    const double content = needAverage || textSize.width < minimumWidth ? minimumWidth : textSize.width;
    const ui::Rect frame{0, 0, 2 * padding.width + content, 2 * padding.height + textSize.height};
    setFrame(frame);
    button_->setFrame({0, 0, frame.width(), frame.height()});
    label_->setFrame({padding.width, 0, std::min(content, frame.width()), frame.height()});
    label_->setFont(font);
    button_->setAccessibilityLabel(label_->text());
}

bool SelectTagView::canPerformAction(ui::EditAction action) const
{
    return action == ui::EditAction::Copy || action == ui::EditAction::Delete;
}

void SelectTagView::performEditAction(ui::EditAction action)
{
    // Without a delegate a delete does nothing.
    if (action == ui::EditAction::Copy)
        ui::Pasteboard::generalPasteboard().setString(label_->text());
    else if (action == ui::EditAction::Delete && delegate)
        delegate->tagViewWantsToBeDeleted(*this);
}

} // namespace kvr
