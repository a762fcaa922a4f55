/*
 * Answers the chat kit's questions about one chat from three sources: the session and order flag
 * given by the setters, the shared settings, and the message asked about. The menu is built whole
 * and then filtered item by item through shouldHideItem, which knows an item only by its tag. The
 * session must therefore be set before the kit starts filtering.
 */
#include "ZIZESessionConfig.h"

#include "Util/ZIZEBundleSetting.h"
#include "ZIZESessionCustomLayoutConfig.h"
#include "ZIZEWhiteboardAttachment.h"

#include "ui/Image.h"

namespace kvr {

std::optional<std::vector<ZazMediaItem>> ZIZESessionConfig::mediaItems() const
{
    static constexpr std::pair<const char*, const char*> kSessionMediaItems[] = {
        {"xiangce", "相册"},   {"paizhao", "相机"}, {"dingwei_1", "位置"}, {"messageAudioSession", "语音通话"},
        {"famingpian", "名片"}, {"dashang", "红包"}, {"yiqiwan", "下单"},
    };
    std::vector<ZazMediaItem> items;
    // The tag is the row's position in the table, and shouldHideItem tests these numbers, so
    // moving or inserting a row changes what gets hidden.
    long tag = 0;
    for (const auto& [asset, title] : kSessionMediaItems) {
        const auto image = ui::Image::named(asset);
        items.push_back(ZazMediaItem::item(tag++, image, image, title));
    }
    return items;
}

std::optional<bool> ZIZESessionConfig::shouldHideItem(const ZazMediaItem& item) const
{
    // Team chats keep 0, 1, 2 and 4, so tag 3 is hidden here whatever showOrderBtn_ says.
    if (session_.sessionType == svc::im::SessionType::Team)
        return !(item.tag == 0 || item.tag == 1 || item.tag == 2 || item.tag == 4);
    if (item.tag >= 0 && item.tag <= 5)
        return false;
    // A tag outside 0 to 6 ends up hidden too.
    return !(item.tag == 6 && showOrderBtn_);
}

std::optional<std::shared_ptr<ZazCellLayoutConfig>> ZIZESessionConfig::layoutConfigWithMessage(const svc::im::Message& message) const
{
    if (message.messageType == svc::im::MessageType::Custom && ZIZESessionCustomLayoutConfig::supportMessage(message))
        return std::make_shared<ZIZESessionCustomLayoutConfig>();
    return std::nullopt;
}

std::optional<bool> ZIZESessionConfig::disableProximityMonitor() const
{
    return ZIZEBundleSetting::sharedConfig().disableProximityMonitor();
}

std::optional<bool> ZIZESessionConfig::shouldHandleReceiptForMessage(const svc::im::Message& message) const
{
    using svc::im::MessageType;
    switch (message.messageType) {
    case MessageType::Custom:
        // The cast of a null attachment is null, so a custom message without an attachment still
        // takes receipts.
        return !dynamic_cast<const ZIZEWhiteboardAttachment*>(message.attachment().get());
    case MessageType::Text:
    case MessageType::Image:
    case MessageType::Audio:
    case MessageType::Video:
    case MessageType::Location:
    case MessageType::File:
        return true;
    default:
        return false;
    }
}

std::optional<int> ZIZESessionConfig::recordType() const { return ZIZEBundleSetting::sharedConfig().usingAmr() ? 1 : 0; }

} // namespace kvr
