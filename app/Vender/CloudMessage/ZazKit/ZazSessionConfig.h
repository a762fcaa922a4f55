#pragma once
// What a chat asks its session configuration. Every member is optional: an empty answer means the
// configuration does not implement it, and the kit's default applies. Callers never ask a member
// directly; they use the helper of the same name in `sessionconfig`, which gives the default:
//
//   inputBarItemTypes  the tool bar's own items     mediaItems            none
//   disableCharlet     NO (stickers offered)        shouldHideItem        NO
//   disableInputView   NO (the input view is built) maxInputLength        1000
//   inputViewPlaceholder  none                      messageLimit          20 a page
//   showTimestampInterval 300 s                     disableAudioPlayedStatusIcon  NO
//   disableProximityMonitor NO                      autoFetchWhenOpenSession  YES
//   shouldHandleReceipt NO                          shouldHandleReceiptForMessage NO
//   recordType         0                            maxRecordDuration     60 s
//   messageDataProvider none                        layoutConfigWithMessage  the kit's default layout
#include "ZazCellLayoutConfig.h"
#include "ZazKitMessageProvider.h"
#include "Classes/Sections/Input/ZazMediaItem.h"

#include "services/im/Message.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class ZazSessionConfig {
public:
    virtual ~ZazSessionConfig() = default;

    virtual std::optional<std::vector<int>> inputBarItemTypes() const { return std::nullopt; }
    virtual std::optional<std::vector<ZazMediaItem>> mediaItems() const { return std::nullopt; }
    virtual std::optional<bool> disableCharlet() const { return std::nullopt; }
    virtual std::optional<bool> shouldHideItem(const ZazMediaItem& /*item*/) const { return std::nullopt; }
    virtual std::optional<bool> disableInputView() const { return std::nullopt; }
    virtual std::optional<int> maxInputLength() const { return std::nullopt; }
    virtual std::optional<std::string> inputViewPlaceholder() const { return std::nullopt; }
    virtual std::optional<int> messageLimit() const { return std::nullopt; }
    virtual std::optional<double> showTimestampInterval() const { return std::nullopt; }
    virtual std::optional<bool> disableAudioPlayedStatusIcon() const { return std::nullopt; }
    virtual std::optional<bool> disableProximityMonitor() const { return std::nullopt; }
    virtual std::optional<bool> autoFetchWhenOpenSession() const { return std::nullopt; }
    virtual std::optional<bool> shouldHandleReceipt() const { return std::nullopt; }
    virtual std::optional<bool> shouldHandleReceiptForMessage(const svc::im::Message& /*message*/) const { return std::nullopt; }
    virtual std::optional<int> recordType() const { return std::nullopt; }
    virtual std::optional<double> maxRecordDuration() const { return std::nullopt; }
    virtual std::optional<std::shared_ptr<ZazKitMessageProvider>> messageDataProvider() const { return std::nullopt; }
    /// A layout for the message, or nothing (as an answer) for the kit's default layout.
    virtual std::optional<std::shared_ptr<ZazCellLayoutConfig>> layoutConfigWithMessage(const svc::im::Message& /*message*/) const
    {
        return std::nullopt;
    }
};

/// The answers of a configuration (which may be absent), with the kit's defaults.
namespace sessionconfig {

/// Nothing: the tool bar keeps its own items.
std::optional<std::vector<int>> inputBarItemTypes(const ZazSessionConfig* config);
std::vector<ZazMediaItem> mediaItems(const ZazSessionConfig* config);
bool disableCharlet(const ZazSessionConfig* config);
bool shouldHideItem(const ZazSessionConfig* config, const ZazMediaItem& item);
bool disableInputView(const ZazSessionConfig* config);
int maxInputLength(const ZazSessionConfig* config);
std::optional<std::string> inputViewPlaceholder(const ZazSessionConfig* config);
int messageLimit(const ZazSessionConfig* config);
double showTimestampInterval(const ZazSessionConfig* config);
bool disableAudioPlayedStatusIcon(const ZazSessionConfig* config);
bool disableProximityMonitor(const ZazSessionConfig* config);
bool autoFetchWhenOpenSession(const ZazSessionConfig* config);
bool shouldHandleReceipt(const ZazSessionConfig* config);
bool shouldHandleReceiptForMessage(const ZazSessionConfig* config, const svc::im::Message& message);
int recordType(const ZazSessionConfig* config);
double maxRecordDuration(const ZazSessionConfig* config);
std::shared_ptr<ZazKitMessageProvider> messageDataProvider(const ZazSessionConfig* config);
/// The configuration's layout, else the kit's default layout (never nothing).
std::shared_ptr<ZazCellLayoutConfig> layoutConfigWithMessage(const ZazSessionConfig* config, const svc::im::Message& message);

} // namespace sessionconfig

} // namespace kvr
