/*
 * Shows a category's price and its unit as two labels beside an arrow. The constructor sets fonts,
 * places and default texts once; configuring replaces the two texts and nothing else, so it can be
 * repeated.
 */
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryIsWorkingPriceCell.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/OrderReceivingGodCategoryViewModel.h"

#include "ui/ConstraintMaker.h"
#include "ui/ImageView.h"

#include <fmt/format.h>

namespace kvr {

MyselfGodCategoryIsWorkingPriceCell::MyselfGodCategoryIsWorkingPriceCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      priceTipLabel_(std::make_shared<ui::Label>()),
      priceLabel_(std::make_shared<ui::Label>())
{
    contentView()->setBackgroundColor(ui::Color::whiteColor());
    priceTipLabel_->setFont(ui::Font::systemFont(14));
    priceTipLabel_->setTextColor(zv::toColor("4a4a4a"));
    priceTipLabel_->setText(localizedString("单价(每小时)"));
    priceLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    priceLabel_->setTextColor(ui::Color::rgb(0, 185, 239));
    priceLabel_->setText(localizedString("30元"));
    contentView()->addSubview(priceTipLabel_);
    contentView()->addSubview(priceLabel_);
    // Made once and not remade: neither label's place depends on its text.
    priceTipLabel_->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(13);
        // Deeper than the 22 of the category name above, so the price sits indented under its
        // category.
        make.left().equalToSuperview().offset(32);
        make.height().equalTo(20);
    });
    priceLabel_->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(13);
        make.right().equalToSuperview().offset(-5);
        make.height().equalTo(20);
    });
    auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow"));
    arrow->sizeToFit();
    setAccessoryView(arrow);
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // The screen gives this row a height of 0 while its category is not accepting; without
    // clipping the labels would still show over the next row.
    setClipsToBounds(true);
}

void MyselfGodCategoryIsWorkingPriceCell::configWithOrderReceivingGodCategoryViewModel(const OrderReceivingGodCategoryViewModel& viewModel)
{
    // A price of "30" and a unit of "小时" give "30元" and "单价(每小时)"; an empty price leaves just "元".
    priceLabel_->setText(fmt::format("{}元", viewModel.price));
    priceTipLabel_->setText(fmt::format("单价(每{})", viewModel.unit));
}

} // namespace kvr
