#pragma once
// The total row of an event order: the localised "Total Fee" on the left and the amount in yuan on
// the right, two decimals followed by " 元". The form's total is its price times its count; the
// detail's is the number its total text begins with (its unit is not shown).
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class OrderKvrEventViewModel;
class KvrEventOrderDetailViewModel;

class OrderKvrEventTotalFeeTableViewCell : public ui::TableViewCell {
public:
    OrderKvrEventTotalFeeTableViewCell();

    void configWithOrderKvrEventViewModel(const OrderKvrEventViewModel& model);
    void configWithKvrEventOrderDetailViewModel(const KvrEventOrderDetailViewModel& model);

    const ui::LabelPtr& nameLabel() const { return nameLabel_; }
    const ui::LabelPtr& detailLabel() const { return detailLabel_; }

private:
    ui::LabelPtr nameLabel_;
    ui::LabelPtr detailLabel_;
};

} // namespace kvr
