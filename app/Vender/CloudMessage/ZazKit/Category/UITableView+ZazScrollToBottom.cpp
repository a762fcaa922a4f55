/*
 * Lays a table out, then scrolls it to its end if the content overflows.
 */
#include "UITableView+ZazScrollToBottom.h"

#include "ui/TableView.h"

namespace kvr::zazscroll {

void zaz_scrollToBottom(ui::TableView& tableView, bool animated)
{
    // Pending row changes must be laid out first, or contentSize could still be the old one.
    tableView.layoutIfNeeded();
    const double contentHeight = tableView.contentSize().height;
    const double frameHeight = tableView.frame().height();
    if (contentHeight + tableView.contentInset().top > frameHeight)
        tableView.setContentOffset({0, contentHeight - frameHeight}, animated);
}

} // namespace kvr::zazscroll
