/*
 * Lays out the keypad and turns a tap, by the key's tag, into one delegate call; hide and confirm
 * both finish the input.
 */
#include "Views/CustomNumbleKeyboardView/CustomNumbleKeyboardView.h"

#include "ui/Screen.h"

namespace kvr {

CustomNumbleKeyboardView::CustomNumbleKeyboardView(ui::Rect frame)
    : ui::View({frame.x(), frame.y(), ui::Screen::main().bounds().width(), kHeight})
{
    // The frame's width is ignored, and a height of zero or less lays the keys out for kHeight,
    // 238.
    deleteButton_ = NumberKeypadKeys::addTo(*this, frame.height() > 0 ? frame.height() : kHeight,
                                            [this](const ui::Button& key) { numbleButtonClicked(key); });
}

void CustomNumbleKeyboardView::numbleButtonClicked(const ui::Button& key)
{
    // Locked once, so the delegate outlives the call.
    const auto receiver = delegate.lock();
    if (!receiver)
        return;
    const long tag = key.tag();
    if (NumberKeypadKeys::isDigit(tag))
        receiver->numberKeyBoardInput(static_cast<int>(tag));
    else if (tag == kDecimalTag)
        receiver->numberKeyBoardAddFloat();
    else if (tag == kHideTag || tag == kConfirmTag)
        receiver->numberKeyBoardFinish();
    else if (tag == kDeleteTag)
        receiver->numberKeyBoardBackspace();
}

} // namespace kvr
