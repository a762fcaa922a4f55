#pragma once
// A fact row of the order details ("品类", "时间", "地点"): the title on the left in 14-pt grey, the
// value on the right in 14-pt black, content clipped, no highlight when tapped.
#include "ui/TableViewCell.h"

#include <string>

namespace kvr::orderview {

ui::TableViewCellPtr factCell(const std::string& title);

} // namespace kvr::orderview
