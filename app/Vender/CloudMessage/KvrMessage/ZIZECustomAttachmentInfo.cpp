/*
 * Chooses the margins around a cell's content: the wide 8-point side is on the right for outgoing
 * messages and on the left for incoming ones.
 */
#include "ZIZECustomAttachmentInfo.h"

namespace kvr {

ui::EdgeInsets ZIZECustomAttachmentInfo::bubbleInsets(const svc::im::Message& message)
{
    return message.isOutgoingMsg ? ui::EdgeInsets{3, 3, 3, 8} : ui::EdgeInsets{3, 8, 3, 3};
}

ui::EdgeInsets ZIZECustomAttachmentInfo::chatRoomInsets(const svc::im::Message& message)
{
    // In a chat room the direction of the message plays no part.
    return message.session.sessionType == svc::im::SessionType::ChatRoom ? ui::EdgeInsets{15, 12, 0, 0}
                                                                          : bubbleInsets(message);
}

} // namespace kvr
