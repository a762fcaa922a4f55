#pragma once
// Rock-paper-scissors (type 1): {"value": 1, 2 or 3}, drawn as "custom_msg_ken", "custom_msg_jan"
// or "custom_msg_pon". Decoded and shown; this client never sends one.
#include "ZIZECustomAttachmentInfo.h"

#include "services/im/MessageObjects.h"

#include <cstdint>

namespace kvr {

class ZIZEJanKenPonAttachment final : public svc::im::CustomAttachment, public ZIZECustomAttachmentInfo {
public:
    static constexpr int kType = 1;

    std::optional<std::string> encode() const override;
    /// The hand's picture, chosen on first use; nothing for a value outside 1 to 3.
    ui::ImagePtr showCoverImage() override;

    std::optional<std::string> cellContent(const svc::im::Message& message) const override;
    ui::Size contentSize(const svc::im::Message& message, double cellWidth) override;
    ui::EdgeInsets contentViewInsets(const svc::im::Message& message) const override;

    std::int64_t value = 0;
};

} // namespace kvr
