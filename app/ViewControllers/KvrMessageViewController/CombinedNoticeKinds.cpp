/*
 * Maps the text of a notice's notify_type to a row layout, a row action and the screens a tap
 * opens. Two separate lookups do this: orderRowOf searches one table for the look of the row, and
 * opensOf searches two lists for the tap. A new order kind therefore has to be entered in both
 * places. Neither lookup changes the notice or keeps any state.
 */
#include "ViewControllers/KvrMessageViewController/CombinedNoticeKinds.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kvr::combinednotice {
namespace {

using ordernotice::Layout;
using ordernotice::RowAction;

struct CombinedOrderKind {
    std::string_view kind;
    Layout layout;
    RowAction action;
};

// Kinds are compared as exact text, so spellings such as "play_order_exprised" must stay as they
// are. The array size must match the number of entries: a larger size would add entries with an
// empty kind, which an empty notify_type would match.
constexpr std::array<CombinedOrderKind, 16> kCombinedOrderKinds{{
    {"customer_yue_success", Layout::buyer, RowAction::takeOrder},
    {"play_order_create", Layout::newOrder, RowAction::takeOrder},
    {"play_order_create_to_user", Layout::buyer, RowAction::none},
    {"play_order_god_pass", Layout::buyer, RowAction::none},
    {"play_order_god_refuse", Layout::buyer, RowAction::none},
    {"play_order_exprised", Layout::buyer, RowAction::none},
    {"buyer_canceled_order_to_buyer", Layout::buyer, RowAction::none},
    {"buyer_canceled_order", Layout::god, RowAction::none},
    {"order_time_end", Layout::buyer, RowAction::rateGod},
    {"play_order_auto_finish_user", Layout::buyer, RowAction::rateGod},
    {"request_order_canceled", Layout::endedRequest, RowAction::none},
    {"request_exprised", Layout::endedRequest, RowAction::none},
    {"customer_choosed_god", Layout::god, RowAction::none},
    {"play_order_auto_finish_god", Layout::god, RowAction::rateBuyer},
    {"buyer_finished_order", Layout::god, RowAction::rateBuyer},
    {"play_order_auto_remind", Layout::buyer, RowAction::complete},
}};

// "play_order_approve" is listed here but not in kCombinedOrderKinds, so its tap can open the
// buyer's screens although orderRowOf gives it no order row.
constexpr std::array<std::string_view, 10> kCombinedBuyerOrderTaps = {
    "play_order_approve",           "play_order_exprised",           "play_order_auto_finish_user", "play_order_god_pass",
    "play_order_god_refuse",        "customer_yue_success",          "buyer_canceled_order_to_buyer", "order_time_end",
    "play_order_create_to_user",    "play_order_auto_remind"};
constexpr std::array<std::string_view, 5> kCombinedGodOrderTaps = {"play_order_create", "buyer_canceled_order", "customer_choosed_god",
                                                                   "play_order_auto_finish_god", "buyer_finished_order"};

template <std::size_t N>
bool combinedNoticeIsOneOf(const std::array<std::string_view, N>& kinds, std::string_view kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace

std::optional<OrderRow> orderRowOf(const KvrMessage& notice)
{
    // Both the order and the kind are needed: "play_order_create" without its order gives none,
    // just as an unknown kind does.
    if (!notice.play_order_model || !notice.notify_type)
        return std::nullopt;
    const auto found = std::find_if(kCombinedOrderKinds.begin(), kCombinedOrderKinds.end(),
                                    [&](const CombinedOrderKind& entry) { return entry.kind == *notice.notify_type; });
    if (found == kCombinedOrderKinds.end())
        return std::nullopt;
    return OrderRow{found->layout, found->action};
}

Opens opensOf(const KvrMessage& notice)
{
    // A missing kind becomes an empty view, which is in none of the lists and ends in
    // Opens::nothing. The view points into the notice's own string and is valid only as long as
    // that string is.
    const std::string_view kind = notice.notify_type ? std::string_view(*notice.notify_type) : std::string_view();
    if (kind == "request_order_canceled" || kind == "request_exprised")
        return Opens::publishedOrder;
    // The buyer's screens are asked for by the id of the notice's order.
    if (combinedNoticeIsOneOf(kCombinedBuyerOrderTaps, kind))
        return notice.play_order_model ? Opens::buyerOrder : Opens::nothing;
    // Unlike the buyer's kinds, these give godOrder whether or not the notice carries its order.
    if (combinedNoticeIsOneOf(kCombinedGodOrderTaps, kind))
        return Opens::godOrder;
    return Opens::nothing;
}

} // namespace kvr::combinednotice
