#include "devserver/ImWorldSpeaker.h"

#include "devserver/WorldState.h"
#include "foundation/Log.h"

namespace devserver {
namespace {

/// The custom message of the IM service and the choose-god attachment of the app.
constexpr int kCustomMessage = 100;
constexpr int kGrabOrderAttachment = 101;
constexpr int kChooseGodAttachment = 102;

nlohmann::json customMessage(int attachmentType, nlohmann::json data)
{
    const nlohmann::json content{{"type", attachmentType}, {"data", std::move(data)}};
    return {{"type", kCustomMessage}, {"object", {{"content", content.dump()}}}};
}

void warnUnlessTold(int code, const std::string& what, const std::string& requestId)
{
    if (code != imcodes::kOk)
        KVR_LOGW("devserver: the {} of request {} was not told ({})", what, requestId, code);
}

} // namespace

ImWorldSpeaker::ImWorldSpeaker(const ImDirectory& directory, ImService& im, const ImSettings& settings)
    : directory_(directory),
      im_(im),
      orderRequestAccount_(settings.systemAccount("order_request")),
      grabOrderAccount_(settings.systemAccount("grab_order_notice"))
{
}

void ImWorldSpeaker::speakDue(std::time_t now)
{
    std::lock_guard lock(mutex_);
    if (!orderRequestAccount_.empty())
        tellResponses(now);
    if (!grabOrderAccount_.empty())
        tellGrabNotices();
}

void ImWorldSpeaker::tellResponses(std::time_t now)
{
    for (const auto& due : directory_.responsesDue(now))
        if (firstTime(due.requestId + "/" + textOf(due.response, "response_id")))
            warnUnlessTold(im_.speak(orderRequestAccount_, due.buyer,
                                     customMessage(kChooseGodAttachment, {{"response_model", due.response}, {"request_id", due.requestId}})),
                           "response", due.requestId);
}

void ImWorldSpeaker::tellGrabNotices()
{
    for (const auto& open : directory_.openToGrab()) {
        if (!firstTime(open.requestId + "@" + open.god))
            continue;
        const auto message = "有新的" + textOf(open.row, "play_category_name") + "订单等你来抢";
        warnUnlessTold(im_.speak(grabOrderAccount_, open.god, customMessage(kGrabOrderAttachment, {{"msg", message}, {"request_model", open.row}})),
                       "grab notice", open.requestId);
    }
}

} // namespace devserver
