/*
 * Draws a fixed grid of choices and repaints it on each tap. configUI computes the frames once
 * from the main screen's width and draws the starting item; categoryButtonClick redraws the whole
 * set and then reports. No chosen index is stored, so the choice lives in the button colours
 * alone.
 */
#include "Views/SelectSingleItemView/SelectSingleItemView.h"

#include "foundation/Utf16.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr std::size_t kSingleItemShortText = 3;

ui::Color singleItemThemeColor() { return ui::Color::rgb(0, 185, 239); }

void showSingleItemNormal(ui::Button& button)
{
    button.setBackgroundColor(ui::Color::whiteColor());
    button.setTitleColor(ui::Color::white(0.29));
    button.setCornerRadius(SelectSingleItemView::kButtonHeight / 2);
    button.setBorderWidth(0.5);
    button.setBorderColor(ui::Color::white(0.898));
}

// Sets only the fill and title colour, so it has to come after showSingleItemNormal, which
// supplies the corners and border.
void showSingleItemChosen(ui::Button& button)
{
    button.setBackgroundColor(singleItemThemeColor());
    button.setTitleColor(ui::Color::whiteColor());
}

} // namespace

SelectSingleItemView::SelectSingleItemView(ui::Rect frame) : ui::View(frame) { setBackgroundColor(ui::Color::white(0.973)); }

void SelectSingleItemView::configWithItemArray(const std::vector<std::string>& items, unsigned long selectIndex) { configUI(items, selectIndex); }

void SelectSingleItemView::configUI(const std::vector<std::string>& items, unsigned long selectIndex)
{
    const auto& screen = ui::Screen::main();
    const auto sizeClass = screen.sizeClass();
    const std::size_t columns = sizeClass == ui::DeviceSizeClass::Inch4_7 || sizeClass == ui::DeviceSizeClass::Inch5_5 ? 5 : 4;
    const double width = screen.bounds().width();
    // On a 320-wide screen with 4 columns this is (320 - 256 - 24) / 3, about 13.3.
    const double gap = (width - kButtonWidth * static_cast<double>(columns) - 2 * kLeft) / static_cast<double>(columns - 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double left = kLeft + (kButtonWidth + gap) * static_cast<double>(i % columns);
        const double top = kTop + kRowPitch * static_cast<double>(i / columns);
        auto button = std::make_shared<ui::Button>(ui::Rect{{left, top}, {kButtonWidth, kButtonHeight}});
        button->setTag(static_cast<long>(i));
        button->setTitle(items[i]);
        // Texts of more than three UTF-16 units get the smaller font; a character outside the
        // Basic Multilingual Plane counts as two.
        button->titleLabel()->setFont(ui::Font::systemFont(ns::utf16::length(items[i]) > kSingleItemShortText ? 12 : 14));
        showSingleItemNormal(*button);
        if (i == selectIndex) {
            showSingleItemChosen(*button);
            // Only the starting choice has its border cleared; a tap goes through
            // showSingleItemNormal, which puts the grey border back on every button.
            button->setBorderColor(ui::Color::clearColor());
        }
        button->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& control) { categoryButtonClick(static_cast<ui::Button&>(control)); });
        addSubview(button);
        // Moved last, because addSubview still needs the pointer.
        buttons_.push_back(std::move(button));
    }
}

void SelectSingleItemView::categoryButtonClick(ui::Button& tapped)
{
    for (const auto& button : buttons_) {
        showSingleItemNormal(*button);
        if (button->tag() == tapped.tag())
            showSingleItemChosen(*button);
    }
    if (selectTag_)
        selectTag_(static_cast<unsigned long>(tapped.tag()));
}

} // namespace kvr
