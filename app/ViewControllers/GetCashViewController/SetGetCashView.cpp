/*
 * Builds an amount panel whose five parts are made and styled once in the constructor and placed
 * by hand on each layout pass. Frames depend only on the current bounds, so a resized panel needs
 * just a new layout.
 */
#include "ViewControllers/GetCashViewController/SetGetCashView.h"

#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"

namespace kvr {
namespace {

std::shared_ptr<ui::Button> setGetCashButton(const char* key)
{
    auto button = std::make_shared<ui::Button>();
    button->setTitle(localizedString(key));
    button->setTitleColor(themeColor());
    return button;
}

} // namespace

SetGetCashView::SetGetCashView(ui::Rect frame)
    : ui::View(frame), titleLabel_(std::make_shared<ui::Label>()), amountField_(std::make_shared<ui::TextField>()),
      tipLabel_(std::make_shared<ui::Label>()), cancelButton_(setGetCashButton("Cancel")), confirmButton_(setGetCashButton("Confirm"))
{
    setBackgroundColor(ui::Color::whiteColor());
    titleLabel_->setText(localizedString("Pay"));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    amountField_->borderStyle = ui::TextBorderStyle::RoundedRect;
    amountField_->keyboardType = ui::KeyboardType::NumberPad;
    tipLabel_->setText("默认全部提现，可输入金额");
    tipLabel_->setFont(ui::Font::systemFont(12));
    tipLabel_->setTextColor(ui::Color::lightGrayColor());
    // The parts have different types, and the braced list needs a single one, hence the conversion
    // to ViewPtr.
    for (const ui::ViewPtr& part : {ui::ViewPtr(titleLabel_), ui::ViewPtr(amountField_), ui::ViewPtr(tipLabel_),
                                    ui::ViewPtr(cancelButton_), ui::ViewPtr(confirmButton_)})
        addSubview(part);
}

void SetGetCashView::layoutSubviews()
{
    const double width = bounds().width();
    titleLabel_->setFrame({0, 10, width, 24});
    amountField_->setFrame({15, 44, width - 30, 36});
    tipLabel_->setFrame({15, 84, width - 30, 20});
    // The buttons hang from the bottom edge while the rest is measured from the top. The tip ends
    // at 104, so a panel lower than 148 points lets the 44-point buttons cover it.
    cancelButton_->setFrame({0, bounds().height() - 44, width / 2, 44});
    confirmButton_->setFrame({width / 2, bounds().height() - 44, width / 2, 44});
    ui::View::layoutSubviews();
}

} // namespace kvr
