// The order-status channel: a row's tap.
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/MessageOrderStatusViewController/OrderNoticeKinds.h"

namespace kvr {

void MessageOrderStatusViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path.row < 0 || static_cast<size_t>(path.row) >= notices_.list.size())
        return;
    const auto notice = notices_.list[static_cast<size_t>(path.row)];
    switch (ordernotice::opensOf(*notice)) {
    case ordernotice::Opens::publishedOrder:
        openPublishedOrder(notice);
        break;
    case ordernotice::Opens::buyerOrder:
        getPlayOrderDetailRequestWithKVRMessage(notice);
        break;
    case ordernotice::Opens::godOrder:
        getGodPlayOrderDetailRequestWithKVRMessage(notice);
        break;
    case ordernotice::Opens::nothing:
        break;
    }
}

} // namespace kvr
