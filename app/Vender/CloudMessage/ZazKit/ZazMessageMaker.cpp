/*
 * Builds the chat's outgoing text and voice messages and passes both through one helper that
 * writes the push text, so the two kinds announce themselves in the same form.
 */
#include "ZazMessageMaker.h"

#include "MySelfSingleton.h"

namespace kvr {
namespace {

/// "<nickname>：<text>" with the full-width colon.
std::string pushTextWithNickname(const std::string& text)
{
    // A user without a nickname counts as an empty one, so "hi" is then pushed as "：hi".
    return MySelfSingleton::sharedInstance().nickname().value_or("") + "：" + text;
}

svc::im::MessagePtr withPushText(svc::im::MessagePtr message, const std::string& text)
{
    message->setting.apnsWithPrefix = false;
    message->apnsContent = pushTextWithNickname(text);
    return message;
}

} // namespace

svc::im::MessagePtr ZazMessageMaker::msgWithText(const std::string& text)
{
    return withPushText(svc::im::Message::makeText(text), text);
}

svc::im::MessagePtr ZazMessageMaker::msgWithAudio(const std::string& filePath)
{
    auto audio = std::make_shared<svc::im::AudioObject>();
    audio->path = filePath;
    auto message = svc::im::Message::makeWithObject(std::move(audio));
    message->text = kAudioMessageText;
    return withPushText(std::move(message), kAudioMessageText);
}

} // namespace kvr
