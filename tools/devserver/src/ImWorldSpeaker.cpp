/*
 * Speaks the world's news into IM conversations through ImService: responses to order requests go
 * to the buyer, grab notices to gods, and kept notices to their readers. The constructor marks the
 * notices that already exist as told, so speakDue passes over them; recallKeptNotices hands those
 * same ones to recall instead, with the time each notice carries. speakDue and recallKeptNotices
 * take the mutex, and the tell methods rely on that. Message ids are built from the world's own
 * ids, and a sending account left empty in the settings switches its kind of message off.
 */
#include "devserver/ImWorldSpeaker.h"

#include "devserver/ServiceTime.h"
#include "devserver/WorldConversations.h"
#include "devserver/WorldNotices.h"
#include "devserver/WorldState.h"
#include "foundation/Log.h"

namespace devserver {
namespace {

/// The custom attachments of the app's notices.
constexpr int kGrabOrderAttachment = 101;
constexpr int kChooseGodAttachment = 102;
constexpr int kOrderNoticeAttachment = 103;
constexpr int kSystemNoticeAttachment = 104;

nlohmann::json customMessage(int attachmentType, nlohmann::json data)
{
    // The data travels as text: content is dumped to a string inside "object", so attachment 101
    // with {"msg":"x"} arrives as the string {"data":{"msg":"x"},"type":101}.
    const nlohmann::json content{{"type", attachmentType}, {"data", std::move(data)}};
    return {{"type", imtypes::kCustomMessage}, {"object", {{"content", content.dump()}}}};
}

/// `message` under the id it has at every start, so a service started again tells it once.
nlohmann::json withStableId(nlohmann::json message, const std::string& id)
{
    message["id"] = id;
    return message;
}

// Used both to tell and to recall a notice, so the two give the same notice the same id.
std::string noticeMessageId(const ImNotice& kept) { return "notice-" + kept.noticeId; }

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
      orderStatusAccount_(settings.systemAccount("order_status")),
      systemNoticeAccount_(settings.systemAccount("system_notice")),
      keptAtStart_(directory_.notices())
{
    // These keys must match the ones tellNotices builds, or old notices would be spoken again at
    // the first pass.
    for (const auto& kept : keptAtStart_)
        firstTime("notice:" + kept.noticeId);
}

void ImWorldSpeaker::speakDue(std::time_t now)
{
    std::lock_guard lock(mutex_);
    if (!orderRequestAccount_.empty())
        tellResponses(now);
    if (!grabOrderAccount_.empty())
        tellGrabNotices();
    tellNotices();
}

void ImWorldSpeaker::tellResponses(std::time_t now)
{
    // Request "7" with response "3" has the key "7/3" and the message id "response-7-3"; another
    // response to the same request is a new key and is told as well.
    for (const auto& due : directory_.responsesDue(now))
        if (firstTime(due.requestId + "/" + textOf(due.response, "response_id")))
            warnUnlessTold(im_.speak(orderRequestAccount_, due.buyer,
                                     withStableId(customMessage(kChooseGodAttachment, {{"response_model", due.response}, {"request_id", due.requestId}}),
                                                  "response-" + due.requestId + "-" + textOf(due.response, "response_id"))),
                           "response", "request " + due.requestId);
}

void ImWorldSpeaker::tellGrabNotices()
{
    for (const auto& open : directory_.openToGrab()) {
        // The god is part of the key, so several gods can hear of the same request.
        if (!firstTime(open.requestId + "@" + open.god))
            continue;
        const auto message = "有新的" + textOf(open.row, "play_category_name") + "订单等你来抢";
        const auto notice = customMessage(kGrabOrderAttachment, fromTheNoticeAccount({{"msg", message}, {"request_model", open.row}}, grabOrderAccount_, shownAs("grab_order_notice")));
        warnUnlessTold(im_.speak(grabOrderAccount_, open.god, withStableId(notice, "grab-" + open.requestId + "-" + open.god)),
                       "grab notice", "request " + open.requestId);
    }
}

void ImWorldSpeaker::tellNotices()
{
    for (const auto& kept : directory_.notices()) {
        const auto message = noticeMessage(kept);
        // The message is tested first, so a notice that cannot be sent does not use up its key.
        if (message && firstTime("notice:" + kept.noticeId))
            warnUnlessTold(im_.speak(message->first, kept.reader, withStableId(message->second, noticeMessageId(kept))), "notice", kept.noticeId);
    }
}

void ImWorldSpeaker::recallKeptNotices()
{
    std::lock_guard lock(mutex_);
    for (const auto& kept : keptAtStart_) {
        const auto message = noticeMessage(kept);
        // A notice whose time text does not parse is left out, since recall is given the moment it
        // belongs to.
        const auto time = timeOfServiceTime(kept.time);
        if (message && time)
            warnUnlessTold(im_.recall(message->first, kept.reader, message->second, noticeMessageId(kept), static_cast<double>(*time)),
                           "kept notice", kept.noticeId);
    }
}

std::optional<std::pair<std::string, nlohmann::json>> ImWorldSpeaker::noticeMessage(const ImNotice& kept) const
{
    // The channel decides the sending account, the attachment type and the shown name together; a
    // notice of another channel yields no message.
    const bool order = kept.channel == kOrderNotices;
    if (!order && kept.channel != kSystemNotices)
        return std::nullopt;
    const auto& from = order ? orderStatusAccount_ : systemNoticeAccount_;
    if (from.empty())
        return std::nullopt;
    const nlohmann::json data{{"msg", kept.text}, {"notify_type", kept.kind}};
    return std::pair{from, order ? customMessage(kOrderNoticeAttachment, fromTheNoticeAccount(data, from, shownAs("order_status")))
                                 : customMessage(kSystemNoticeAttachment, fromTheNoticeAccount(data, from, shownAs("system_notice")))};
}

} // namespace devserver
