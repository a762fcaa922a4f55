#pragma once
// The category row of the order-and-choose-a-god form: a plain cell.
#include "ui/TableViewCell.h"

namespace kvr {

class OrderAndSelectGodCategoryTableViewCell : public ui::TableViewCell {
public:
    using ui::TableViewCell::TableViewCell;
};

} // namespace kvr
