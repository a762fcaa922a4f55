#pragma once
// What a custom attachment that draws its own chat cell tells the chat kit: the content view's
// class, its size and insets, the notice text and the picture the content view shows. Attachments
// without such a cell (the call record and the service's notices) do not implement it, and the kit
// draws them its own way.
#include "services/im/Message.h"
#include "ui/Geometry.h"
#include "ui/Image.h"

#include <optional>
#include <string>

namespace kvr {

class ZIZECustomAttachmentInfo {
public:
    virtual ~ZIZECustomAttachmentInfo() = default;

    /// The class name of the content view; nothing lets the kit choose.
    virtual std::optional<std::string> cellContent(const svc::im::Message& message) const = 0;
    virtual ui::Size contentSize(const svc::im::Message& message, double cellWidth) = 0;
    /// Top, left, bottom, right.
    virtual ui::EdgeInsets contentViewInsets(const svc::im::Message& message) const = 0;
    /// The notice text the kit shows for the message; empty by default.
    virtual std::string formatedMessage() const { return {}; }

    virtual ui::ImagePtr showCoverImage() { return showCoverImage_; }
    void setShowCoverImage(ui::ImagePtr image) { showCoverImage_ = std::move(image); }

    /// 3, 3, 3, 8 for an outgoing message; 3, 8, 3, 3 for an incoming one.
    static ui::EdgeInsets bubbleInsets(const svc::im::Message& message);
    /// 15, 12, 0, 0 in a chat room; the bubble insets elsewhere.
    static ui::EdgeInsets chatRoomInsets(const svc::im::Message& message);

protected:
    ui::ImagePtr showCoverImage_;
};

} // namespace kvr
