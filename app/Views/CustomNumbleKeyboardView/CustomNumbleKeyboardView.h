#pragma once
// The numeric keypad that the recharge screen's free-amount field (and the withdrawal screen) use
// in place of the system keyboard: digits 1-9 in three rows, a disabled decimal key, 0 and the
// hide-keyboard key in the fourth, and on the right a tall delete key and a tall "确定" key. It keeps
// no text: each key tells the delegate, which edits its field; without a delegate a key does nothing.
//
//   tags: 0-9 digits, 10 decimal (disabled), 11 hide keyboard, 7001 delete, 7002 confirm
#include "Views/NumberButton/NumberKeypadKeys.h"

#include "ui/View.h"

#include <memory>

namespace kvr {

class CustomNumberKeyBoardDelegate {
public:
    virtual ~CustomNumberKeyBoardDelegate() = default;
    virtual void numberKeyBoardInput(int number) = 0;
    virtual void numberKeyBoardAddFloat() {}
    virtual void numberKeyBoardFinish() = 0;
    virtual void numberKeyBoardBackspace() = 0;
};

class CustomNumbleKeyboardView : public ui::View {
public:
    static constexpr double kHeight = 238;
    static constexpr long kDecimalTag = NumberKeypadKeys::kBlankTag;
    static constexpr long kHideTag = NumberKeypadKeys::kHideTag;
    static constexpr long kDeleteTag = NumberKeypadKeys::kDeleteTag;
    static constexpr long kConfirmTag = NumberKeypadKeys::kConfirmTag;

    /// Takes the given origin, the screen's width and `height`, and builds the keys.
    explicit CustomNumbleKeyboardView(ui::Rect frame);

    std::weak_ptr<CustomNumberKeyBoardDelegate> delegate;
    /// Never set: the decimal key stays disabled whatever a client does with this.
    std::shared_ptr<NumberButton> floatButton;
    const std::shared_ptr<NumberButton>& deleteButton() const { return deleteButton_; }

    /// The action of every key.
    void numbleButtonClicked(const ui::Button& key);

private:
    std::shared_ptr<NumberButton> deleteButton_;
};

} // namespace kvr
