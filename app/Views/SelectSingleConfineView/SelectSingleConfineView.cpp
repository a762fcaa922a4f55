/*
 * Builds a one-choice grid and limits taps to the neighbourhood of the starting index. configUI
 * fixes selectedIndex_, replaces the buttons and draws the starting one as chosen;
 * categoryButtonClick checks each tap against that index before it redraws. After a tap the
 * current choice shows only in the buttons' colours and in what selectTag was told, since
 * selectedIndex_ stays at its starting value.
 */
#include "Views/SelectSingleConfineView/SelectSingleConfineView.h"

#include "Navigation/KvrNavigationController.h"

#include "ui/Screen.h"
#include "ui/Utf16.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kSelectConfineMargin = 12;
constexpr double kSelectConfineTop = 14;
constexpr double kSelectConfineRowStep = 44;

} // namespace

SelectSingleConfineView::SelectSingleConfineView(ui::Rect frame) : ui::View(frame) { setBackgroundColor(ui::Color::white(0.973)); }

int SelectSingleConfineView::columnCount()
{
    const auto size = ui::Screen::main().sizeClass();
    return size == ui::DeviceSizeClass::Inch4_7 || size == ui::DeviceSizeClass::Inch5_5 ? 5 : 4;
}

void SelectSingleConfineView::configWithItemArray(const std::vector<std::string>& itemArray, uint64_t selectIndex)
{
    configUI(itemArray, selectIndex);
}

void SelectSingleConfineView::configUI(const std::vector<std::string>& itemArray, uint64_t selectIndex)
{
    // An index past the end becomes -1, which turns the limit off: with 3 titles, 3 gives -1. A
    // negative number passed by a caller wraps to a huge uint64_t and ends the same way.
    selectedIndex_ = selectIndex < itemArray.size() ? static_cast<int64_t>(selectIndex) : -1;
    for (const auto& button : buttons_)
        button->removeFromSuperview();
    buttons_.clear();
    const int columns = columnCount();
    const double width = ui::Screen::main().bounds().width();
    // On a 414-wide screen with 5 columns this is (414 - 320 - 24) / 4 = 17.5.
    const double gap = (width - kButtonWidth * columns - 2 * kSelectConfineMargin) / (columns - 1);
    for (size_t index = 0; index < itemArray.size(); ++index) {
        // With 5 columns, index 7 goes to column 2 of row 1, at top 14 + 44 = 58.
        const auto column = static_cast<double>(index % static_cast<size_t>(columns));
        const auto row = static_cast<double>(index / static_cast<size_t>(columns));
        auto button = std::make_shared<ui::Button>(
            ui::Rect{kSelectConfineMargin + (kButtonWidth + gap) * column, kSelectConfineTop + kSelectConfineRowStep * row, kButtonWidth, kButtonHeight});
        button->setTag(static_cast<long>(index));
        button->setTitle(itemArray[index]);
        button->setCornerRadius(kButtonHeight / 2);
        button->setBorderWidth(0.5);
        button->setImageEdgeInsets({0, -10, 0, 0});
        button->titleLabel()->setFont(ui::Font::systemFont(ui::utf16::length(itemArray[index]) > 3 ? 12 : 14));
        if (static_cast<int64_t>(index) == selectedIndex_)
            setSelectedLook(*button);
        else
            setUnselectedLook(*button);
        button->addAction(ui::ControlEvent::TouchUpInside, ui::weakCall(this, [](SelectSingleConfineView& self, ui::Control& control) {
                              self.categoryButtonClick(static_cast<ui::Button&>(control));
                          }));
        addSubview(button);
        buttons_.push_back(button);
    }
}

void SelectSingleConfineView::setUnselectedLook(ui::Button& button)
{
    button.setBackgroundColor(ui::Color::whiteColor());
    button.setBorderColor(ui::Color::white(0.898));
    button.setTitleColor(ui::Color::white(0.29));
}

void SelectSingleConfineView::setSelectedLook(ui::Button& button)
{
    button.setBackgroundColor(themeColor());
    button.setBorderColor(ui::Color::clearColor());
    button.setTitleColor(ui::Color::whiteColor());
}

void SelectSingleConfineView::categoryButtonClick(ui::Button& button)
{
    const int64_t tag = button.tag();
    // Starting at 2, taps on 1, 2 and 3 pass, while 4 reports -1 and returns before any button is
    // recoloured. Starting at 0, only 0 and 1 pass.
    if (selectedIndex_ != -1 && (tag < selectedIndex_ - 1 || tag > selectedIndex_ + 1)) {
        if (selectTag)
            selectTag(-1);
        return;
    }
    for (const auto& each : buttons_)
        setUnselectedLook(*each);
    setSelectedLook(button);
    if (selectTag)
        selectTag(tag);
}

} // namespace kvr
