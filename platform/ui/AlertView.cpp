/*
 * Supplies the alert's side of MessageView: a centred panel of fixed width, its labels and
 * buttons, and the reports to a weakly held delegate. Title and message are read when buildPanel()
 * runs, so changes made through the setters after that do not reach the labels.
 */
#include "ui/AlertView.h"

namespace ui {
namespace {

constexpr double PanelWidth = 270;

} // namespace

// All titles go to the base class, which numbers the buttons; unlike ActionSheet, nothing is added
// here.
AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> watcher,
                     std::optional<std::string> cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : MessageView(std::move(cancelButtonTitle), otherButtonTitles), delegate(std::move(watcher)), title_(std::move(title)),
      message_(std::move(message))
{
}

void AlertView::reportPress(long index)
{
    if (auto watcher = delegate.lock())
        watcher->clickedButtonAtIndex(*this, index);
}

void AlertView::reportDismiss(long index)
{
    if (auto watcher = delegate.lock())
        watcher->didDismissWithButtonIndex(*this, index);
}

// Only the height comes from the content. In a view 320 wide the panel starts at x = (320 - 270) /
// 2 = 25.
Rect AlertView::panelFrame(Size content) const
{
    const Rect box = bounds();
    return {(box.width() - PanelWidth) / 2, (box.height() - content.height) / 2, PanelWidth, content.height};
}

void AlertView::buildPanel()
{
    panel_->setBackgroundColor(Color::white(0.97));
    panel_->setCornerRadius(12);
    panel_->setClipsToBounds(true);
    // The title comes first and in bold, then the message. An empty text gets no label, so it
    // leaves no blank row in texts_.
    for (const auto& [text, bold] : {std::pair{title_, true}, std::pair{message_, false}}) {
        if (text.empty())
            continue;
        auto label = std::make_shared<Label>();
        label->setText(text);
        label->setFont(bold ? Font::boldSystemFont(17) : Font::systemFont(13));
        label->setNumberOfLines(0);
        label->setTextAlignment(TextAlignment::Center);
        panel_->addSubview(label);
        texts_.push_back(label);
    }
    // One button per index, appended in index order; the bold font marks the cancel button.
    for (long index = 0; index < numberOfButtons(); ++index) {
        auto button = std::make_shared<Button>(Button::Type::System);
        button->setTitle(*buttonTitle(index));
        button->titleLabel()->setFont(index == cancelButtonIndex() ? Font::boldSystemFont(17) : Font::systemFont(17));
        button->setBorderWidth(0.5);
        button->setBorderColor(Color::white(0.8));
        panel_->addSubview(button);
        buttons_.push_back(button);
    }
}

} // namespace ui
