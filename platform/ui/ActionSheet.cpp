/*
 * Fills in the steps that MessageView leaves open for a sheet at the bottom of the screen:
 * building its panel, placing it, moving it in and reporting to the delegate. The constructor
 * fixes the button indexes, and buildPanel() creates one Button per index, so a position in
 * buttons_ is also a button index. buttonsInDisplayOrder() changes only the order on screen, so
 * the reported indexes do not depend on where a button stands. The looks set by index must be in
 * place before buildPanel() reads them.
 */
#include "ui/ActionSheet.h"

#include "ui/Motion.h"

namespace ui {

// The base class receives only the cancel title, so the destructive button can take the next index
// ahead of the others. With cancel, destructive and two others the indexes are 0, 1, 2 and 3;
// without a cancel button the destructive one is 0.
ActionSheet::ActionSheet(std::optional<std::string> title, std::weak_ptr<ActionSheetDelegate> watcher, std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : MessageView(std::move(cancelButtonTitle), {}), delegate(std::move(watcher)), title_(std::move(title))
{
    if (destructiveButtonTitle)
        destructiveIndex_ = addButton(std::move(*destructiveButtonTitle));
    for (const auto& other : otherButtonTitles)
        addButton(other);
}

// The delegate is held weakly: if it is gone by now, the press is dropped here without an error.
void ActionSheet::reportPress(long index)
{
    if (auto watcher = delegate.lock())
        watcher->clickedButtonAtIndex(*this, index);
}

void ActionSheet::reportDismiss(long index)
{
    if (auto watcher = delegate.lock())
        watcher->didDismissWithButtonIndex(*this, index);
}

// As wide as the view and flush with its bottom edge: content 200 high in a view of 568 starts at
// y = 368.
Rect ActionSheet::panelFrame(Size content) const
{
    const Rect box = bounds();
    return {0, box.height() - content.height, box.width(), content.height};
}

void ActionSheet::moveIn()
{
    constexpr double kRiseDuration = 0.3;
    MotionTiming timing;
    timing.duration = kRiseDuration;
    // The panel already stands at its final place, so the move starts from one panel height below
    // it, just past the bottom edge, and ends at the present centre.
    const Point end = panel_->center();
    motion::move(*panel_, "position", Point{end.x, end.y + panel_->bounds().height()}, timing);
}

void ActionSheet::buildPanel()
{
    panel_->setBackgroundColor(Color::white(0.97));
    if (title_ && !title_->empty()) {
        auto label = std::make_shared<Label>();
        label->setText(*title_);
        label->setFont(Font::systemFont(13));
        label->setTextColor(Color::white(0.5));
        label->setNumberOfLines(0);
        label->setTextAlignment(TextAlignment::Center);
        panel_->addSubview(label);
        texts_.push_back(label);
    }
    // Buttons must be appended in index order, since buttonsInDisplayOrder() looks them up by
    // index.
    for (long index = 0; index < numberOfButtons(); ++index) {
        auto button = std::make_shared<Button>(Button::Type::System);
        button->setTitle(*buttonTitle(index));
        button->titleLabel()->setFont(Font::systemFont(17));
        if (index == destructiveIndex_)
            button->setTitleColor(Color::redColor());
        button->setBorderWidth(0.5);
        button->setBorderColor(Color::white(0.85));
        button->setBackgroundColor(Color::whiteColor());
        // Applied after the defaults, so a title colour set for the destructive button replaces
        // its red. Fields left unset keep the default.
        if (const auto look = looks_.find(index); look != looks_.end()) {
            if (look->second.titleColor)
                button->setTitleColor(*look->second.titleColor);
            if (look->second.backgroundColor)
                button->setBackgroundColor(*look->second.backgroundColor);
            if (look->second.fontSize)
                button->titleLabel()->setFont(Font::systemFont(*look->second.fontSize));
        }
        panel_->addSubview(button);
        buttons_.push_back(button);
    }
}

std::vector<std::shared_ptr<Button>> ActionSheet::buttonsInDisplayOrder() const
{
    // The buttons in index order from the top, except the cancel button, which goes last.
    std::vector<std::shared_ptr<Button>> order;
    for (long index = 0; index < static_cast<long>(buttons_.size()); ++index) {
        if (index != cancelButtonIndex())
            order.push_back(buttons_[static_cast<size_t>(index)]);
    }
    // The range check covers a sheet without a cancel button and a call made before buttons_ is
    // filled. With indexes 0 to 3 and cancel at 0, the order becomes 1, 2, 3, 0.
    if (cancelButtonIndex() >= 0 && cancelButtonIndex() < static_cast<long>(buttons_.size()))
        order.push_back(buttons_[static_cast<size_t>(cancelButtonIndex())]);
    return order;
}

} // namespace ui
