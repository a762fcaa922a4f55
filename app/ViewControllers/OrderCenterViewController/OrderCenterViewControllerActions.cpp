// The buyer's order centre: the filter, a card's tap and buttons, deleting and completing.
#include "ViewControllers/OrderCenterViewController/OrderCenterViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"
#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"
#include "ViewControllers/PlayDetailsViewController/PlayDetailsViewController.h"
#include "ViewControllers/PlayOrderShensuViewController/PlayOrderShensuViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Views/OrderViews/OrderListFilter.h"

#include "foundation/TextValue.h"
#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kOrderCentreActionRefusedSeconds = 1;

// An absent field and an empty one read as the same number, so callers needn't test the optional
// first.
int orderCentreNumber(const std::optional<std::string>& text) { return ns::TextValue::intValue(text.value_or("")); }

} // namespace

// Does nothing when the screen sits outside a navigation controller, so the callers below push
// without checking.
void OrderCenterViewController::push(const std::shared_ptr<ui::ViewController>& screen)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

// ---- The filter ----

void OrderCenterViewController::filterButtonAction()
{
    // The sheet changes nothing itself: the choice comes back through chooseFilter.
    orderlist::showFilterSheet(ui::weakCall(this, &OrderCenterViewController::chooseFilter));
}

void OrderCenterViewController::chooseFilter(unsigned orderState)
{
    // Stored before the bar button is rebuilt, because filterItem draws the button from it. The
    // new button gets filterButtonAction again, so the sheet can be reopened after every choice.
    orderState_ = orderState;
    navigationItem().setRightBarButtonItem(
        orderlist::filterItem(orderState_, ui::weakAction(this, &OrderCenterViewController::filterButtonAction)));
    // The loads of the former filter no longer count.
    pages_.invalidate();
    refresh();
}

// ---- A card's tap ----

std::function<void(const std::string&)> OrderCenterViewController::refreshOnOrderWords()
{
    // The detail screens report what happened to the order as a word. These four make the list
    // load again; any other word leaves it as it is.
    return [refresh = ui::weakAction(this, &OrderCenterViewController::refresh)](const std::string& word) {
        if (word == "orderCancel" || word == "orderRate" || word == "orderShensu" || word == "orderComplete")
            refresh();
    };
}

// Hands over the id alone, not the row, so the detail screen starts from an empty string when the
// order has none. The callback is set before the push, so it is in place by the time the screen
// shows.
void OrderCenterViewController::openOrderDetail(const Row& row)
{
    auto detail = std::make_shared<UnfinishedOrderDetailViewController>(row->id.value_or(""),
                                                                        UnfinishedOrderDetailViewController::kTypeOrderCenter);
    detail->setDone(refreshOnOrderWords());
    push(detail);
}

void OrderCenterViewController::openPlayDetails(const Row& row)
{
    auto details = std::make_shared<PlayDetailsViewController>(row->id.value_or(""), PlayDetailsViewController::kTypeOrderCenter);
    details->setDone(refreshOnOrderWords());
    push(details);
}

// Routes a tap by order type first and status second, and the order of the tests matters. Type 3
// and type 4 are settled whatever their status. Status 8 opens the invitation detail for type 2
// only; with type 1 it falls through to the plain order detail.
void OrderCenterViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path.section < 0 || static_cast<size_t>(path.section) >= dataSource_.size())
        return;
    // Each order fills a section of its own, so the section, not the row, is the index into
    // dataSource_.
    const auto& row = dataSource_[static_cast<size_t>(path.section)];
    const int type = orderCentreNumber(row->order_type);
    const int status = orderCentreNumber(row->status);
    if (type == 3) {
        selectedIndex_ = path;
    } else if (type == 4) {
        push(std::make_shared<KvrEventOrderDetailViewController>(row->id.value_or("")));
    } else if (status == 8 && type == 2) {
        push(std::make_shared<InviteOrderDetailViewController>(row));
    } else if (status == 6 || status == 7) {
        selectedIndex_ = path;
        push(std::make_shared<SelectGodViewController>());
    } else if (status != 3) {
        // Takes every remaining status except 3, so the branches below deal with status 3 alone.
        openOrderDetail(row);
    } else if (orderCentreNumber(row->is_rate) == 1) {
        // Tested before the appeal flag: an order with is_rate 1 and is_shensu "1" opens the play
        // details, not the order detail. With neither flag set, the tap goes straight to rating.
        openPlayDetails(row);
    } else if (row->is_shensu == "1") {
        openOrderDetail(row);
    } else {
        rateOrder(row);
    }
}

