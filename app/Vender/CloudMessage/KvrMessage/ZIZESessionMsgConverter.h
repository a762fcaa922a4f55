#pragma once
// Builds the IM messages the chat sends: the content object, its display name where it has one,
// the delivery settings and the push text the receiver sees ("<nickname>：<summary>", with the
// nickname of the session read at build time and the IM client's own nickname prefix off).
// Every message is kept off the sender's other devices, except rock-paper-scissors, which keeps
// the IM client's defaults; burn-after-reading pictures stay out of the history and roaming;
// whiteboard notices and tips raise no push.
#include "ZIZECustomAttachment.h"
#include "ZIZEChartletAttachment.h"
#include "ZIZEJanKenPonAttachment.h"
#include "ZIZESnapchatAttachment.h"
#include "ZIZEWhiteboardAttachment.h"
#include "Util/ZIZELocationPoint.h"

#include "services/im/Message.h"
#include "ui/Image.h"

#include <memory>
#include <string>
#include <string_view>

namespace kvr {

class ZIZESessionMsgConverter {
public:
    using MessagePtr = std::shared_ptr<svc::im::Message>;

    static MessagePtr msgWithText(const std::string& text);
    /// Quality 0.8; named "图片发送于<yyyy-MM-dd HH:mm>".
    static MessagePtr msgWithImage(const ui::ImagePtr& image);
    static MessagePtr msgWithAudio(const std::string& filePath);
    /// Named "视频发送于<yyyy-MM-dd HH:mm>".
    static MessagePtr msgWithVideo(const std::string& filePath);
    static MessagePtr msgWithLocation(const ZIZELocationPoint& locationPoint);
    static MessagePtr msgWithUserCard(const std::shared_ptr<KvrUserCardAttachment>& attachment);
    static MessagePtr msgWithRedEnvelope(const std::shared_ptr<KvrRedEnvelopeAttachment>& attachment);
    static MessagePtr msgWithJenKenPon(const std::shared_ptr<ZIZEJanKenPonAttachment>& attachment);
    static MessagePtr msgWithSnapchatAttachment(const std::shared_ptr<ZIZESnapchatAttachment>& attachment);
    /// Named after the path's last component.
    static MessagePtr msgWithFilePath(const std::string& filePath);
    /// Named by the lower-case MD5 of a new UUID, "." and the extension when there is one.
    static MessagePtr msgWithFileData(std::string data, const std::string& extension);
    static MessagePtr msgWithChartletAttachment(const std::shared_ptr<ZIZEChartletAttachment>& attachment);
    static MessagePtr msgWithWhiteboardAttachment(const std::shared_ptr<ZIZEWhiteboardAttachment>& attachment);
    static MessagePtr msgWithTip(const std::string& tip);
    static MessagePtr msgWithAudioTip(const std::shared_ptr<KvrAudioSessionAttachment>& attachment);
};

} // namespace kvr
