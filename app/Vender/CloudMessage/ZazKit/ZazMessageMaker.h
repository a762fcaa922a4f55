#pragma once
// The IM messages the chat screen sends for typed text and recorded voice. Their push texts carry
// the user's nickname themselves, so the service is told not to put the sender's name in front.
// The remote extension is left to the sender.
#include "services/im/Message.h"

#include <string>

namespace kvr {

class ZazMessageMaker {
public:
    static constexpr const char* kAudioMessageText = "发来了一段语音";

    /// A text message; push text "<nickname>：<text>".
    static svc::im::MessagePtr msgWithText(const std::string& text);
    /// A voice message of the recorded file; text "发来了一段语音", push "<nickname>：发来了一段语音".
    static svc::im::MessagePtr msgWithAudio(const std::string& filePath);
};

} // namespace kvr
