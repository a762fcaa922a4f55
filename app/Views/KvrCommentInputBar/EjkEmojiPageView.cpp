/*
 * Lays out and serves one page of emoji keys. setButtonTexts creates the buttons and files them,
 * in index order with backspace last, both in the view tree and in buttons_; later calls with as
 * many texts only change titles. A tap comes back through emojiButtonPressed, which reports it to
 * the delegate as a backspace or as an emoji.
 */
#include "Views/KvrCommentInputBar/EjkEmojiPageView.h"

#include <cmath>

namespace kvr {
namespace {

constexpr double kEmojiFontSize = 32;
constexpr const char* kEmojiFontFamily = "Noto Color Emoji";

} // namespace

EjkEmojiPageView::EjkEmojiPageView(ui::Rect frame, ui::ImagePtr backSpaceButtonImage, ui::Size buttonSize, unsigned rows, unsigned columns)
    : ui::View(frame), rows_(rows), columns_(columns), backSpaceButtonImage_(std::move(backSpaceButtonImage)), buttonSize_(buttonSize)
{
}

double EjkEmojiPageView::XMarginForButtonInColumn(unsigned column) const
{
    // The spare width is split evenly among the columns, half a share on each side of a button:
    // 320 wide with 8 columns of 32 leaves 8 each, so column 0 starts at 4 and column 1 at 44.
    const double margin = (bounds().width() - columns_ * buttonSize_.width) / columns_;
    return margin / 2 + column * (margin + buttonSize_.width);
}

double EjkEmojiPageView::YMarginForButtonInRow(unsigned row) const
{
    const double margin = (bounds().height() - rows_ * buttonSize_.height) / rows_;
    return margin / 2 + row * (margin + buttonSize_.height);
}

ui::ButtonPtr EjkEmojiPageView::createButtonAtIndex(unsigned index)
{
    const unsigned column = columns_ == 0 ? 0 : index % columns_;
    const unsigned row = columns_ == 0 ? 0 : index / columns_;
    auto button = std::make_shared<ui::Button>(ui::Rect{std::round(XMarginForButtonInColumn(column)), std::round(YMarginForButtonInRow(row)),
                                                        std::round(buttonSize_.width), std::round(buttonSize_.height)});
    button->titleLabel()->setFont(ui::Font::named(kEmojiFontFamily, kEmojiFontSize));
    button->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& tapped) { emojiButtonPressed(static_cast<ui::Button&>(tapped)); });
    return button;
}

void EjkEmojiPageView::addToViewButton(const ui::ButtonPtr& button)
{
    addSubview(button);
    buttons_.push_back(button);
}

void EjkEmojiPageView::setButtonTexts(const std::vector<std::string>& texts)
{
    // The extra one is the backspace, so an empty list still gives a new page that key.
    if (buttons_.size() != texts.size() + 1) {
        for (const auto& button : buttons_)
            button->removeFromSuperview();
        buttons_.clear();
        for (unsigned index = 0; index < texts.size(); ++index)
            addToViewButton(createButtonAtIndex(index));
        // Backspace takes the grid's last cell however few emoji come before it: 4 rows of 7 give
        // index 27, which is column 6, row 3. The zero test keeps the unsigned subtraction from
        // wrapping.
        auto backSpace = createButtonAtIndex(rows_ * columns_ == 0 ? 0 : rows_ * columns_ - 1);
        backSpace->setImage(backSpaceButtonImage_);
        backSpace->setTag(kBackSpaceTag);
        backSpace->setAccessibilityLabel("EmojiBackspace");
        addToViewButton(backSpace);
    }
    // Stops before the backspace, which keeps its image and gets no title.
    for (std::size_t index = 0; index < texts.size(); ++index)
        buttons_[index]->setTitle(texts[index]);
}

void EjkEmojiPageView::emojiButtonPressed(ui::Button& button)
{
    if (!delegate)
        return;
    if (button.tag() == kBackSpaceTag)
        delegate->emojiPageViewDidPressBackSpace(*this);
    else
        delegate->emojiPageViewDidUseEmoji(*this, button.currentTitle());
}

} // namespace kvr
