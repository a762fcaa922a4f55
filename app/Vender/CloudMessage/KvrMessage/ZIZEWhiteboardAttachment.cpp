/*
 * Shows a whiteboard notice in one of two forms chosen by flag: a bubble sized to its text for a
 * start, a full-width strip for an end. View name, size, insets and text each test flag on their
 * own, so a new flag value has to be handled in all four.
 */
#include "ZIZEWhiteboardAttachment.h"

#include "ZIZECustomAttachment.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/Label/ZazAttributedLabel.h"

#include "ui/Font.h"
#include "ui/Screen.h"

#include <limits>
#include <memory>

namespace kvr {

std::optional<std::string> ZIZEWhiteboardAttachment::encode() const
{
    return encodeCustomContent(kType, {{"flag", flag}});
}

std::optional<std::string> ZIZEWhiteboardAttachment::cellContent(const svc::im::Message&) const
{
    if (flag == 0)
        return "ZIZESessionWhiteBoardContentView";
    if (flag == 1)
        return "ZazSessionNotificationContentView";
    return std::nullopt;
}

ui::Size ZIZEWhiteboardAttachment::contentSize(const svc::im::Message&, double cellWidth)
{
    if (flag != 0)
        return {cellWidth, 40};
    // The 158 points taken off bound the text: a screen 375 wide leaves 217 before it wraps.
    const double maxWidth = ui::Screen::main().bounds().size.width - (130 + 14 + 14);
    const auto label = std::make_shared<ZazAttributedLabel>();
    label->setFont(ui::Font::systemFont(16));
    label->zaz_setText(formatedMessage());
    // The unlimited height lets the label wrap to as many lines as it needs.
    const auto fitted = label->sizeThatFits({maxWidth, std::numeric_limits<double>::max()});
    const auto icon = ui::Image::named("icon_whiteboard_session_msg");
    // A missing icon counts as zero width, but the 10 is still added.
    return {fitted.width + (icon ? icon->size().width : 0) + 10, fitted.height};
}

ui::EdgeInsets ZIZEWhiteboardAttachment::contentViewInsets(const svc::im::Message& message) const
{
    if (flag == 1)
        return {};
    // The 15 moves from the fourth value to the second when the message is incoming.
    return message.isOutgoingMsg ? ui::EdgeInsets{11, 11, 9, 15} : ui::EdgeInsets{11, 15, 9, 9};
}

std::string ZIZEWhiteboardAttachment::formatedMessage() const
{
    switch (flag) {
    case 0: return "我发起了白板演示";
    case 1: return "白板演示已结束";
    default: return "";
    }
}

} // namespace kvr
