/*
 * Fills the god's view model from one `PlayOrder`: copied facts, then derived texts, then row
 * heights measured from those texts, and last the other party. The constructor and later updates
 * run the same pass, so a changed order is taken in by calling the update again. The steps are
 * ordered, as measuring reads the rating text, the total and the time line set before it.
 */
#include "Views/OrderViews/GodPlayOrderViewModel.h"

#include "DateFormatterUtil.h"
#include "Views/OrderViews/OrderViewText.h"

#include "foundation/TextValue.h"

#include <fmt/format.h>

namespace kvr {
// A null order is replaced by an empty one, so `playOrder_` can be dereferenced below without a
// check.
GodPlayOrderViewModel::GodPlayOrderViewModel(std::shared_ptr<PlayOrder> order, bool request)
    : isRequest(request), playOrder_(order ? std::move(order) : std::make_shared<PlayOrder>())
{
    updateGodPlayOrderViewModel();
}

void GodPlayOrderViewModel::updateGodPlayOrderViewModel()
{
    const PlayOrder& order = *playOrder_;
    copyOrder(order);
    godIsRate_ = order.god_is_rate == "1";
    const auto* buyer = order.buyer_model.get();
    // Without a buyer the fields are reset, so an update does not keep values from the earlier
    // pass.
    mobile = buyer ? buyer->mobile : std::nullopt;
    customer_rate_count = buyer ? buyer->customer_rate_count : std::nullopt;
    deriveTexts(order);
    playDetailsTableViewCellHeight = kPlayDetailsCellHeight;
    measure();
    takeParty(order);
}

void GodPlayOrderViewModel::copyOrder(const PlayOrder& order)
{
    copyFacts(order);
    god_rate_score = order.god_rate_score;
    god_rate_content = order.god_rate_content;
    god_rate_tag = order.god_rate_tag;
    user_id = order.user_id;
}

void GodPlayOrderViewModel::deriveTexts(const PlayOrder& order)
{
    const PlayOrderDisplay display(order, OrderSide::god);
    // Rounded to one decimal: "4.86" becomes "4.9".
    user_comment_rate = fmt::format("{:.1f}", ns::TextValue::doubleValue(order.user_comment_rate.value_or("")));
    deriveSharedTexts(display);
    // Reads `hours` and `unit`, so it has to stay after the calls that fill the shared fields.
    rateShowTime = DateFormatterUtil::formatterOrderListCellBeginTime(order.begin_time.value_or("")) + " " +
                   hours.value_or("") + unit;
    totalPriceText = display.godIncomeText();
}

void GodPlayOrderViewModel::measure()
{
    const double width = orderview::screenWidth();
    // Below the price and hours come the 0.5 line, a 10 point gap, the total's text, 10 more
    // points and 1 extra.
    feeForOrderCellHeight = priceAndHoursHeight() + 0.5 + 10 + orderview::textHeight(totalPriceText, 15, width) + 10 + 1;
    godOrderDetailCellHeight = orderview::listRowHeight();
    godOrderDetailPriceCellHeight = orderview::listRowWithFeeHeight();
    commentDetailsTableViewCellHeight = orderview::commentRowHeight(god_rate_content.value_or(""));
    categoryContainWidth = orderview::categoryStripWidth(catName.value_or(""), rateShowTime);
}

void GodPlayOrderViewModel::takeParty(const PlayOrder& order)
{
    // A detail reply carries the buyer as a nested model; a list row has the same three facts on
    // the order itself.
    if (isRequest) {
        const auto* buyer = order.buyer_model.get();
        userToken = buyer ? buyer->user_token : std::nullopt;
        userName = buyer ? buyer->nickname : std::nullopt;
        userAvatar = buyer ? buyer->avatar : std::nullopt;
        return;
    }
    userToken = order.user_token;
    userName = order.nickname;
    userAvatar = order.avatar;
}

} // namespace kvr
