#pragma once
// The number keypad of the event order form's count field. It keeps no text: a digit key runs
// `input` with its digit, the delete key `backSpace`, and the hide key and "确定" run `finish` with
// the tapped key, so the owner tells them apart. An unset action makes its keys do nothing.
#include "Views/NumberButton/NumberKeypadKeys.h"

#include "ui/View.h"

#include <functional>
#include <memory>

namespace kvr {

class InviteStarNumberKeyboardView : public ui::View {
public:
    using InputBlock = std::function<void(long digit)>;
    using BackSpaceBlock = std::function<void()>;
    using FinishBlock = std::function<void(const ui::Button& key)>;

    /// Builds the keys for `frame`: a quarter of the screen's width and of the frame's height each.
    explicit InviteStarNumberKeyboardView(ui::Rect frame);

    void setInput(InputBlock block) { input_ = std::move(block); }
    void setBackSpace(BackSpaceBlock block) { backSpace_ = std::move(block); }
    void setFinish(FinishBlock block) { finish_ = std::move(block); }

    const std::shared_ptr<NumberButton>& deleteButton() const { return deleteButton_; }
    /// Never set.
    std::shared_ptr<NumberButton> floatButton;

    /// The action of every key.
    void numbleButtonClicked(const ui::Button& key);

private:
    std::shared_ptr<NumberButton> deleteButton_;
    InputBlock input_;
    BackSpaceBlock backSpace_;
    FinishBlock finish_;
};

} // namespace kvr
