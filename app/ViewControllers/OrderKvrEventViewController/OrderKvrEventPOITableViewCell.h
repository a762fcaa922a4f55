#pragma once
// A place row (name over address, right-aligned) that the event order form has beside its other
// rows; no screen shows it. setupUI lays the two labels out; a new cell only holds them.
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class OrderKvrEventPOITableViewCell : public ui::TableViewCell {
public:
    OrderKvrEventPOITableViewCell();

    void setupUI();

    const ui::LabelPtr& playName() const { return playName_; }
    const ui::LabelPtr& playAddress() const { return playAddress_; }

private:
    ui::LabelPtr playName_;
    ui::LabelPtr playAddress_;
};

} // namespace kvr
