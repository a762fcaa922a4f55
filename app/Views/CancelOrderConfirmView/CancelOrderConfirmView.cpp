/*
 * Shows a dimmed, screen-sized layer with a centred card that asks for confirmation. The
 * constructor builds what both forms share, and the two factories add the descriptions, titles and
 * callbacks; layoutSubviews() uses the description labels unchecked, so a dialog must come from a
 * factory before it is laid out. The twoButtons_ flag decides whether title and cancel button take
 * part. Both buttons and a tap on the background end in close(), which runs the callback and then
 * removes the dialog.
 */
#include "Views/CancelOrderConfirmView/CancelOrderConfirmView.h"

#include "Navigation/KvrNavigationController.h"
#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

const ui::Color kSecondaryTextGrey = ui::Color::white(0.608);

std::shared_ptr<ui::View> dot()
{
    auto view = std::make_shared<ui::View>(ui::Rect{{0, 0}, {5, 5}});
    view->setBackgroundColor(ui::Color::rgb(229, 229, 229));
    // Half the side length, which turns the 5 by 5 square into a circle.
    view->setCornerRadius(2.5);
    return view;
}

std::shared_ptr<ui::Label> descriptionLabel(ui::AttributedString text)
{
    auto label = ui::Label::make(ui::Font::systemFont(12));
    // Zero lifts the limit on lines, so a long description wraps instead of being cut off.
    label->setNumberOfLines(0);
    label->setPreferredMaxLayoutWidth(CancelOrderConfirmView::kWrapWidth);
    label->setAttributedText(std::move(text));
    return label;
}

ui::ButtonPtr cardButton(const std::string& title, const ui::Color& background, const ui::Color& titleColour)
{
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title);
    button->setTitleColor(titleColour);
    button->setBackgroundColor(background);
    button->setCornerRadius(5);
    return button;
}

// Measures at the width the labels were told to wrap at. layoutSubviews() makes their frames
// kCardWidth - 50 wide, so kWrapWidth has to suit that width or the measured height won't match
// the wrapped text.
double heightOf(const ui::Label& label) { return label.sizeThatFits({CancelOrderConfirmView::kWrapWidth, 0}).height; }

} // namespace

// The buttons start with empty titles and the description labels stay null, as the factories
// supply them. In the one-button form the title and the cancel button still exist but are hidden,
// so code that refers to them needs no null check.
CancelOrderConfirmView::CancelOrderConfirmView(bool twoButtons)
    : ui::View(ui::Screen::main().bounds()),
      twoButtons_(twoButtons),
      containerView_(std::make_shared<ui::View>()),
      imageView_(std::make_shared<ui::ImageView>(ui::Image::named("gantanhao.png"))),
      titleLabel_(std::make_shared<ui::Label>()),
      dotView0_(dot()),
      dotView1_(dot()),
      cancelButton_(cardButton("", ui::Color::whiteColor(), kSecondaryTextGrey)),
      confirmButton_(cardButton("", themeColor(), ui::Color::whiteColor()))
{
    setBackgroundColor(ui::Color::blackColor().withAlpha(0.4));
    containerView_->setBackgroundColor(ui::Color::rgb(248, 248, 248));
    containerView_->setCornerRadius(5);
    titleLabel_->setTextColor(ui::Color::rgb(74, 74, 74));
    titleLabel_->setFont(ui::Font::systemFont(15));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setHidden(!twoButtons);
    cancelButton_->setHidden(!twoButtons);
    // The handlers capture a plain this because they belong to the dialog's own button; a shared
    // pointer would form a cycle, and shared_from_this() can't be used inside a constructor
    // anyway.
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { cancelButtonAction(); });
    confirmButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { confirmButtonAction(); });
    // The recogniser sits on the dialog itself, which spans the screen, and not on the card.
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { backgroundTapAction(); }));
    addSubview(containerView_);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{imageView_, titleLabel_, dotView0_, dotView1_,
                                                                             cancelButton_, confirmButton_})
        containerView_->addSubview(view);
}

// Builds the form with a title and two buttons. Either callback may be empty; its button then just
// closes the dialog. The cancel callback also answers a tap on the background.
std::shared_ptr<CancelOrderConfirmView> CancelOrderConfirmView::initWithTitle(
    const std::string& title, ui::AttributedString description0, ui::AttributedString description1,
    const std::string& cancelButtonTitle, const std::string& confirmButtonTitle, ButtonBlock confirmButtonActionBlock,
    ButtonBlock cancelButtonActionBlock)
{
    auto dialog = std::make_shared<CancelOrderConfirmView>(true);
    dialog->titleLabel_->setText(title);
    dialog->descriptionLabel0_ = descriptionLabel(std::move(description0));
    dialog->descriptionLabel1_ = descriptionLabel(std::move(description1));
    dialog->cancelButton_->setTitle(cancelButtonTitle);
    dialog->confirmButton_->setTitle(confirmButtonTitle);
    dialog->confirmButtonActionBlock_ = std::move(confirmButtonActionBlock);
    dialog->cancelButtonActionBlock_ = std::move(cancelButtonActionBlock);
    dialog->containerView_->addSubview(dialog->descriptionLabel0_);
    dialog->containerView_->addSubview(dialog->descriptionLabel1_);
    return dialog;
}

