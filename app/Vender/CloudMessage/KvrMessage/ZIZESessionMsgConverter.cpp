/*
 * Makes a ready-to-send message from each kind of chat content. Most builders follow one path:
 * fill a content object, wrap it in a message, then let withPush attach the delivery settings and
 * the push text. Attachments with the usual settings take the shorter way through custom. The
 * builders only construct and return; sending is left to the caller, and the one shared state they
 * read is the current user's nickname.
 */
#include "ZIZESessionMsgConverter.h"

#include "Category/NSString+ZIZE.h"

#include "MySelfSingleton.h"

#include "foundation/Date.h"
#include "foundation/DateFormatter.h"
#include "foundation/Uuid.h"

#include <filesystem>

namespace kvr {
namespace {

using svc::im::Message;
using svc::im::MessageSetting;

/// The settings of most messages: not synchronised, the nickname written by the client.
MessageSetting ownPushSetting() { return {.syncEnabled = false, .apnsWithPrefix = false}; }
/// Notices that raise no push.
MessageSetting silentSetting() { return {.syncEnabled = false, .apnsEnabled = false}; }

/// "<nickname>：<summary>".
std::string pushText(std::string_view summary)
{
    // Without a nickname the text starts with the colon, as in "：[贴图]".
    return MySelfSingleton::sharedInstance().nickname().value_or("") + "：" + std::string(summary);
}

// The time is taken when the message is built, to the minute, so two pictures built within one
// minute get the same display name.
std::string sentAt(const char* prefix)
{
    return prefix + ns::DateFormatter("yyyy-MM-dd HH:mm").stringFromDate(ns::Date::now());
}

// Changes the given message in place and returns the same pointer, so calls can be nested. The
// message must not be null.
ZIZESessionMsgConverter::MessagePtr withPush(ZIZESessionMsgConverter::MessagePtr message, MessageSetting setting,
                                             std::string push)
{
    message->setting = setting;
    message->apnsContent = std::move(push);
    return message;
}

// Shared by the attachments that differ only in their summary; the attachment pointer is moved
// into the message.
ZIZESessionMsgConverter::MessagePtr custom(std::shared_ptr<svc::im::CustomAttachment> attachment, std::string_view summary)
{
    return withPush(Message::makeCustom(std::move(attachment)), ownPushSetting(), pushText(summary));
}

} // namespace

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithText(const std::string& text)
{
    // The push carries the whole text, not a fixed summary: "hi" becomes "<nickname>：hi".
    return withPush(Message::makeText(text), ownPushSetting(), pushText(text));
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithImage(const ui::ImagePtr& image)
{
    // The picture is handed over as an object and not as a path, unlike voice and video, which
    // only record where their file lies.
    auto object = svc::im::ImageObject::withImage(image, 0.8);
    object->displayName = sentAt("图片发送于");
    return withPush(Message::makeWithObject(object), ownPushSetting(), pushText("发来了一张图片"));
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithAudio(const std::string& filePath)
{
    auto object = std::make_shared<svc::im::AudioObject>();
    object->path = filePath;
    return withPush(Message::makeWithObject(object), ownPushSetting(), pushText("发来了一段语音"));
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithVideo(const std::string& filePath)
{
    auto object = std::make_shared<svc::im::VideoObject>();
    object->path = filePath;
    object->displayName = sentAt("视频发送于");
    return withPush(Message::makeWithObject(object), ownPushSetting(), pushText("发来了一段视频"));
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithLocation(const ZIZELocationPoint& locationPoint)
{
    auto object = std::make_shared<svc::im::LocationObject>();
    // Only the coordinate and the title travel; the push text does not reveal the place.
    object->latitude = locationPoint.coordinate.latitude;
    object->longitude = locationPoint.coordinate.longitude;
    object->title = locationPoint.title;
    return withPush(Message::makeWithObject(object), ownPushSetting(), pushText("发来了一条位置信息"));
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithUserCard(const std::shared_ptr<KvrUserCardAttachment>& attachment)
{
    return custom(attachment, "发来了一个名片");
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithRedEnvelope(const std::shared_ptr<KvrRedEnvelopeAttachment>& attachment)
{
    return custom(attachment, "发来了一个红包");
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithJenKenPon(const std::shared_ptr<ZIZEJanKenPonAttachment>& attachment)
{
    // withPush is bypassed on purpose of the result: setting stays untouched, and the push text
    // has no nickname in front.
    auto message = Message::makeCustom(attachment);
    message->apnsContent = "发来了猜拳信息";
    return message;
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithSnapchatAttachment(const std::shared_ptr<ZIZESnapchatAttachment>& attachment)
{
    // This setting leaves apnsWithPrefix at its default, unlike ownPushSetting, which is why the
    // summary is passed without pushText and its nickname.
    return withPush(Message::makeCustom(attachment),
                    {.syncEnabled = false, .historyEnabled = false, .roamingEnabled = false}, "发来了阅后即焚");
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithFilePath(const std::string& filePath)
{
    auto object = std::make_shared<svc::im::FileObject>();
    object->path = filePath;
    // "/tmp/a/report.pdf" is shown as "report.pdf", while path keeps the full location.
    object->displayName = std::filesystem::path(filePath).filename().string();
    return withPush(Message::makeWithObject(object), ownPushSetting(), pushText("发来了一个文件"));
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithFileData(std::string data, const std::string& extension)
{
    auto object = svc::im::FileObject::withData(std::move(data), extension);
    // Raw data has no name of its own, so a fresh UUID is hashed to give one that does not repeat
    // in practice. Pass the extension without its dot: "pdf" gives "<hash>.pdf", and an empty one
    // adds nothing.
    object->displayName = zize::MD5String(ns::Uuid::make()) + (extension.empty() ? "" : "." + extension);
    return withPush(Message::makeWithObject(object), ownPushSetting(), pushText("发来了一个文件"));
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithChartletAttachment(const std::shared_ptr<ZIZEChartletAttachment>& attachment)
{
    return custom(attachment, "[贴图]");
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithWhiteboardAttachment(const std::shared_ptr<ZIZEWhiteboardAttachment>& attachment)
{
    // The empty push text goes with silentSetting, which turns the push off.
    return withPush(Message::makeCustom(attachment), silentSetting(), "");
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithTip(const std::string& tip)
{
    auto message = Message::makeWithObject(std::make_shared<svc::im::TipObject>());
    // The tip's words go on the message itself; the TipObject is left as constructed and only
    // marks the kind.
    message->text = tip;
    return withPush(message, silentSetting(), "");
}

ZIZESessionMsgConverter::MessagePtr ZIZESessionMsgConverter::msgWithAudioTip(const std::shared_ptr<KvrAudioSessionAttachment>& attachment)
{
    return custom(attachment, "[语音通话]");
}

} // namespace kvr
