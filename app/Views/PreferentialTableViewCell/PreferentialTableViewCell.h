#pragma once
// The coupon row of the recharge screen: the screen sets the title (the cell's text label), the
// right-hand `chargeLabel`'s text and colour, and the arrow accessory.
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class PreferentialTableViewCell : public ui::TableViewCell {
public:
    PreferentialTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// Lays out and styles `chargeLabel`: right-aligned, 5 in from the right edge with coupons, 10
    /// beyond it (out of view) without.
    void configWithRechargeCouponCount(size_t count);

    const ui::LabelPtr chargeLabel;
};

} // namespace kvr
