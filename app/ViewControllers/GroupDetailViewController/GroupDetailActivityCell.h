#pragma once
// A row for one of a group's activities. The group page does not list activities yet, so nothing
// makes it; it behaves as a plain cell.
#include "ui/TableViewCell.h"

namespace kvr {

class GroupDetailActivityCell : public ui::TableViewCell {
public:
    using ui::TableViewCell::TableViewCell;
};

} // namespace kvr
