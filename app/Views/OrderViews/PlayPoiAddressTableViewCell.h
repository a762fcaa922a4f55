#pragma once
// The place of a play order as a cell: its name over its address, both right-aligned and wrapping.
// The buyer's arrangement narrows the right margin for a VIP order (13 pt instead of 40) and centres
// a name without address; the god's arrangement uses the fixed margins and sets no text.
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class PlayPoiAddressTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kLeftInset = 53;
    static constexpr double kRightInset = 40;
    static constexpr double kVipRightInset = 13;

    explicit PlayPoiAddressTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                         std::string reuseIdentifier = {});

    /// Fills and arranges the cell for a buyer's order.
    void configWithPlayModel(const PlayOrderViewModel& model);
    /// Arranges the cell with the god side's margins.
    void configForGodPlayOrder();

    const ui::LabelPtr& playName();
    const ui::LabelPtr& playAddress();

private:
    void placeName(bool centred, double rightInset);

    ui::LabelPtr playName_;
    ui::LabelPtr playAddress_;
};

} // namespace kvr
