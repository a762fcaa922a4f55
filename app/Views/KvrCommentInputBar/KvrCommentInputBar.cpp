/*
 * Runs a comment field that grows with its text and can swap its keyboard for an emoji one. Text
 * view callbacks drive the height and the send action, while the emoji keyboard's callbacks edit
 * the same text view, so both keyboards work on one text. The text view, face button and emoji
 * keyboard are made on first access and then kept. The bar registers itself as their delegate
 * through shared_from_this, so it must already be held by a shared_ptr when they are made.
 */
#include "Views/KvrCommentInputBar/KvrCommentInputBar.h"

#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "ui/Animations.h"
#include "ui/Screen.h"

#include <algorithm>
#include <iterator>

namespace kvr {
namespace {

constexpr double kInputBarTextInset = 8;
constexpr double kInputBarLeftInset = 10;
constexpr double kInputBarFaceSide = 25;
constexpr double kInputBarFaceRight = 10;
constexpr double kInputBarFaceGap = 5;
constexpr double kInputBarResizeSeconds = 0.2;
// The tallest the bar grows (five lines of its text); a longer text scrolls inside it.
constexpr double kLongestInputBarHeight = 104;
constexpr double kEmojiKeyboardHeight = 216;

/// The picture of category `category` in the emoji keyboard's bar; none past the last.
const char* emojiCategoryImageName(long category)
{
    // The position in this array is the category number, so 0 to 5 have a picture, and -1 or 6
    // gives null.
    static constexpr const char* kEmojiCategoryImages[] = {"emoji_time_highlight1",  "emoji_face_highlight2", "emoji_animal_highlight3",
                                                           "emoji_light_highlight7", "emoji_life_highlight6", "emoji_other_highlight8"};
    return category >= 0 && category < static_cast<long>(std::size(kEmojiCategoryImages)) ? kEmojiCategoryImages[category] : nullptr;
}

} // namespace

std::shared_ptr<KvrCommentInputBar> KvrCommentInputBar::initWithFrame(ui::Rect frame)
{
    // Two steps, because initUI reaches shared_from_this through the text view, and that does not
    // work while the constructor is still running.
    auto bar = std::make_shared<KvrCommentInputBar>(frame);
    bar->initUI();
    return bar;
}

KvrCommentInputBar::KvrCommentInputBar(ui::Rect frame) : ui::View(frame) {}

void KvrCommentInputBar::initUI()
{
    setBackgroundColor(ui::Color::whiteColor());
    topLine_ = std::make_shared<ui::View>();
    topLine_->setBackgroundColor(ui::Color::white(0.898));
    addSubview(topLine_);
    addSubview(inputCommentTextView());
    addSubview(faceButton());
    setNeedsLayout();
}

const std::shared_ptr<ui::TextView>& KvrCommentInputBar::inputCommentTextView()
{
    if (!inputCommentTextView_) {
        inputCommentTextView_ = std::make_shared<ui::TextView>();
        inputCommentTextView_->setDelegate(std::static_pointer_cast<KvrCommentInputBar>(shared_from_this()));
        inputCommentTextView_->setFont(ui::Font::systemFont(14));
        // The light grey is used if the hex string yields no colour.
        inputCommentTextView_->setBackgroundColor(hexcolor::colorWithHexString("F4F3F2").value_or(ui::Color::white(0.95)));
        inputCommentTextView_->setCornerRadius(5);
        inputCommentTextView_->setClipsToBounds(true);
        inputCommentTextView_->returnKeyType = ui::ReturnKeyType::Send;
        // Scrolling starts off and is switched on by textViewDidChange only once the text outgrows
        // the tallest bar.
        inputCommentTextView_->setScrollEnabled(false);
    }
    return inputCommentTextView_;
}

const ui::ButtonPtr& KvrCommentInputBar::faceButton()
{
    if (!faceButton_) {
        faceButton_ = std::make_shared<ui::Button>();
        faceButton_->setBackgroundImage(ui::Image::named("feed_chatBar_face"));
        faceButton_->adjustsImageWhenHighlighted = false;
        faceButton_->setAccessibilityLabel("feed_chatBar_face");
        // The button belongs to the bar, so the action captures a plain this; a shared pointer
        // here would make the two keep each other alive.
        faceButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { faceButtonAction(); });
    }
    return faceButton_;
}

void KvrCommentInputBar::layoutSubviews()
{
    ui::View::layoutSubviews();
    const auto bounds = this->bounds();
    topLine_->setFrame({0, 0, bounds.width(), 0.5});
    const double faceLeft = bounds.width() - kInputBarFaceRight - kInputBarFaceSide;
    // Clamped at zero so that a bar lower than its two insets does not give the text view a
    // negative height.
    const double textHeight = std::max(0.0, bounds.height() - 2 * kInputBarTextInset);
    inputCommentTextView_->setFrame({kInputBarLeftInset, kInputBarTextInset,
                                     std::max(0.0, faceLeft - kInputBarFaceGap - kInputBarLeftInset), textHeight});
    // Centred on the text view, so the button moves down as the bar grows: a 46 high bar has a 30
    // high text view, which puts the button at 8 + 2.5 = 10.5.
    faceButton_->setFrame({faceLeft, kInputBarTextInset + (textHeight - kInputBarFaceSide) / 2, kInputBarFaceSide, kInputBarFaceSide});
}

