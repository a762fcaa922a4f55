/*
 * Builds and lays out the row in which a texted code is typed, with a button to ask for that code.
 * A tap goes through getVerifyCodeButtonAction to a block set by the cell's owner, which also
 * receives the button and can alter it. The cell itself sends no request and keeps no state
 * besides its two subviews, created on first use.
 */
#include "ViewControllers/ModifyVipViewController/ModifyVipVerifyCodeCell.h"

#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

namespace kvr {
namespace {

constexpr double kCodeCellInset = 15;
constexpr double kCodeCellButtonWidth = 100;
// Serves twice: as the space above and below the button and as the gap between entry and button.
constexpr double kCodeCellButtonMargin = 8;

} // namespace

ModifyVipVerifyCodeCell::ModifyVipVerifyCodeCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
}

const std::shared_ptr<ui::TextField>& ModifyVipVerifyCodeCell::textField()
{
    if (!textField_) {
        textField_ = std::make_shared<ui::TextField>();
        textField_->setFont(ui::Font::systemFont(14));
        textField_->textAlignment = ui::TextAlignment::Right;
        contentView()->addSubview(textField_);
    }
    return textField_;
}

const std::shared_ptr<ui::Button>& ModifyVipVerifyCodeCell::getVerifyCodeButton()
{
    if (!getVerifyCodeButton_) {
        getVerifyCodeButton_ = std::make_shared<ui::Button>();
        getVerifyCodeButton_->setTitle(localizedString("Get verify code"));
        getVerifyCodeButton_->setTitleColor(ui::Color::whiteColor());
        getVerifyCodeButton_->setBackgroundImage(colorimage::generateImageWithColor(themeColor()));
        getVerifyCodeButton_->setCornerRadius(5);
        // The background is an image, so the rounded corners show only if the button clips it.
        getVerifyCodeButton_->setClipsToBounds(true);
        getVerifyCodeButton_->titleLabel()->setFont(ui::Font::systemFont(12));
        // Actions receive a plain ui::Control, while the block expects a button; a sender of
        // another type is ignored.
        getVerifyCodeButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& sender) {
            if (auto* button = dynamic_cast<ui::Button*>(&sender))
                getVerifyCodeButtonAction(*button);
        });
        contentView()->addSubview(getVerifyCodeButton_);
    }
    return getVerifyCodeButton_;
}

void ModifyVipVerifyCodeCell::configWithModifyVipViewModel(const ModifyVipViewModel&, ui::IndexPath)
{
    // Both calls only make sure the subviews exist; the model and the row have no influence on
    // this cell.
    textField();
    getVerifyCodeButton();
    setNeedsLayout();
}

void ModifyVipVerifyCodeCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    const double buttonLeft = content.width() - kCodeCellInset - kCodeCellButtonWidth;
    // Rows lower than 16 give the button height 0 rather than a negative one.
    const double buttonHeight = std::max(0.0, content.height() - 2 * kCodeCellButtonMargin);
    getVerifyCodeButton()->setFrame({buttonLeft, kCodeCellButtonMargin, kCodeCellButtonWidth, buttonHeight});
    // In a content area 320 wide the button starts at 205, so the entry is 182 wide and runs from
    // 15 to 197, leaving the gap of 8.
    const double fieldWidth = std::max(0.0, buttonLeft - kCodeCellButtonMargin - kCodeCellInset);
    const double fieldHeight = textField()->sizeThatFits({fieldWidth, content.height()}).height;
    // The entry is centred on the button: in a row 50 high the button is 34 high with its middle
    // at 25, so an entry 30 high starts at 10.
    textField_->setFrame({kCodeCellInset, kCodeCellButtonMargin + buttonHeight / 2 - fieldHeight / 2, fieldWidth, fieldHeight});
}

void ModifyVipVerifyCodeCell::getVerifyCodeButtonAction(ui::Button& sender)
{
    // Without a block the tap does nothing; calling an empty std::function would throw.
    if (getVerifyCodeButtonActionBlock)
        getVerifyCodeButtonActionBlock(sender);
}

} // namespace kvr