// ---- A card's buttons ----

void OrderCenterViewController::shensuOrder(const Row& row)
{
    // The appeal screen gets the whole row, and its success block reloads this list.
    auto appeal = std::make_shared<PlayOrderShensuViewController>(row);
    appeal->setShensuSuccessBlock(ui::weakAction(this, &OrderCenterViewController::refresh));
    push(appeal);
}

void OrderCenterViewController::againOrder(const Row& row)
{
    // Stands in for a row without a play order, so a single call serves both cases. It is static
    // because `order` below is a reference and needs an object that outlasts the expression.
    static const PlayOrder kNoOrder;
    const auto& order = row->playOrder ? *row->playOrder : kNoOrder;
    push(InviteTAViewController::initWithUserToken(row->godToken.value_or(""), order.play_category.value_or(""),
                                                   order.play_poi_name.value_or(""), order.play_poi_address.value_or(""),
                                                   order.play_poi_lat.value_or(""), order.play_poi_lng.value_or("")));
}

void OrderCenterViewController::rateOrder(const Row& row)
{
    auto rating = std::make_shared<BuyerRateGodViewController>(row);
    // Shared by the two ways back from rating: the done callback, which refreshes only if a rating
    // was really given, and the appeal block, which refreshes without a condition.
    const auto refreshList = ui::weakAction(this, &OrderCenterViewController::refresh);
    rating->setDone([refreshList](bool rated, const std::shared_ptr<PlayOrderViewModel>&) {
        if (rated)
            refreshList();
    });
    rating->setShensuBlockActionBlock(refreshList);
    push(rating);
}

void OrderCenterViewController::finishOrder(const Row& row)
{
    auto alert = std::make_shared<ui::AlertView>("", kCompleteQuestion, std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"确定"});
    // The alert's block holds the screen weakly, so an open question doesn't keep it alive. The
    // row is captured by copy, so the order confirmed is the one that was asked about, even if the
    // list reloads in between.
    const std::weak_ptr<OrderCenterViewController> weak = self();
    blockalert::showAlertViewWithBlock(*alert, [weak, row](long buttonIndex) {
        const auto screen = weak.lock();
        // Index 1 is the confirming button; any other index ends here without a request.
        if (!screen || buttonIndex != 1)
            return;
        // The token is read at the moment of confirming, not when the question opens.
        screen->send(std::make_shared<BuyerConfirmPlayOrderRequest>(MySelfSingleton::sharedInstance().token(), row->id),
                     &OrderCenterViewController::completionArrived);
    });
}

void OrderCenterViewController::completionArrived(const KvrResult& reply)
{
    // A refusal shows the server's own message and leaves the list untouched, with no red
    // envelope.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOrderCentreActionRefusedSeconds);
        return;
    }
    orderRedEnvelope_->show();
    refresh();
}

// Common path of completing and deleting: shows the progress HUD, starts the request and passes
// the parsed reply to `arrived`. The handler receives the screen as an argument, so it needn't
// capture it and can't run once the screen is gone.
void OrderCenterViewController::send(const std::shared_ptr<net::Request>& request,
                                     std::function<void(OrderCenterViewController&, const KvrResult&)> arrived)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    const std::weak_ptr<OrderCenterViewController> weak = self();
    request->start(
        [weak, arrived](const std::shared_ptr<net::Request>& finished) {
            if (const auto screen = weak.lock()) {
                // Must come before `arrived`: the handler may put a refusal message on the same
                // view, and hiding all HUDs afterwards would take that message down too.
                ui::ProgressHUD::hideAllForView(*screen->view(), true);
                arrived(*screen, KvrResult::of(*finished));
            }
        },
        [weak](const std::shared_ptr<net::Request>&) {
            // This callback doesn't reach `arrived`; it takes the HUD down and leaves the list as
            // it was.
            if (const auto screen = weak.lock())
                ui::ProgressHUD::hideAllForView(*screen->view(), true);
        });
}

