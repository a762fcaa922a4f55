/*
 * Sorts a notice by its kind string and by whether it carries an order, and answers three separate
 * questions about its row. The kind tables are shared by layout and tap target, so an entry added
 * to one changes both. The row's action builds on the layout, while the tap target is worked out
 * on its own.
 */
#include "ViewControllers/MessageOrderStatusViewController/OrderNoticeKinds.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kvr::ordernotice {
namespace {

constexpr std::array<std::string_view, 4> kGodKinds = {"buyer_canceled_order", "customer_choosed_god",
                                                       "play_order_auto_finish_god", "buyer_finished_order"};
// The size must equal the number of kinds listed: a spare element would be an empty view, which
// equals the kind of a notice without notify_type.
constexpr std::array<std::string_view, 11> kBuyerKinds = {
    "customer_yue_success",          "play_order_create_to_user", "play_order_god_pass", "play_order_god_refuse",
    "play_order_exprised",           "buyer_canceled_order_to_buyer", "order_time_end", "play_order_auto_finish_user",
    "play_order_auto_remind",        "handling_complaints_success", "handling_complaints_fail"};
constexpr std::array<std::string_view, 2> kEndedRequestKinds = {"request_order_canceled", "request_exprised"};
constexpr char kNewOrderKind[] = "play_order_create";
/// Shown as a plain row, yet a tap opens the buyer's order.
constexpr char kApprovedKind[] = "play_order_approve";

template <size_t N>
bool orderNoticeIsOneOf(const std::array<std::string_view, N>& kinds, std::string_view kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The view points into the notice's own string, so it must not outlive the notice or a change of
// its notify_type.
std::string_view orderNoticeKind(const KvrMessage& notice)
{
    return notice.notify_type ? std::string_view(*notice.notify_type) : std::string_view();
}

} // namespace

Layout layoutOf(const KvrMessage& notice)
{
    const auto kind = orderNoticeKind(notice);
    if (!notice.play_order_model)
        return Layout::plain;
    if (kind == kNewOrderKind)
        return Layout::newOrder;
    if (orderNoticeIsOneOf(kGodKinds, kind))
        return Layout::god;
    if (orderNoticeIsOneOf(kBuyerKinds, kind))
        return Layout::buyer;
    if (orderNoticeIsOneOf(kEndedRequestKinds, kind))
        return Layout::endedRequest;
    return Layout::plain;
}

// Unknown kinds and missing orders stop at the plain layout. "buyer_canceled_order" passes that
// test as a god row but matches no action, so it ends at none.
RowAction rowActionOf(const KvrMessage& notice)
{
    if (layoutOf(notice) == Layout::plain)
        return RowAction::none;
    const auto kind = orderNoticeKind(notice);
    if (kind == kNewOrderKind)
        return RowAction::takeOrder;
    if (kind == "play_order_auto_remind")
        return RowAction::complete;
    if (kind == "order_time_end" || kind == "play_order_auto_finish_user")
        return RowAction::rateGod;
    if (kind == "play_order_auto_finish_god" || kind == "buyer_finished_order")
        return RowAction::rateBuyer;
    return RowAction::none;
}

// The layout can't decide here, because "play_order_approve" is plain there and yet opens the
// buyer's order.
Opens opensOf(const KvrMessage& notice)
{
    if (!notice.play_order_model)
        return Opens::nothing;
    const auto kind = orderNoticeKind(notice);
    if (orderNoticeIsOneOf(kEndedRequestKinds, kind))
        return Opens::publishedOrder;
    if (kind == kApprovedKind || orderNoticeIsOneOf(kBuyerKinds, kind))
        return Opens::buyerOrder;
    if (kind == kNewOrderKind || orderNoticeIsOneOf(kGodKinds, kind))
        return Opens::godOrder;
    return Opens::nothing;
}

} // namespace kvr::ordernotice
