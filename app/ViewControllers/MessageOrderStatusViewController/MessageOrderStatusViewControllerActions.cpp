// The order-status channel: a row's tap.
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/MessageOrderStatusViewController/OrderNoticeKinds.h"
#include "ViewControllers/NoticeScreens/NoticeScreenSupport.h"

namespace kvr {

// A row opens by the notice's kind and not by its layout, so "play_order_approve", drawn plain,
// still leads to the buyer's order. A row without a notice ends here, before opensOf dereferences
// the pointer, and Opens::nothing leaves the tap without a screen.
void MessageOrderStatusViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    const auto notice = noticescreen::tappedNotice(table, path, notices_.list);
    if (!notice)
        return;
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
