#pragma once
// The price row under each category of the order-taking preferences: "单价(每<unit>)" on the left,
// "<price>元" in the theme colour on the right and a grey arrow. Until it is configured it reads
// "单价(每小时)" and "30元".
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <string>

namespace kvr {

class OrderReceivingGodCategoryViewModel;

class MyselfGodCategoryIsWorkingPriceCell : public ui::TableViewCell {
public:
    explicit MyselfGodCategoryIsWorkingPriceCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                                 std::string reuseIdentifier = "");

    void configWithOrderReceivingGodCategoryViewModel(const OrderReceivingGodCategoryViewModel& viewModel);

    const ui::LabelPtr& priceTipLabel() const { return priceTipLabel_; }
    const ui::LabelPtr& priceLabel() const { return priceLabel_; }

private:
    ui::LabelPtr priceTipLabel_;
    ui::LabelPtr priceLabel_;
};

} // namespace kvr
