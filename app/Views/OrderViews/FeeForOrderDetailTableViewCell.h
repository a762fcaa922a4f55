#pragma once
// The fee block of an order detail: the caption "费用" on the left, the unit price on the right, the
// quantity ("x2") under it and, for the god's order and a grab request, a thin line and the total
// ("合计:" grey 14 pt, the amount with "元" 16 pt in the theme colour). The buyer's filling hides line
// and total, and the other fillings do not show them again on the same instance. The owner sizes the
// row; the cell clips to its bounds, so a row of height 0 shows nothing.
#include "Models/CompeteOrder.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class FeeForOrderDetailTableViewCell : public ui::TableViewCell {
public:
    explicit FeeForOrderDetailTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                            std::string reuseIdentifier = {});

    /// The buyer's order: caption, "%@元" of the price, "x%@" of the hours; no line, no total.
    void configWithPlayOrderViewModel(const PlayOrderViewModel& model);
    /// The god's order, with the total "合计: %@元" of the god's income.
    void configWithGodPlayOrderViewModel(const GodPlayOrderViewModel& model);
    /// A grab request: its price as given, the hours, the total "合计: %@元" of its total fee.
    void configWithCompeteOrder(const CompeteOrder& order);

    /// "合计: <amount>" with "合计:" in grey 14 pt and the amount in the theme colour at 16 pt.
    static ui::AttributedString totalText(const std::string& amount);

    const ui::LabelPtr feeStaticLabel;
    const ui::LabelPtr priceLabel;
    const ui::LabelPtr orderCountLabel;
    const std::shared_ptr<ui::View> separateLineView;
    const ui::LabelPtr totalPriceLabel;

private:
    void fill(const std::string& caption, const std::string& priceText, const std::string& hours);
};

} // namespace kvr
