// The order-status channel: a row's tap.
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/MessageOrderStatusViewController/OrderNoticeKinds.h"

#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"
#include "ViewControllers/NoticeScreens/NoticeScreenSupport.h"

namespace kvr {

void MessageOrderStatusViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path.row < 0 || static_cast<size_t>(path.row) >= notices_.list.size())
        return;
    const auto notice = notices_.list[static_cast<size_t>(path.row)];
    switch (ordernotice::opensOf(*notice)) {
    case ordernotice::Opens::publishedOrder: {
        auto detail = std::make_shared<InviteOrderDetailViewController>(true, false);
        detail->setPlayOrderId(notice->out_id);
        detail->view(); // the screen names itself when its view loads; this title replaces that name
        detail->setTitle("订单详情");
        noticescreen::push(*this, detail);
        break;
    }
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
