#pragma once
// One page of the emoji keyboard: a grid of emoji buttons (rows × columns cells of `buttonSize`,
// spread evenly over the page) whose last cell, bottom right, is the backspace key (tag 10).
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/View.h"

#include <string>
#include <vector>

namespace kvr {

class EjkEmojiPageView;

class EjkEmojiPageViewDelegate {
public:
    virtual ~EjkEmojiPageViewDelegate() = default;
    virtual void emojiPageViewDidUseEmoji(EjkEmojiPageView& page, const std::string& emoji) = 0;
    virtual void emojiPageViewDidPressBackSpace(EjkEmojiPageView& page) = 0;
};

class EjkEmojiPageView : public ui::View {
public:
    static constexpr long kBackSpaceTag = 10;

    /// `initWithFrame:backSpaceButtonImage:buttonSize:rows:columns:`
    EjkEmojiPageView(ui::Rect frame, ui::ImagePtr backSpaceButtonImage, ui::Size buttonSize, unsigned rows, unsigned columns);

    /// Not owned; the keyboard clears it before it lets a page go.
    EjkEmojiPageViewDelegate* delegate = nullptr;
    const std::vector<ui::ButtonPtr>& buttons() const { return buttons_; }
    unsigned rows() const { return rows_; }
    unsigned columns() const { return columns_; }

    /// The page's emoji; the buttons are made anew only when their number changes.
    void setButtonTexts(const std::vector<std::string>& texts);
    double XMarginForButtonInColumn(unsigned column) const;
    double YMarginForButtonInRow(unsigned row) const;
    void emojiButtonPressed(ui::Button& button);

private:
    ui::ButtonPtr createButtonAtIndex(unsigned index);
    void addToViewButton(const ui::ButtonPtr& button);

    std::vector<ui::ButtonPtr> buttons_;
    unsigned rows_;
    unsigned columns_;
    ui::ImagePtr backSpaceButtonImage_;
    ui::Size buttonSize_;
};

} // namespace kvr
