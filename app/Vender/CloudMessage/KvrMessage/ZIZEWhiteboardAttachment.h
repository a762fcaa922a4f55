#pragma once
// A whiteboard notice (type 4): {"flag": 0} the sender started a whiteboard session, 1 it ended.
// Decoded and shown; this client never sends one.
#include "ZIZECustomAttachmentInfo.h"

#include "services/im/MessageObjects.h"

#include <cstdint>

namespace kvr {

class ZIZEWhiteboardAttachment final : public svc::im::CustomAttachment, public ZIZECustomAttachmentInfo {
public:
    static constexpr int kType = 4;

    std::optional<std::string> encode() const override;

    /// Flag 0: the whiteboard content view; 1: the kit's notification view; other flags nothing.
    std::optional<std::string> cellContent(const svc::im::Message& message) const override;
    /// Flag 0: the notice in a 16-pt label fitted to the screen width - 158, plus the icon's width
    /// + 10; other flags: the cell width by 40.
    ui::Size contentSize(const svc::im::Message& message, double cellWidth) override;
    ui::EdgeInsets contentViewInsets(const svc::im::Message& message) const override;
    /// "我发起了白板演示", "白板演示已结束", or empty.
    std::string formatedMessage() const override;

    std::int64_t flag = 0;
};

} // namespace kvr
