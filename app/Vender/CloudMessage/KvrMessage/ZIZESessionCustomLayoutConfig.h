#pragma once
// The cell layout of custom messages whose attachment draws its own cell (rock-paper-scissors,
// burn-after-reading picture, sticker, whiteboard notice, user card, red envelope): size, content
// view and insets come from the attachment, through one content configuration whose message is
// replaced before each answer. Everything else comes from the kit's default layout. A layout
// configuration is made per message, so the kit's layout queue never shares one between threads.
#include "Vender/CloudMessage/ZazKit/ZazCellLayoutConfig.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionContentConfig.h"
#include "ZIZECustomAttachmentInfo.h"

#include "services/im/Message.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

/// The content configuration of one custom message at a time.
class ZIZESessionCustomContentConfig final : public ZazSessionContentConfig {
public:
    /// Stores the message and its attachment.
    void setMessage(svc::im::MessagePtr message);
    const svc::im::MessagePtr& message() const { return message_; }
    ZIZECustomAttachmentInfo* attachmentInfo() const { return attachmentInfo_; }

    ui::Size contentSize(double cellWidth) override;
    std::optional<std::string> cellContent() override;
    ui::EdgeInsets contentViewInsets() override;

private:
    svc::im::MessagePtr message_;
    std::shared_ptr<svc::im::CustomAttachment> attachment_;
    ZIZECustomAttachmentInfo* attachmentInfo_ = nullptr; ///< attachment_ seen as such, when it is one
};

class ZIZESessionCustomLayoutConfig final : public ZazCellLayoutConfig {
public:
    /// The class names of the attachments with cells of their own.
    static const std::vector<std::string>& supportAttachmentType();
    /// Whether the message's custom attachment is one of them.
    static bool supportMessage(const svc::im::Message& message);

    const std::shared_ptr<ZIZESessionCustomContentConfig>& contentConfig() const { return contentConfig_; }
    /// The content configuration, now about `message`.
    ZIZESessionCustomContentConfig& sessionContentConfig(const svc::im::MessagePtr& message);

    std::optional<ui::Size> contentSize(const ZazMessageModel& model, double cellWidth) override;
    std::optional<std::string> cellContent(const ZazMessageModel& model) override;
    std::optional<ui::EdgeInsets> contentViewInsets(const ZazMessageModel& model) override;

private:
    std::shared_ptr<ZIZESessionCustomContentConfig> contentConfig_ = std::make_shared<ZIZESessionCustomContentConfig>();
};

} // namespace kvr
