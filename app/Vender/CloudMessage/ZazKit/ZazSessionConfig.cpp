/*
 * Turns a session configuration, which may be absent and may leave questions open, into plain
 * values the chat can use directly. Nearly every helper goes through one template that asks the
 * matching member and puts in the kit's default when nothing comes back. The helpers keep no
 * state, so a configuration is asked afresh on each call.
 */
#include "ZazSessionConfig.h"

#include "ZazDefaultValueMaker.h"

#include "ZazUIConfig.h"

namespace kvr::sessionconfig {
namespace {

/// The configuration's answer to `member`, or `fallback` when there is no configuration or it
/// does not answer.
template <class T, class Member, class... Arguments>
T answer(const ZazSessionConfig* config, Member member, T fallback, const Arguments&... arguments)
{
    if (!config)
        return fallback;
    // The pointer names the base class's member, yet the call is still virtual, so a derived
    // configuration's override answers.
    auto answered = (config->*member)(arguments...);
    // Only an empty optional brings in the fallback. An answer of false, 0 or an empty list
    // stands: maxInputLength answering 0 gives 0, not 1000.
    return answered ? std::move(*answered) : std::move(fallback);
}

} // namespace

std::optional<std::vector<int>> inputBarItemTypes(const ZazSessionConfig* config)
{
    // The optional is passed on unopened, so the caller can tell "no answer" from an empty list.
    return config ? config->inputBarItemTypes() : std::nullopt;
}

std::vector<ZazMediaItem> mediaItems(const ZazSessionConfig* config)
{
    return answer(config, &ZazSessionConfig::mediaItems, std::vector<ZazMediaItem>{});
}

bool disableCharlet(const ZazSessionConfig* config) { return answer(config, &ZazSessionConfig::disableCharlet, false); }

bool shouldHideItem(const ZazSessionConfig* config, const ZazMediaItem& item)
{
    return answer(config, &ZazSessionConfig::shouldHideItem, false, item);
}

bool disableInputView(const ZazSessionConfig* config) { return answer(config, &ZazSessionConfig::disableInputView, false); }

int maxInputLength(const ZazSessionConfig* config) { return answer(config, &ZazSessionConfig::maxInputLength, 1000); }

std::optional<std::string> inputViewPlaceholder(const ZazSessionConfig* config)
{
    return config ? config->inputViewPlaceholder() : std::nullopt;
}

int messageLimit(const ZazSessionConfig* config)
{
    return answer(config, &ZazSessionConfig::messageLimit, ZazUIConfig::messageLimit());
}

double showTimestampInterval(const ZazSessionConfig* config)
{
    return answer(config, &ZazSessionConfig::showTimestampInterval, ZazUIConfig::messageTimeInterval());
}

bool disableAudioPlayedStatusIcon(const ZazSessionConfig* config)
{
    return answer(config, &ZazSessionConfig::disableAudioPlayedStatusIcon, false);
}

bool disableProximityMonitor(const ZazSessionConfig* config)
{
    return answer(config, &ZazSessionConfig::disableProximityMonitor, false);
}

bool autoFetchWhenOpenSession(const ZazSessionConfig* config)
{
    return answer(config, &ZazSessionConfig::autoFetchWhenOpenSession, true);
}

bool shouldHandleReceipt(const ZazSessionConfig* config) { return answer(config, &ZazSessionConfig::shouldHandleReceipt, false); }

bool shouldHandleReceiptForMessage(const ZazSessionConfig* config, const svc::im::Message& message)
{
    return answer(config, &ZazSessionConfig::shouldHandleReceiptForMessage, false, message);
}

int recordType(const ZazSessionConfig* config) { return answer(config, &ZazSessionConfig::recordType, 0); }

double maxRecordDuration(const ZazSessionConfig* config)
{
    // The fallback's type decides T, so this must be a double: with a plain 60, an answer of 90.5
    // would be cut to 90.
    return answer(config, &ZazSessionConfig::maxRecordDuration, 60.0);
}

std::shared_ptr<ZazKitMessageProvider> messageDataProvider(const ZazSessionConfig* config)
{
    return answer(config, &ZazSessionConfig::messageDataProvider, std::shared_ptr<ZazKitMessageProvider>{});
}

std::shared_ptr<ZazCellLayoutConfig> layoutConfigWithMessage(const ZazSessionConfig* config, const svc::im::Message& message)
{
    auto layout = answer(config, &ZazSessionConfig::layoutConfigWithMessage, std::shared_ptr<ZazCellLayoutConfig>{}, message);
    // An unanswered member and an answered null pointer both arrive here as null, and both get the
    // one shared default layout object.
    return layout ? layout : ZazDefaultValueMaker::sharedMaker().cellLayoutDefaultConfig();
}

} // namespace kvr::sessionconfig
