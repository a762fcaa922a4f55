/*
 * Lays out tag buttons in a scrolling grid and keeps the marked texts in selectArray_. configUI
 * discards the old buttons and marks, makes new ones and sends the preselected tags through
 * toggle, the same step a tap uses, so the limit holds on both paths. Only categoryButtonClick
 * reports. Frames are left to layoutSubviews, which also sets the scrollable height. A button's
 * tag less kInterestTagBase is its index in both items_ and buttons_.
 */
#include "Views/SelectInterestView/SelectInterestView.h"

#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "foundation/Utf16.h"
#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kInterestButtonWidth = 64;
constexpr double kInterestButtonHeight = 30;
constexpr double kInterestSideMargin = 12;
constexpr double kInterestTitleTop = 1;
constexpr double kInterestTitleLeft = 14;
constexpr double kInterestFirstRowGap = 14;
constexpr double kInterestRowPitch = 44;
constexpr double kInterestWideScreen = 667;
constexpr long kInterestTagBase = 1000;

ui::Color interestGrey() { return ui::Color::white(0.29); }

} // namespace

SelectInterestView::SelectInterestView() : titleLabel_(std::make_shared<ui::Label>())
{
    showsVerticalScrollIndicator = false;
    showsHorizontalScrollIndicator = false;
    titleLabel_->setFont(ui::Font::systemFont(14));
    titleLabel_->setTextColor(hexcolor::colorWithHexString("7B7A7C").value_or(ui::Color::grayColor()));
    addSubview(titleLabel_);
}

// The gap is what is left after the buttons and both margins, shared among the spaces between
// columns. For width 375 and longer side 667 there are 5 columns and (375 - 320 - 24) / 4 = 7.75;
// for 320 and 568 there are 4 columns and 40 / 3, about 13.3.
std::pair<size_t, double> SelectInterestView::columnsAndGap(double width, double longerSide)
{
    const size_t columns = longerSide >= kInterestWideScreen ? 5 : 4;
    const double count = static_cast<double>(columns);
    return {columns, (width - kInterestButtonWidth * count - 2 * kInterestSideMargin) / (count - 1)};
}

void SelectInterestView::configWithItemArray(const std::vector<std::string>& items, const std::vector<std::string>& selectItems,
                                             const std::string& title)
{
    titleLabel_->setText(title);
    configUI(items, selectItems);
}

void SelectInterestView::configUI(const std::vector<std::string>& items, const std::vector<std::string>& selectItems)
{
    // The buttons are also in the view tree, so clearing buttons_ alone would leave the old grid
    // on screen.
    for (const auto& button : buttons_)
        button->removeFromSuperview();
    buttons_.clear();
    selectArray_.clear();
    items_ = items;
    for (size_t index = 0; index < items.size(); ++index) {
        auto button = std::make_shared<ui::Button>();
        button->setTitle(items[index]);
        button->titleLabel()->setFont(ui::Font::systemFont(ns::utf16::length(items[index]) > 3 ? 12 : 14));
        button->setCornerRadius(kInterestButtonHeight / 2);
        button->setBorderWidth(0.5);
        button->setBorderColor(ui::Color::white(0.898));
        button->setTag(kInterestTagBase + static_cast<long>(index));
        showMarked(*button, false);
        button->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& control) { categoryButtonClick(static_cast<ui::Button&>(control)); });
        addSubview(button);
        buttons_.push_back(button);
    }
    // The given tags are marked as taps would mark them, in list order and without reports.
    for (const auto& button : buttons_) {
        const auto& item = items_[static_cast<size_t>(button->tag() - kInterestTagBase)];
        if (std::find(selectItems.begin(), selectItems.end(), item) != selectItems.end())
            toggle(*button);
    }
    setNeedsLayout();
}

void SelectInterestView::showMarked(ui::Button& button, bool marked)
{
    button.setBackgroundColor(marked ? ui::Color::rgb(0, 185, 239) : ui::Color::whiteColor());
    button.setTitleColor(marked ? ui::Color::whiteColor() : interestGrey());
    button.setSelected(marked);
}

// Returns false only when a new mark would exceed kMostMarked, and then changes nothing. The look
// and selectArray_ change together, which is why a selected button has an entry for the find
// below; erasing end() would be undefined.
bool SelectInterestView::toggle(ui::Button& button)
{
    const auto& item = items_[static_cast<size_t>(button.tag() - kInterestTagBase)];
    if (button.isSelected()) {
        showMarked(button, false);
        selectArray_.erase(std::find(selectArray_.begin(), selectArray_.end(), item));
        return true;
    }
    // Tested after the unmark branch, so a marked tag can still be taken off when three are
    // marked.
    if (selectArray_.size() >= kMostMarked)
        return false;
    showMarked(button, true);
    selectArray_.push_back(item);
    return true;
}

void SelectInterestView::categoryButtonClick(ui::Button& button)
{
    const bool refused = !toggle(button);
    if (selectTag)
        selectTag(selectArray_, refused);
}

void SelectInterestView::layoutSubviews()
{
    ui::ScrollView::layoutSubviews();
    const auto& screen = ui::Screen::main().bounds();
    const auto [columns, gap] = columnsAndGap(screen.width(), std::max(screen.width(), screen.height()));
    if (titleLabel_->text().empty()) {
        // An empty title takes no height, so the first row starts at 1 + 14 = 15.
        titleLabel_->setFrame({kInterestTitleLeft, kInterestTitleTop, 0, 0});
    } else {
        titleLabel_->sizeToFit();
        titleLabel_->setFrame({kInterestTitleLeft, kInterestTitleTop, titleLabel_->frame().width(), titleLabel_->frame().height()});
    }
    const double firstTop = titleLabel_->frame().maxY() + kInterestFirstRowGap;
    double bottom = 0;
    for (size_t index = 0; index < buttons_.size(); ++index) {
        const double column = static_cast<double>(index % columns);
        const double row = static_cast<double>(index / columns);
        buttons_[index]->setFrame({kInterestSideMargin + (kInterestButtonWidth + gap) * column, firstTop + kInterestRowPitch * row,
                                   kInterestButtonWidth, kInterestButtonHeight});
        bottom = buttons_[index]->frame().maxY();
    }
    // bottom is that of the last button, which is in the lowest row; with no buttons it stays 0
    // and the content is 14 high.
    setContentSize({bounds().width(), bottom + kInterestFirstRowGap});
}

} // namespace kvr
