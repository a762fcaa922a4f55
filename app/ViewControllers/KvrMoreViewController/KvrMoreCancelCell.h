#pragma once
// The cancel row at the bottom of the more sheets: "Cancel" in 17 pt, filling the white row, so a
// tap anywhere in the row counts. It highlights while touched and carries no state.
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class KvrMoreCancelCell : public ui::TableViewCell {
public:
    KvrMoreCancelCell();
    const ui::LabelPtr& cancelLabel() const { return cancelLabel_; }

private:
    ui::LabelPtr cancelLabel_;
};

} // namespace kvr
