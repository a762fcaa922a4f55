// The system-notice channel: a row's tap, the welcome card's order guide and the answers' archive.
#include "ViewControllers/MessageSystemNotifyViewController/MessageSystemNotifyViewController.h"

#include "ViewControllers/CouponListViewController/CouponListViewController.h"
#include "ViewControllers/NoticeScreens/NoticeScreenSupport.h"

namespace kvr {

void MessageSystemNotifyViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    const auto notice = noticescreen::tappedNotice(table, path, dataSource_);
    // The check also guards the dereference below; a notice without a kind ignores the tap.
    if (!notice || !notice->notify_type)
        return;
    // Only the coupon kind is opened here; the rest goes to the shared actions.
    if (*notice->notify_type == "coupon_user_receive")
        noticescreen::push(*this, std::make_shared<CouponListViewController>());
    else
        openSystemNotice(notice);
}

void MessageSystemNotifyViewController::orderGuide() { noticescreen::push(*this, std::make_shared<CouponListViewController>()); }

void MessageSystemNotifyViewController::noticesAnswered()
{
    // While shown, the write at disappearance covers the change; afterwards nothing else would
    // store it.
    if (!shown_)
        archive();
}

} // namespace kvr
