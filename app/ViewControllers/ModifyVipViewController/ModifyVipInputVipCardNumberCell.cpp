/*
 * Builds and lays out a form row with a title, an entry and a button that copies nothing itself
 * but calls a block set by the cell's owner. The subviews are created by their accessors, so
 * configuring, laying out or asking for one may come first. Configuring picks the title and
 * requests a layout, which then gives the entry whatever width the title and button leave. Title
 * and entry come from ModifyVipTableViewCell's factories, so they share that row's look.
 */
#include "ViewControllers/ModifyVipViewController/ModifyVipInputVipCardNumberCell.h"

#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipTableViewCell.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipViewModel.h"

#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kCardCellInset = 15;
constexpr double kCardCellLabelTop = 16;
constexpr double kCardCellButtonWidth = 100;
constexpr double kCardCellButtonMargin = 8;
constexpr double kCardCellGap = 5;
// Zero-based, and used both as the row to match and as the index into the model's titles.
constexpr long kCardCellNewNumberRow = 4;

} // namespace

ModifyVipInputVipCardNumberCell::ModifyVipInputVipCardNumberCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
}

const std::shared_ptr<ui::Label>& ModifyVipInputVipCardNumberCell::staticLabel()
{
    if (!staticLabel_) {
        staticLabel_ = ModifyVipTableViewCell::makeStaticLabel();
        contentView()->addSubview(staticLabel_);
    }
    return staticLabel_;
}

const std::shared_ptr<ui::TextField>& ModifyVipInputVipCardNumberCell::textField()
{
    if (!textField_) {
        textField_ = ModifyVipTableViewCell::makeTextField();
        contentView()->addSubview(textField_);
    }
    return textField_;
}

const std::shared_ptr<ui::Button>& ModifyVipInputVipCardNumberCell::sameAsIdCardButton()
{
    if (!sameAsIdCardButton_) {
        sameAsIdCardButton_ = std::make_shared<ui::Button>();
        sameAsIdCardButton_->setTitle(localizedString("Same as Id Card"));
        sameAsIdCardButton_->setTitleColor(themeColor());
        sameAsIdCardButton_->setBorderWidth(0.5);
        sameAsIdCardButton_->setBorderColor(themeColor());
        sameAsIdCardButton_->setCornerRadius(5);
        sameAsIdCardButton_->titleLabel()->setFont(ui::Font::systemFont(12));
        sameAsIdCardButton_->addAction(ui::ControlEvent::TouchUpInside,
                                       ui::weakAction(this, &ModifyVipInputVipCardNumberCell::sameAsIdCardButtonAction));
        contentView()->addSubview(sameAsIdCardButton_);
    }
    return sameAsIdCardButton_;
}

void ModifyVipInputVipCardNumberCell::configWithModifyVipViewModel(const ModifyVipViewModel& model, ui::IndexPath indexPath)
{
    // The call is for its side effect: it creates the label, so staticLabel_ can be dereferenced
    // below.
    staticLabel();
    const auto& titles = model.staticLabelTextArray();
    // The size test guards the index: row 4 needs at least five titles. With fewer, with another
    // row or without a binding, the general card-number title is used.
    const bool newNumber = model.isBind() && indexPath.row == kCardCellNewNumberRow && titles.size() > kCardCellNewNumberRow;
    staticLabel_->setText(newNumber ? titles[kCardCellNewNumberRow] : localizedString("Customer CardNo"));
    textField();
    sameAsIdCardButton();
    setNeedsLayout();
}

void ModifyVipInputVipCardNumberCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    const auto labelSize = staticLabel()->sizeThatFits({content.width(), content.height()});
    staticLabel_->setFrame({kCardCellInset, kCardCellLabelTop, labelSize.width, labelSize.height});
    // Worked from both ends inwards. In a content area 320 wide and 50 high with a title of 80,
    // the button starts at 205 and is 34 high, the entry starts at 100 and is 100 wide.
    const double buttonLeft = content.width() - kCardCellInset - kCardCellButtonWidth;
    sameAsIdCardButton()->setFrame(
        {buttonLeft, kCardCellButtonMargin, kCardCellButtonWidth, std::max(0.0, content.height() - 2 * kCardCellButtonMargin)});
    const double fieldLeft = kCardCellInset + labelSize.width + kCardCellGap;
    // A long title can reach past the button's left edge; the entry then gets width 0 instead of a
    // negative one.
    const double fieldWidth = std::max(0.0, buttonLeft - kCardCellGap - fieldLeft);
    const double fieldHeight = textField()->sizeThatFits({fieldWidth, content.height()}).height;
    // The entry is centred on the title's middle, not on the row: a title 20 high has its middle
    // at 26, so an entry 30 high starts at 11.
    textField_->setFrame({fieldLeft, kCardCellLabelTop + labelSize.height / 2 - fieldHeight / 2, fieldWidth, fieldHeight});
}

void ModifyVipInputVipCardNumberCell::sameAsIdCardButtonAction()
{
    // The block may be unset, and calling an empty std::function throws std::bad_function_call.
    if (sameAsIdCardButtonActionBlock)
        sameAsIdCardButtonActionBlock();
}

} // namespace kvr
