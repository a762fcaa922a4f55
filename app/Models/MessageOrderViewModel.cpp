/*
 * Turns a chat identity into the state of the order header and keeps that state current after
 * order actions. The constructor sorts out the header kind, takes over the order record if there
 * is one, and reads the god flag. Afterwards changeStep alters this object alone, while
 * updateIsShenSu and removeMessageOrder also write to the identity, which is shared, so its other
 * holders see the change.
 */
#include "Models/MessageOrderViewModel.h"

#include "Vender/Category/Foundation/NSDateFormatter/NSDateFormatter+Category.h"
#include "foundation/Calendar.h"

#include <fmt/format.h>

namespace kvr {
namespace {

bool isOrderFlagSet(const std::optional<std::string>& value) { return value == "1"; }

long orderHeaderKind(const std::optional<std::string>& ismyOrderNumber)
{
    if (ismyOrderNumber == "0")
        return 1;
    if (ismyOrderNumber == "1")
        return 2;
    if (ismyOrderNumber == "2")
        return 3;
    if (ismyOrderNumber == "3" || ismyOrderNumber == "4")
        return 4;
    // An unset, empty or unlisted text ends here, with the same kind that removeMessageOrder sets.
    return 0;
}

/// The begin time as the header shows it; empty when it does not parse.
std::string orderBeginTimeText(const std::optional<std::string>& beginTime)
{
    const auto begin = category::defaultDateFormatter().dateFromString(beginTime.value_or(""));
    if (!begin)
        return {};
    const auto calendar = ns::Calendar::currentCalendar();
    // One reading of the clock serves both day tests, so they cannot fall on different sides of
    // midnight.
    const auto now = ns::Date::now();
    const char* pattern = "MM-dd HH:mm";
    if (calendar.daysBetweenDays(now, *begin) == 0)
        pattern = "今天 HH:mm";
    else if (calendar.daysBetweenDays(now.dateByAddingTimeInterval(24 * 60 * 60), *begin) == 0)
        pattern = "明天 HH:mm";
    return category::dateFormatterWithFormat(pattern).stringFromDate(*begin);
}

} // namespace

MessageOrderViewModel::MessageOrderViewModel(std::shared_ptr<UserIdentityModel> userIdentityModel)
    : userIdentityModel_(std::move(userIdentityModel))
{
    // A null identity is replaced by an empty one, because the lines below and the later updates
    // dereference it unchecked.
    if (!userIdentityModel_)
        userIdentityModel_ = std::make_shared<UserIdentityModel>();
    messageOrderStatusType_ = orderHeaderKind(userIdentityModel_->ismy_ordernumber);
    if (userIdentityModel_->order)
        takeOrder(*userIdentityModel_->order);
    isGod_ = isOrderFlagSet(userIdentityModel_->is_god);
}

MessageInviteInfoModel MessageOrderViewModel::orderOffer() const
{
    return userIdentityModel_ && userIdentityModel_->down_order ? *userIdentityModel_->down_order : MessageInviteInfoModel{};
}

bool MessageOrderViewModel::hasOrderOffer() const { return !orderOffer().user_token.value_or("").empty(); }

void MessageOrderViewModel::takeOrder(const MessageOrderModel& order)
{
    orderId_ = order.order_id.value_or("");
    catIconUrl_ = order.cat_icon.value_or("");
    storeName_ = order.play_poi_name.value_or("");
    step_ = order.step.value_or("");
    mobile_ = order.mobile.value_or("");
    // The separators are written even around empty parts. Category "A", a begin time today at
    // 20:00, quantity "2" and unit "h" give "A | 今天 20:00 2h".
    cateNameAndTimeDurationText_ = fmt::format("{} | {} {}{}", order.category_name.value_or(""),
                                               orderBeginTimeText(order.begin_time), order.hours.value_or(""),
                                               order.unit.value_or(""));
    showCompeleteButton_ = isOrderFlagSet(order.is_show_complete);
    showCallButton_ = isOrderFlagSet(order.is_show_mobile);
    showRateButton_ = isOrderFlagSet(order.is_show_rate);
    isShenSu_ = isOrderFlagSet(order.is_shensu);
    showComplainButton_ = isOrderFlagSet(order.is_show_shensu);
    isSeller_ = isOrderFlagSet(order.is_seller);
}

void MessageOrderViewModel::changeStep(const std::string& step)
{
    step_ = step;
    // A step other than "4", "5" or "6" leaves the buttons as they were.
    if (step == "5" || step == "6")
        offerOnlyRating(true);
    else if (step == "4")
        offerOnlyRating(false);
}

void MessageOrderViewModel::offerOnlyRating(bool rate)
{
    showCallButton_ = false;
    showCompeleteButton_ = false;
    showComplainButton_ = false;
    showRateButton_ = rate;
}

void MessageOrderViewModel::updateIsShenSu(bool isShenSu)
{
    isShenSu_ = isShenSu;
    // Bound by reference so that the assignments land in the shared record; without a record, just
    // the flags of this object change.
    if (auto& order = userIdentityModel_->order) {
        order->is_shensu = isShenSu ? "1" : "0";
        order->is_show_complete = isShenSu ? "0" : "1";
        order->is_show_shensu = isShenSu ? "0" : "1";
    }
    showComplainButton_ = !isShenSu;
    showCompeleteButton_ = !isShenSu;
}

void MessageOrderViewModel::removeMessageOrder()
{
    // The texts and button flags taken from the order keep their values; the kind alone tells that
    // the header is gone.
    messageOrderStatusType_ = 0;
    userIdentityModel_->ismy_ordernumber = "";
}

} // namespace kvr
