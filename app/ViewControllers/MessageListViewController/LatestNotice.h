#pragma once
// What the notice channels take from the conversation of their service account when they open:
// the data of its newest message, when that message is the channel's own notice.
#include "KvrServiceAccounts.h"

#include "foundation/NotificationCenter.h"
#include "services/im/Message.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace kvr {

/// The notice data (the row model's `extDic`) of the first recent session of `account`, when its
/// last message carries a custom attachment of `attachmentType`; none otherwise (one log line when
/// the newest message is something else).
std::optional<nlohmann::json> latestNoticeData(const std::vector<svc::im::RecentSession>& recents, KvrSystemAccount account,
                                               int attachmentType);

/// The dictionary an in-app notice carries; none (and one log line) for anything else.
std::optional<nlohmann::json> noticeDictionary(const ns::Notification& notification);

} // namespace kvr
