#include "devserver/ImWorldSpeaker.h"

#include "devserver/OrderStatusNotices.h"
#include "devserver/WebPages.h"
#include "devserver/WorldState.h"
#include "foundation/Log.h"

namespace devserver {
namespace {

/// The custom message of the IM service and the choose-god attachment of the app.
constexpr int kCustomMessage = 100;
constexpr int kGrabOrderAttachment = 101;
constexpr int kChooseGodAttachment = 102;
constexpr int kOrderNoticeAttachment = 103;

nlohmann::json customMessage(int attachmentType, nlohmann::json data)
{
    const nlohmann::json content{{"type", attachmentType}, {"data", std::move(data)}};
    return {{"type", kCustomMessage}, {"object", {{"content", content.dump()}}}};
}

/// `data` of a notice with the sender fields the Message tab's row shows for its account.
nlohmann::json fromTheNoticeAccount(nlohmann::json data, const char* name, const char* avatar)
{
    data.update({{"name", name}, {"avatar", std::string(kFixtureBaseUrl) + "/files/avatar/" + avatar}, {"is_admin_send", "1"}});
    return data;
}

void warnUnlessTold(int code, const std::string& what, const std::string& id)
{
    if (code != imcodes::kOk)
        KVR_LOGW("devserver: the {} of {} was not told ({})", what, id, code);
}

} // namespace

ImWorldSpeaker::ImWorldSpeaker(const ImDirectory& directory, ImService& im, const ImSettings& settings)
    : directory_(directory),
      im_(im),
      orderRequestAccount_(settings.systemAccount("order_request")),
      grabOrderAccount_(settings.systemAccount("grab_order_notice")),
      orderStatusAccount_(settings.systemAccount("order_status"))
{
    for (auto& order : directory_.orders())
        orders_.emplace(order.orderId, std::move(order));
}

void ImWorldSpeaker::speakDue(std::time_t now)
{
    std::lock_guard lock(mutex_);
    if (!orderRequestAccount_.empty())
        tellResponses(now);
    if (!grabOrderAccount_.empty())
        tellGrabNotices();
    if (!orderStatusAccount_.empty())
        tellOrderChanges();
}

void ImWorldSpeaker::tellResponses(std::time_t now)
{
    for (const auto& due : directory_.responsesDue(now))
        if (firstTime(due.requestId + "/" + textOf(due.response, "response_id")))
            warnUnlessTold(im_.speak(orderRequestAccount_, due.buyer,
                                     customMessage(kChooseGodAttachment, {{"response_model", due.response}, {"request_id", due.requestId}})),
                           "response", "request " + due.requestId);
}

void ImWorldSpeaker::tellGrabNotices()
{
    for (const auto& open : directory_.openToGrab()) {
        if (!firstTime(open.requestId + "@" + open.god))
            continue;
        const auto message = "有新的" + textOf(open.row, "play_category_name") + "订单等你来抢";
        warnUnlessTold(im_.speak(grabOrderAccount_, open.god, customMessage(kGrabOrderAttachment, fromTheNoticeAccount({{"msg", message}, {"request_model", open.row}}, "抢单通知", "grab.png"))),
                       "grab notice", "request " + open.requestId);
    }
}

void ImWorldSpeaker::tellOrderChanges()
{
    for (auto& order : directory_.orders()) {
        const auto known = orders_.find(order.orderId);
        const ImOrder* before = known == orders_.end() ? nullptr : &known->second;
        if (before && *before == order)
            continue;
        if (const auto notice = orderStatusNotice(before, order))
            warnUnlessTold(im_.speak(orderStatusAccount_, notice->receiver,
                                     customMessage(kOrderNoticeAttachment,
                                                   fromTheNoticeAccount({{"msg", notice->text}, {"notify_type", notice->kind}}, "订单状态", "order.png"))),
                           "order notice", "order " + order.orderId);
        orders_.insert_or_assign(order.orderId, std::move(order));
    }
}

} // namespace devserver
