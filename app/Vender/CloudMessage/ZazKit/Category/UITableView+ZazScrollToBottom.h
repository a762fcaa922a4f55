#pragma once
// Scrolling a message list to its end.
namespace ui {
class TableView;
} // namespace ui

namespace kvr::zazscroll {

/// When the content (with its top inset) is taller than the table, moves the content offset to
/// y = content height − table height; otherwise leaves the list where it is.
void zaz_scrollToBottom(ui::TableView& tableView, bool animated);

} // namespace kvr::zazscroll
