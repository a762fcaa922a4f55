#pragma once
// The placeholder picture of an empty table.
#include <string>

namespace ui {
class TableView;
} // namespace ui

namespace kvr::dataempty {

/// With 0 rows: the named picture, centred at its own size, as the table's background and no
/// separators. Otherwise: no background and single-line separators.
void tableViewDisplayPlaceholdImageViewWithImageName(ui::TableView& table, const std::string& imageName,
                                                     long rowCount);

} // namespace kvr::dataempty
