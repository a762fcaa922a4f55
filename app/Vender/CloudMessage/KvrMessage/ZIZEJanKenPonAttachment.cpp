/*
 * Turns the hand number into a picture, looks it up once into showCoverImage_, and lets that
 * picture set the cell's size, so contentSize and drawing work from one image.
 */
#include "ZIZEJanKenPonAttachment.h"

#include "ZIZECustomAttachment.h"

namespace kvr {

std::optional<std::string> ZIZEJanKenPonAttachment::encode() const
{
    return encodeCustomContent(kType, {{"value", value}});
}

ui::ImagePtr ZIZEJanKenPonAttachment::showCoverImage()
{
    static constexpr const char* kHands[] = {"custom_msg_ken", "custom_msg_jan", "custom_msg_pon"};
    // The index is value - 1, so 2 gives "custom_msg_jan"; the range test keeps 0 or 7 from
    // reading outside the array and leaves the picture null.
    if (!showCoverImage_ && value >= 1 && value <= 3)
        showCoverImage_ = ui::Image::named(kHands[value - 1]);
    return showCoverImage_;
}

std::optional<std::string> ZIZEJanKenPonAttachment::cellContent(const svc::im::Message&) const
{
    return "ZIZESessionJankenponContentView";
}

ui::Size ZIZEJanKenPonAttachment::contentSize(const svc::im::Message&, double)
{
    const auto cover = showCoverImage();
    return cover ? cover->size() : ui::Size{};
}

ui::EdgeInsets ZIZEJanKenPonAttachment::contentViewInsets(const svc::im::Message& message) const
{
    return chatRoomInsets(message);
}

} // namespace kvr