// Runs the same path as typing, so a field emptied in code shrinks the bar as deleting the text by
// hand would.
void KvrCommentInputBar::resetInputBar() { textViewDidChange(*inputCommentTextView()); }

void KvrCommentInputBar::textViewDidChange(ui::TextView& textView)
{
    const double width = textView.bounds().width();
    // Measured at the width the text view has now, so it needs to have been laid out before. A
    // fitting height of 50 gives a bar of 66; one of 100 gives 116, which is cut to 104 and turns
    // scrolling on.
    const double fitting = textView.sizeThatFits({width, 0}).height + 2 * kInputBarTextInset;
    const double height = std::min(fitting, kLongestInputBarHeight);
    textView.setScrollEnabled(fitting > kLongestInputBarHeight);
    ui::Animations::animate(kInputBarResizeSeconds, [this, height] {
        auto next = frame();
        // The top is worked out from the old bottom edge: with maxY at 600, a height of 66 puts
        // the top at 534. The layout call stays inside the animation block so that the subviews
        // are placed along with the new frame.
        next = {next.x(), next.maxY() - height, next.width(), height};
        setFrame(next);
        layoutIfNeeded();
    });
}

bool KvrCommentInputBar::shouldChangeTextInRange(ui::TextView&, ui::TextRange, const std::string& replacement)
{
    // Only a replacement that is exactly one line break counts as send. Refusing it keeps the
    // break out of the text, while a longer string containing breaks passes through unchanged.
    if (replacement != "\n")
        return true;
    runSendBlock();
    return false;
}

void KvrCommentInputBar::runSendBlock()
{
    // The field itself is neither trimmed nor cleared here; without a sendBlock, sending does
    // nothing.
    if (sendBlock)
        sendBlock(zv::trim(inputCommentTextView()->text()));
}

const std::shared_ptr<EjkEmojiKeyboardView>& KvrCommentInputBar::ejkEmojiKeyboardView()
{
    if (!ejkEmojiKeyboardView_) {
        const auto self = std::static_pointer_cast<KvrCommentInputBar>(shared_from_this());
        ejkEmojiKeyboardView_ = EjkEmojiKeyboardView::initWithFrame({0, 0, ui::Screen::main().bounds().width(), kEmojiKeyboardHeight},
                                                                    std::static_pointer_cast<EjkEmojiKeyboardViewDataSource>(self));
        ejkEmojiKeyboardView_->setAutoresizingMask(ui::Autoresizing::FlexibleHeight);
        ejkEmojiKeyboardView_->delegate = std::static_pointer_cast<EjkEmojiKeyboardViewDelegate>(self);
        ejkEmojiKeyboardView_->segmentsBar()->setTintColor(ui::Color::clearColor());
        ejkEmojiKeyboardView_->setBackgroundColor(ui::Color::rgb(235, 237, 239));
        // The bar owns the keyboard and the keyboard owns this block, so a strong pointer to the
        // bar would form a cycle and neither would be freed.
        ejkEmojiKeyboardView_->sendMessageBlock = [weakBar = std::weak_ptr<KvrCommentInputBar>(self)] {
            if (const auto bar = weakBar.lock())
                bar->runSendBlock();
        };
    }
    return ejkEmojiKeyboardView_;
}

void KvrCommentInputBar::faceButtonAction()
{
    const auto& textView = inputCommentTextView();
    const auto& keyboard = ejkEmojiKeyboardView();
    // A null inputView stands for the system keyboard. The first tap finds null and sets the emoji
    // keyboard, the second finds it set and goes back to null. The view is changed before the
    // reload so that the reload picks up the new one.
    textView->inputView = textView->inputView == keyboard ? nullptr : std::static_pointer_cast<ui::View>(keyboard);
    textView->reloadInputViews();
    textView->becomeFirstResponder();
}

ui::ImagePtr KvrCommentInputBar::emojiKeyboardViewImageForSelectedCategory(EjkEmojiKeyboardView&, long category)
{
    const auto name = emojiCategoryImageName(category);
    return name ? ui::Image::named(name) : nullptr;
}

ui::ImagePtr KvrCommentInputBar::emojiKeyboardViewImageForNonSelectedCategory(EjkEmojiKeyboardView& keyboard, long category)
{
    // Both states share one picture, so the image alone does not tell which category is selected.
    return emojiKeyboardViewImageForSelectedCategory(keyboard, category);
}

ui::ImagePtr KvrCommentInputBar::backSpaceButtonImageForEmojiKeyboardView(EjkEmojiKeyboardView&)
{
    return ui::Image::named("EmojiBackspace.png");
}

long KvrCommentInputBar::defaultCategoryForEmojiKeyboardView(EjkEmojiKeyboardView& keyboard)
{
    // Category 0 would open on an empty page without recent emoji, so 1 is chosen then.
    return keyboard.recentEmojiCount() != 0 ? 0 : 1;
}

void KvrCommentInputBar::emojiKeyBoardViewDidUseEmoji(EjkEmojiKeyboardView&, const std::string& emoji)
{
    inputCommentTextView()->insertText(emoji);
}

void KvrCommentInputBar::emojiKeyBoardViewDidPressBackSpace(EjkEmojiKeyboardView&) { inputCommentTextView()->deleteBackward(); }

// Dropping the emoji keyboard here makes the next edit start with the system keyboard, and the
// face button's next tap switch to emoji again.
void KvrCommentInputBar::textViewDidEndEditing(ui::TextView& textView) { textView.inputView = nullptr; }

} // namespace kvr
