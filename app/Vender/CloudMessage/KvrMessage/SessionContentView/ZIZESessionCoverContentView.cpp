/*
 * Settles the bubble of two picture messages: the sticker hides it once at set-up, while
 * rock-paper-scissors decides whenever a bubble image is asked for.
 */
#include "ZIZESessionCoverContentView.h"

namespace kvr {

void ZIZESessionChartletContentView::initSessionMessageContentView()
{
    ZIZESessionCoverContentView::initSessionMessageContentView();
    bubbleImageView()->setHidden(true);
}

ui::ImagePtr ZIZESessionJankenponContentView::chatBubbleImageForState(unsigned state, bool outgoing)
{
    // Without a model or message the session is unknown, and the usual bubble is used.
    const auto& message = model() ? model()->message() : nullptr;
    if (message && message->session.sessionType == svc::im::SessionType::ChatRoom)
        return nullptr;
    return ZazSessionMessageContentView::chatBubbleImageForState(state, outgoing);
}

} // namespace kvr
