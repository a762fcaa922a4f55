#pragma once
// The session configuration of every chat of the client: the seven more-panel items and which of
// them a chat hides, read receipts, the voice format, the proximity sensor, and the custom cells of
// the attachments that draw their own. The chat screen makes one per chat, gives it the chat's IM
// session and switches the order item on when the partner is a god with a category.
//
//   tag  asset                  title      shown in
//   0    "xiangce"              "相册"     every chat
//   1    "paizhao"              "相机"     every chat
//   2    "dingwei_1"            "位置"     every chat
//   3    "messageAudioSession"  "语音通话" one-to-one and chat room
//   4    "famingpian"           "名片"     every chat
//   5    "dashang"              "红包"     one-to-one and chat room
//   6    "yiqiwan"              "下单"     one-to-one and chat room, while showOrderBtn
#include "Vender/CloudMessage/ZazKit/ZazSessionConfig.h"

#include "services/im/ChatTypes.h"

namespace kvr {

class ZIZESessionConfig final : public ZazSessionConfig {
public:
    /// The seven items, built anew on every call.
    std::optional<std::vector<ZazMediaItem>> mediaItems() const override;
    std::optional<bool> shouldHideItem(const ZazMediaItem& item) const override;
    /// A new custom layout for a custom message whose attachment draws its own cell; else nothing
    /// (as an answer), and the kit's default layout applies.
    std::optional<std::shared_ptr<ZazCellLayoutConfig>> layoutConfigWithMessage(const svc::im::Message& message) const override;
    /// The "disable_proxmity_monitor" switch.
    std::optional<bool> disableProximityMonitor() const override;
    std::optional<bool> shouldHandleReceipt() const override { return true; }
    /// Text, picture, voice, video, place, file and custom messages but the whiteboard notice.
    std::optional<bool> shouldHandleReceiptForMessage(const svc::im::Message& message) const override;
    /// 1 (AMR) while the "using_amr" switch is on, else 0.
    std::optional<int> recordType() const override;

    const svc::im::Session& session() const { return session_; }
    void setSession(svc::im::Session session) { session_ = std::move(session); }
    bool showOrderBtn() const { return showOrderBtn_; }
    void setShowOrderBtn(bool show) { showOrderBtn_ = show; }

private:
    svc::im::Session session_;
    bool showOrderBtn_ = false;
};

} // namespace kvr
