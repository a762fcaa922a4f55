/*
 * Takes the display texts of an order notice out of the message once, in the constructor, with
 * missing values becoming empty strings. Later status changes touch either this snapshot or the
 * shared message, not both.
 */
#include "Views/OrderViews/KvrMessagePlayOrderViewModel.h"

#include "DateFormatterUtil.h"
#include "Vender/Category/Foundation/NSDate/NSDate+Category.h"

#include "foundation/DateFormatter.h"

namespace kvr {
namespace {

std::string noticeBeginTimeText(const std::string& beginTime)
{
    const auto date = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(beginTime);
    if (!date)
        return {};
    // The format is picked by calendar day: a start tomorrow at 20:30 reads "明天 20:30". The
    // Chinese words pass through as literals, since only Latin letters are pattern symbols.
    const char* format = category::isToday(*date) ? "今天 HH:mm" : category::isTomorrow(*date) ? "明天 HH:mm" : "MM-dd HH:mm";
    return ns::DateFormatter(format).stringFromDate(*date);
}

} // namespace

KvrMessagePlayOrderViewModel::KvrMessagePlayOrderViewModel(std::shared_ptr<KvrMessage> message) : kvrMessage_(std::move(message))
{
    if (!kvrMessage_)
        return;
    // Set before the order is checked, so a notice without an order still shows its time.
    showTimeText_ = DateFormatterUtil::formatterOrderCellTime(kvrMessage_->create_time.value_or(""));
    if (!kvrMessage_->play_order_model)
        return;
    const auto& order = *kvrMessage_->play_order_model;
    playOrderAvatar_ = order.avatar.value_or("");
    godAvatar_ = order.god_avatar.value_or("");
    cat_name_ = order.cat_name.value_or("");
    cat_icon_ = order.cat_icon.value_or("");
    const auto duration = order.hours.value_or("") + order.unit.value_or("");
    const auto begin = noticeBeginTimeText(order.begin_time.value_or(""));
    // The blank is added only after a begin time, so a lone duration has no leading space.
    timeDuration_ = begin.empty() ? duration : begin + " " + duration;
    storeName_ = order.play_poi_name.value_or("");
    distance_ = order.distance.value_or("");
    totalFee_ = order.total_fee.value_or("");
    is_online_ = order.is_online.value_or("");
    is_rate_ = order.is_rate.value_or("");
    god_is_rate_ = order.god_is_rate.value_or("");
    showCompleteBtn_ = order.is_show_complete == "1";
}

void KvrMessagePlayOrderViewModel::changeShowComplete()
{
    // Writes through the shared message, so a model built from it afterwards gets
    // `showCompleteBtn` false.
    if (kvrMessage_ && kvrMessage_->play_order_model)
        kvrMessage_->play_order_model->is_show_complete = "0";
}

} // namespace kvr
