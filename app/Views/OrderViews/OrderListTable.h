#pragma once
// The table both order lists show: grouped on light grey with pale separators, filling the screen
// below the navigation bar, fed and answered by the screen itself. The refresh header owns the
// table's top inset while it loads, so the screen leaves the insets alone.
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>

namespace kvr::orderlist {

/// Makes the table in `screen`'s view and returns it; `screen` is its data source and delegate.
std::shared_ptr<ui::TableView> installOrderTable(ui::ViewController& screen);

} // namespace kvr::orderlist