// Builds the form without title and cancel button. No cancel callback is stored, so a tap on the
// background removes the dialog without telling the caller.
std::shared_ptr<CancelOrderConfirmView> CancelOrderConfirmView::initWithDescription0(ui::AttributedString description0,
                                                                                     ui::AttributedString description1,
                                                                                     const std::string& confirmButtonTitle,
                                                                                     ButtonBlock confirmButtonActionBlock)
{
    auto dialog = std::make_shared<CancelOrderConfirmView>(false);
    dialog->descriptionLabel0_ = descriptionLabel(std::move(description0));
    dialog->descriptionLabel1_ = descriptionLabel(std::move(description1));
    dialog->confirmButton_->setTitle(confirmButtonTitle);
    dialog->confirmButtonActionBlock_ = std::move(confirmButtonActionBlock);
    dialog->containerView_->addSubview(dialog->descriptionLabel0_);
    dialog->containerView_->addSubview(dialog->descriptionLabel1_);
    return dialog;
}

// Joins two runs without a separator, the first grey and the second in the theme colour; a space
// between them has to be part of one of the texts.
ui::AttributedString CancelOrderConfirmView::greyThenTheme(const std::string& first, const std::string& second)
{
    ui::AttributedString text;
    text.append({first, std::nullopt, kSecondaryTextGrey});
    text.append({second, std::nullopt, themeColor()});
    return text;
}

// Works from top to bottom: each frame starts from the bottom edge of the one above, and the
// card's height is known only once the second description is placed. Subview frames are relative
// to the card, so the card can be centred last.
void CancelOrderConfirmView::layoutSubviews()
{
    ui::View::layoutSubviews();
    constexpr double kSide = 25;
    const auto image = imageView_->sizeThatFits({0, 0});
    imageView_->setFrame({{(kCardWidth - image.width) / 2, 20}, image});
    double y = imageView_->frame().maxY();
    // Without a title, y stays at the image's bottom edge and the descriptions move up, leaving no
    // gap for the hidden label.
    if (twoButtons_) {
        const double title = titleLabel_->sizeThatFits({kCardWidth, 0}).height;
        titleLabel_->setFrame({{0, y + 10}, {kCardWidth, title}});
        y = titleLabel_->frame().maxY();
    }
    descriptionLabel0_->setFrame({{kSide, y + 20}, {kCardWidth - 2 * kSide, heightOf(*descriptionLabel0_)}});
    descriptionLabel1_->setFrame({{kSide, descriptionLabel0_->frame().maxY() + 15}, {kCardWidth - 2 * kSide, heightOf(*descriptionLabel1_)}});
    // The dots follow the descriptions' frames, so they come after them. Each starts 5 below the
    // top of its text and spans 10 to 15 across, left of the text at 25.
    dotView0_->setFrame({{10, descriptionLabel0_->frame().minY() + 5}, {5, 5}});
    dotView1_->setFrame({{10, descriptionLabel1_->frame().minY() + 5}, {5, 5}});
    constexpr double kButtonHeight = 40;
    // With two buttons the card grows with its text: 30 above the buttons, 40 for them and 10
    // below, so a second description ending at 200 gives a height of 280 and buttons at 230. The
    // one-button card has a fixed height, and its button stays in place whatever the length of the
    // texts.
    const double cardHeight =
        twoButtons_ ? descriptionLabel1_->frame().maxY() + 30 + kButtonHeight + 10 : kOneButtonCardHeight;
    const double buttonTop = cardHeight - 10 - kButtonHeight;
    if (twoButtons_) {
        // The 15 is three spaces of 5: left edge, middle and right edge. A card 275 wide would
        // give two buttons of 130.
        const double width = (kCardWidth - 15) / 2;
        cancelButton_->setFrame({{5, buttonTop}, {width, kButtonHeight}});
        confirmButton_->setFrame({{cancelButton_->frame().maxX() + 5, buttonTop}, {width, kButtonHeight}});
    } else {
        confirmButton_->setFrame({{5, buttonTop}, {kCardWidth - 10, kButtonHeight}});
    }
    containerView_->setFrame({{(bounds().width() - kCardWidth) / 2, (bounds().height() - cardHeight) / 2}, {kCardWidth, cardHeight}});
}

// Requires a dialog owned by a shared_ptr, as the factories return it; otherwise
// shared_from_this() throws. The block is a reference to a member, so holding the dialog also
// keeps the running callback alive.
void CancelOrderConfirmView::close(const ButtonBlock& block, ui::Button& button)
{
    // Held while the callback runs: removing the dialog from its window may drop the last owner.
    const auto self = shared_from_this();
    // The callback runs while the dialog is still in its window, and gets the button as its
    // argument. An empty callback is skipped, since calling an empty std::function throws.
    if (block)
        block(button);
    removeFromSuperview();
}

void CancelOrderConfirmView::confirmButtonAction() { close(confirmButtonActionBlock_, *confirmButton_); }

void CancelOrderConfirmView::cancelButtonAction() { close(cancelButtonActionBlock_, *cancelButton_); }

// Counts as a cancel and passes the cancel button, which exists even in the one-button form, so
// the reference is valid there too.
void CancelOrderConfirmView::backgroundTapAction() { close(cancelButtonActionBlock_, *cancelButton_); }

} // namespace kvr
