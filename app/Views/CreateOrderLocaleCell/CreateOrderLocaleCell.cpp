/*
 * Draws a row with a title, a right-aligned second text and an optional favourite button behind a
 * thin divider. The constructor creates the views but does not position them;
 * configUIShouldUseFavoriteButton does that and switches between the two forms, so it must run
 * before the row is shown and can run again on reuse.
 */
#include "Views/CreateOrderLocaleCell/CreateOrderLocaleCell.h"

#include "KvrNestUtility.h"

#include "ui/Screen.h"

namespace kvr {

CreateOrderLocaleCell::CreateOrderLocaleCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      titleLabel_(std::make_shared<ui::Label>()),
      subTitle_(std::make_shared<ui::Label>()),
      favouriteButton_(std::make_shared<ui::Button>()),
      lineView_(std::make_shared<ui::View>())
{
    titleLabel_->setTextColor(ui::Color::blackColor());
    titleLabel_->setTextAlignment(ui::TextAlignment::Left);
    titleLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    subTitle_->setFont(ui::Font::systemFont(14));
    subTitle_->setTextAlignment(ui::TextAlignment::Right);
    favouriteButton_->setImage(ui::Image::named("favourite_order"));
    favouriteButton_->setContentMode(ui::ContentMode::Center);
    favouriteButton_->setHidden(true);
    // Captures a plain `this`, since a strong pointer would form a cycle of cell, button and
    // action.
    favouriteButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { favouriteButtonAction(); });
    lineView_->setBackgroundColor(ui::Color::white(0.898));
    // Added to the cell itself, so equalToSuperview measures from the whole row and not from the
    // content view.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{titleLabel_, subTitle_, favouriteButton_, lineView_})
        addSubview(view);
}

void CreateOrderLocaleCell::configUIShouldUseFavoriteButton(bool useFavoriteButton)
{
    const auto content = contentView();
    titleLabel_->remakeConstraints([&](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(14);
        make.centerY().equalTo(content);
    });
    favouriteButton_->remakeConstraints([](ui::ConstraintMaker& make) {
        make.top().right().bottom().equalToSuperview();
        make.width().equalTo(kFavoriteButtonWidth);
    });
    lineView_->remakeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-kFavoriteButtonWidth);
        make.centerY().equalToSuperview();
        make.height().equalTo(34);
        make.width().equalTo(0.5);
    });
    const double rightOffset = useFavoriteButton ? 60 : 35;
    // Taking off both margins makes the second text start `kFavoriteButtonWidth` from the left in
    // a row as wide as the screen. With the button on a 375-point screen it ends at 375 - 60 =
    // 315.
    const double width = ui::Screen::main().bounds().width() - rightOffset - kFavoriteButtonWidth;
    subTitle_->remakeConstraints([&](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-rightOffset);
        make.centerY().equalTo(content);
        make.width().equalTo(width);
    });
    lineView_->setHidden(!useFavoriteButton);
    favouriteButton_->setHidden(!useFavoriteButton);
    // The accessory and the button share the right end of the row, so only one is visible; a row
    // may also have no accessory.
    if (const auto& accessory = accessoryView())
        accessory->setHidden(useFavoriteButton);
    setNeedsLayout();
}

void CreateOrderLocaleCell::favouriteButtonAction()
{
    // The callback is optional, and without one a tap does nothing.
    if (selectFavoriteBlock)
        selectFavoriteBlock();
}

} // namespace kvr
