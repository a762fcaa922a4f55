#pragma once
// What a screen listing order notices does from a row: take a new order, confirm an order's
// completion, open the order's screens (the buyer's by the notice order's id, the god's by
// "out_id") and open the details at their rating. A reply acts on its notice where it stands when
// the reply lands, and on nothing once that notice was deleted. The screen mixes this in and says
// how its rows are redrawn.
#include "Models/KvrMessage.h"
#include "ViewControllers/MessageOrderStatusViewController/OrderNoticeKinds.h"
#include "ViewControllers/NoticeScreens/NoticeScreenSupport.h"
#include "Views/OrderViews/KvrMessagePlayOrderViewModel.h"

#include <functional>
#include <memory>

namespace ui {
class TableView;
class ViewController;
}

namespace kvr {

class ApprovePlayOrderRequest;
class KvrPlayOrderCreateTableViewCell;
struct KvrResult;

class OrderNoticeActions {
public:
    using Notice = std::shared_ptr<KvrMessage>;
    static constexpr char kCompleteQuestion[] = "是否完成订单？";

    void approvePlayOrder(const Notice& notice);
    /// Asks "是否完成订单？"; "确定" confirms the completion.
    void completeOrder(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model);
    void loadCompleteRequest(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model);
    /// Opens the order request of an ended request's notice, as published.
    void openPublishedOrder(const Notice& notice);
    void getPlayOrderDetailRequestWithKVRMessage(const Notice& notice);
    void getGodPlayOrderDetailRequestWithKVRMessage(const Notice& notice);
    /// Opens the order's details at the rating, pushed without animation; `godSide` for the god's.
    void rateFromRow(const Notice& notice, bool godSide);

protected:
    OrderNoticeActions() = default;
    OrderNoticeActions(const OrderNoticeActions&) = delete;
    OrderNoticeActions& operator=(const OrderNoticeActions&) = delete;
    virtual ~OrderNoticeActions() = default;

    /// The screen the actions run on.
    virtual ui::ViewController& noticeScreen() = 0;
    /// Redraws the row where `notice` stands now; nothing when it was deleted.
    virtual void reloadNotice(const Notice& notice) = 0;
    virtual void reloadAllNotices() = 0;
    /// Whether the tab bar stays under a finished order's screens opened for the god.
    virtual bool keepsTabBarOverFinishedGodOrders() const { return false; }

    /// The order row of `notice`, made or reused from `table`, laid out as `layout` with `action`
    /// on its ring or stamp.
    std::shared_ptr<KvrPlayOrderCreateTableViewCell> orderNoticeRow(ui::TableView& table, const Notice& notice,
                                                                    ordernotice::Layout layout, ordernotice::RowAction action);

private:
    /// Runs `action` on this screen while it is still there.
    std::function<void()> whileShown(std::function<void(OrderNoticeActions&)> action);
    void takeOrderArrived(const Notice& notice, const ApprovePlayOrderRequest& request, const KvrResult& reply);
    void completionArrived(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model, const KvrResult& reply);
    void buyerDetailArrived(const Notice& notice, const KvrResult& reply);
    void godDetailArrived(const Notice& notice, const KvrResult& reply);
};

} // namespace kvr
