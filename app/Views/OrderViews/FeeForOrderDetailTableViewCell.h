#pragma once
// The fee block of an order detail: the caption "费用" on the left, the unit price on the right, the
// quantity ("x2") under it and a thin line over the total ("合计:" grey 14 pt, the amount with "元"
// 16 pt in the theme colour). The owner sizes the row; the cell clips to its bounds, so a row of
// height 0 shows nothing.
#include "Models/CompeteOrder.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class FeeForOrderDetailTableViewCell : public ui::TableViewCell {
public:
    explicit FeeForOrderDetailTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                            std::string reuseIdentifier = {});

    /// A grab request: its price as given, the hours, the total "合计: %@元" of its total fee.
    void configWithCompeteOrder(const CompeteOrder& order);

    /// "合计: <amount>" with "合计:" in grey 14 pt and the amount in the theme colour at 16 pt.
    static ui::AttributedString totalText(const std::string& amount);

    const ui::LabelPtr feeStaticLabel;
    const ui::LabelPtr priceLabel;
    const ui::LabelPtr orderCountLabel;
    const std::shared_ptr<ui::View> separateLineView;
    const ui::LabelPtr totalPriceLabel;

    void layoutSubviews() override;
};

} // namespace kvr
