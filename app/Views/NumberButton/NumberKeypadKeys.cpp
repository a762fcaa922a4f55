/*
 * Fills a keypad with its keys on a grid of four columns and four rows, all made by one local
 * helper that sets frame, tag, title colours and action. The handler tells keys apart by tag
 * alone, so a new key needs a tag of its own. Calling it twice on one keypad adds a second set of
 * keys over the first.
 */
#include "Views/NumberButton/NumberKeypadKeys.h"

#include "Navigation/KvrNavigationController.h"

#include "ui/Screen.h"

#include <string>

namespace kvr {

std::shared_ptr<NumberButton> NumberKeypadKeys::addTo(ui::View& keypad, double height,
                                                      std::function<void(const ui::Button& key)> clicked)
{
    keypad.setBackgroundColor(ui::Color::white(0.973));
    // The width comes from the screen, not from `keypad`, so the keypad has to span the screen for
    // the columns to fill it.
    const double keyWidth = ui::Screen::main().bounds().width() / 4;
    const double keyHeight = height / 4;
    const auto pressed = ui::Image::filled(ui::Color::rgb(208, 208, 208), {keyWidth, keyHeight});
    const auto addKey = [&](long tag, int row, int column, int rows) {
        auto key = std::make_shared<NumberButton>(ui::Rect{column * keyWidth, row * keyHeight, keyWidth, rows * keyHeight});
        key->setTag(tag);
        key->setTitleColor(ui::Color::blackColor());
        key->setTitleColor(ui::Color::white(0.667), ui::ControlState::Highlighted);
        // Each action holds its own copy of `clicked`, which thus outlives this call. The cast
        // holds because the action sits on a `NumberButton`.
        key->addAction(ui::ControlEvent::TouchUpInside,
                       [clicked](ui::Control& control) { clicked(static_cast<const ui::Button&>(control)); });
        keypad.addSubview(key);
        return key;
    };
    for (int digit = 1; digit <= 9; ++digit) {
        // Digit 5 gives row 4 / 3 = 1 and column 4 % 3 = 1, the middle of the block.
        auto key = addKey(digit, (digit - 1) / 3, (digit - 1) % 3, 1);
        key->setTitle(std::to_string(digit));
        key->setBackgroundImage(pressed, ui::ControlState::Highlighted);
    }
    auto blank = addKey(kBlankTag, 3, 0, 1);
    blank->setTitle("");
    blank->setBackgroundImage(pressed, ui::ControlState::Highlighted);
    blank->setEnabled(false);
    auto zero = addKey(0, 3, 1, 1);
    zero->setTitle("0");
    zero->setBackgroundImage(pressed, ui::ControlState::Highlighted);
    auto hide = addKey(kHideTag, 3, 2, 1);
    hide->setImage(ui::Image::named("jianpan"));
    hide->setBackgroundImage(pressed, ui::ControlState::Highlighted);
    auto deleteKey = addKey(kDeleteTag, 0, 3, 2);
    deleteKey->setImage(ui::Image::named("x"));
    deleteKey->setImage(ui::Image::named("x"), ui::ControlState::Highlighted);
    deleteKey->setBackgroundImage(pressed, ui::ControlState::Highlighted);
    // Starts at row 2, right below the delete key's rows 0 and 1.
    auto confirm = addKey(kConfirmTag, 2, 3, 2);
    confirm->setTitle("确定");
    confirm->setTitleColor(ui::Color::whiteColor());
    confirm->setBackgroundColor(themeColor());
    return deleteKey;
}

} // namespace kvr
