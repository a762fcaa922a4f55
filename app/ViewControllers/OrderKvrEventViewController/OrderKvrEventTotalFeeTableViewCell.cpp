/*
 * One cell serves two models: the order form, which gives its total as Money, and the order
 * detail, which gives it as text. Both amounts pass through the same formatter, so they read alike
 * on either screen. The constructor sets everything except the amount, so a configuration call has
 * to come before the row is shown.
 */
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventTotalFeeTableViewCell.h"

#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewModel.h"
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewModel.h"

#include "KvrNestUtility.h"
#include "Money.h"
#include "Resources/LocalizedString.h"

#include "ui/ConstraintMaker.h"

namespace kvr {
namespace {

constexpr double kEventTotalSideInset = 14;
constexpr double kEventTotalGap = 9;

// Whole and short amounts are padded to two decimals: 12.5 becomes "12.50 元".
std::string eventTotalText(const Money& amount) { return amount.fixedText(2) + " 元"; }

} // namespace

OrderKvrEventTotalFeeTableViewCell::OrderKvrEventTotalFeeTableViewCell()
    : nameLabel_(std::make_shared<ui::Label>()), detailLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    const auto bodyFont = KvrNestUtility::getFontForDeviceSize();
    nameLabel_->setFont(bodyFont);
    nameLabel_->setTextColor(ui::Color::blackColor());
    nameLabel_->setText(localizedString("Total Fee"));
    detailLabel_->setFont(bodyFont);
    detailLabel_->setTextColor(ui::Color::white(0.608));
    detailLabel_->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(nameLabel_);
    contentView()->addSubview(detailLabel_);
    nameLabel_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kEventTotalSideInset);
        make.centerY().equalToSuperview();
    });
    detailLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        // The amount is held between the name and the right inset, so it can't run under the name.
        make.left().equalTo(nameLabel_, ui::LayoutAttribute::Right).offset(kEventTotalGap);
        make.right().equalToSuperview().offset(-kEventTotalSideInset);
        make.centerY().equalToSuperview();
    });
}

void OrderKvrEventTotalFeeTableViewCell::configWithOrderKvrEventViewModel(const OrderKvrEventViewModel& model)
{
    detailLabel_->setText(eventTotalText(model.totalFee()));
}

void OrderKvrEventTotalFeeTableViewCell::configWithKvrEventOrderDetailViewModel(const KvrEventOrderDetailViewModel& model)
{
    // Parsing to Money drops the text's own unit before the formatter adds one, so the unit isn't
    // shown twice.
    detailLabel_->setText(eventTotalText(Money::fromText(model.totalFeeWithUnit())));
}

} // namespace kvr
