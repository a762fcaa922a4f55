#include "Views/CustomNumbleKeyboardView/CustomNumbleKeyboardView.h"

#include "Navigation/KvrNavigationController.h"

#include "ui/Screen.h"

#include <string>

namespace kvr {
namespace {

const ui::Color kPressedTitle = ui::Color::white(0.667);

} // namespace

CustomNumbleKeyboardView::CustomNumbleKeyboardView(ui::Rect frame)
    : ui::View({frame.x(), frame.y(), ui::Screen::main().bounds().width(), kHeight})
{
    customView(frame.height() > 0 ? frame.height() : kHeight);
}

std::shared_ptr<NumberButton> CustomNumbleKeyboardView::addKey(long tag, ui::Rect frame)
{
    auto key = std::make_shared<NumberButton>(frame);
    key->setTag(tag);
    key->setTitleColor(ui::Color::blackColor());
    key->setTitleColor(kPressedTitle, ui::ControlState::Highlighted);
    key->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& control) {
        numbleButtonClicked(static_cast<const ui::Button&>(control));
    });
    addSubview(key);
    return key;
}

void CustomNumbleKeyboardView::customView(double height)
{
    setBackgroundColor(ui::Color::white(0.973));
    const double keyWidth = ui::Screen::main().bounds().width() / 4;
    const double keyHeight = height / 4;
    const auto pressed = ui::Image::filled(ui::Color::rgb(208, 208, 208), {keyWidth, keyHeight});
    const auto place = [&](int row, int column, int rows) {
        return ui::Rect{column * keyWidth, row * keyHeight, keyWidth, rows * keyHeight};
    };
    for (int digit = 1; digit <= 9; ++digit) {
        auto key = addKey(digit, place((digit - 1) / 3, (digit - 1) % 3, 1));
        key->setTitle(std::to_string(digit));
        key->setBackgroundImage(pressed, ui::ControlState::Highlighted);
    }
    auto decimal = addKey(kDecimalTag, place(3, 0, 1));
    decimal->setTitle("");
    decimal->setBackgroundImage(pressed, ui::ControlState::Highlighted);
    decimal->setEnabled(false);
    auto zero = addKey(0, place(3, 1, 1));
    zero->setTitle("0");
    zero->setBackgroundImage(pressed, ui::ControlState::Highlighted);
    auto hide = addKey(kHideTag, place(3, 2, 1));
    hide->setImage(ui::Image::named("jianpan"));
    hide->setBackgroundImage(pressed, ui::ControlState::Highlighted);
    deleteButton_ = addKey(kDeleteTag, place(0, 3, 2));
    deleteButton_->setImage(ui::Image::named("x"));
    deleteButton_->setImage(ui::Image::named("x"), ui::ControlState::Highlighted);
    deleteButton_->setBackgroundImage(pressed, ui::ControlState::Highlighted);
    auto confirm = addKey(kConfirmTag, place(2, 3, 2));
    confirm->setTitle("确定");
    confirm->setTitleColor(ui::Color::whiteColor());
    confirm->setBackgroundColor(themeColor());
}

void CustomNumbleKeyboardView::numbleButtonClicked(const ui::Button& key)
{
    const auto receiver = delegate.lock();
    if (!receiver)
        return;
    const long tag = key.tag();
    if (tag >= 0 && tag <= 9)
        receiver->numberKeyBoardInput(static_cast<int>(tag));
    else if (tag == kDecimalTag)
        receiver->numberKeyBoardAddFloat();
    else if (tag == kHideTag || tag == kConfirmTag)
        receiver->numberKeyBoardFinish();
    else if (tag == kDeleteTag)
        receiver->numberKeyBoardBackspace();
}

} // namespace kvr