// ---- Deleting ----

ui::TableViewCellEditingStyle OrderCenterViewController::editingStyleForRow(ui::TableView&, ui::IndexPath path)
{
    // A path outside the list is answered with None, and commitEditingStyle relies on this for its
    // own bounds check.
    if (path.section < 0 || static_cast<size_t>(path.section) >= dataSource_.size())
        return ui::TableViewCellEditingStyle::None;
    const int status = orderCentreNumber(dataSource_[static_cast<size_t>(path.section)]->status);
    // The statuses whose orders may be deleted. For example, status 3 gives Delete, while 6 and 7,
    // which a tap sends to the selection screen, give None.
    const bool closed = status == 0 || status == 3 || status == 4 || status == 5 || status == 8;
    return closed ? ui::TableViewCellEditingStyle::Delete : ui::TableViewCellEditingStyle::None;
}

void OrderCenterViewController::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style, ui::IndexPath path)
{
    // The style is worked out again at commit time, so an order whose status no longer allows
    // deletion, or a path no longer in the list, stops here.
    if (style != ui::TableViewCellEditingStyle::Delete || editingStyleForRow(table, path) != style)
        return;
    // Kept for deleteRemembered, which runs only if the question is confirmed.
    selectedIndex_ = path;
    auto alert = std::make_shared<ui::AlertView>("提示", kDeleteQuestion, std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"确定"});
    alert->setTag(kDeleteAlertTag);
    const auto confirm = ui::weakAction(this, &OrderCenterViewController::deleteRemembered);
    blockalert::showAlertViewWithBlock(*alert, [confirm](long buttonIndex) {
        if (buttonIndex == 1)
            confirm();
    });
}

void OrderCenterViewController::deleteRemembered()
{
    // Taking the index also clears it, so a second call without a new swipe finds nothing and
    // returns.
    const auto remembered = std::exchange(selectedIndex_, std::nullopt);
    if (!remembered || remembered->section < 0 || static_cast<size_t>(remembered->section) >= dataSource_.size())
        return;
    // A copy, not a reference into dataSource_: the handler needs the order when the reply
    // arrives, and the vector may have changed by then.
    const auto row = dataSource_[static_cast<size_t>(remembered->section)];
    send(std::make_shared<UserDeletePlayOrderRequest>(MySelfSingleton::sharedInstance().token(), row->id),
         [row](OrderCenterViewController& screen, const KvrResult& reply) { screen.deleteArrived(row, reply); });
}

void OrderCenterViewController::deleteArrived(const Row& row, const KvrResult& reply)
{
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOrderCentreActionRefusedSeconds);
        return;
    }
    // The list may have been reloaded meanwhile: the order is looked up, not its old place.
    const auto found = std::find(dataSource_.begin(), dataSource_.end(), row);
    // The order has already left the list, so there is nothing to animate or to archive.
    if (found == dataSource_.end())
        return;
    // Worked out before the erase, which invalidates `found`. For the third order, found - begin
    // is 2, so section 2 is removed.
    const auto section = static_cast<long>(found - dataSource_.begin());
    dataSource_.erase(found);
    // The last order's removal redraws the whole table; the fade is used only while other orders
    // remain. In both cases dataSource_ is already shorter when the table is told, so the counts
    // it asks for match the change.
    if (dataSource_.empty()) {
        tableView_->reloadData();
    } else {
        tableView_->beginUpdates();
        tableView_->deleteSections({section}, ui::TableViewRowAnimation::Fade);
        tableView_->endUpdates();
    }
    // Reached only after a real removal, so the archived list no longer holds the order.
    archive();
}

} // namespace kvr
