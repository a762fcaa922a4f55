/*
 * Has NumberKeypadKeys build the keys around one shared handler, numbleButtonClicked, which sorts
 * each tap by the key's tag into one of three owner blocks and ignores a tag of no known kind.
 */
#include "Views/InviteStarNumberKeyboardView/InviteStarNumberKeyboardView.h"

namespace kvr {

InviteStarNumberKeyboardView::InviteStarNumberKeyboardView(ui::Rect frame)
    : ui::View(frame)
{
    deleteButton_ = NumberKeypadKeys::addTo(*this, frame.height(), [this](const ui::Button& key) { numbleButtonClicked(key); });
}

void InviteStarNumberKeyboardView::numbleButtonClicked(const ui::Button& key)
{
    const long tag = key.tag();
    if (NumberKeypadKeys::isDigit(tag)) {
        // A digit key's tag is passed on as the digit itself, without conversion.
        if (input_)
            input_(tag);
    } else if (tag == NumberKeypadKeys::kHideTag || tag == NumberKeypadKeys::kConfirmTag) {
        if (finish_)
            finish_(key);
    } else if (tag == NumberKeypadKeys::kDeleteTag) {
        if (backSpace_)
            backSpace_();
    }
}

} // namespace kvr
