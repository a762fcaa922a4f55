#pragma once
// A row of the withdrawal bank form: the title on the left (value-2 style) and a right-aligned
// field two thirds of the row wide. The field ends 6 points (5.5-inch screens) or 8.5 points
// (others) left of the accessory view, or 15 points inside the row without one.
#include "ui/TableViewCell.h"
#include "ui/TextField.h"

#include <memory>

namespace kvr {

class CashSettingCell : public ui::TableViewCell {
public:
    CashSettingCell();

    const std::shared_ptr<ui::TextField>& textField() const { return textField_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::TextField> textField_;
};

} // namespace kvr
