#pragma once
// A source of a chat's messages other than the IM client's local history. Both members are
// optional: a provider that does not implement `pullDown` leaves the history to the IM client, one
// that does not implement `needTimetag` keeps the time rows.
#include "services/im/Message.h"

#include <functional>
#include <optional>
#include <vector>

namespace kvr {

class ZazKitMessageProvider {
public:
    /// The error (if any) and the messages, oldest first.
    using Handler = std::function<void(const std::optional<svc::im::Error>&, const std::vector<svc::im::MessagePtr>&)>;

    virtual ~ZazKitMessageProvider() = default;
    /// Asks for the messages older than `firstMessage` (the newest when none); false when the
    /// provider does not implement it (the handler is then never called).
    virtual bool pullDown(const svc::im::MessagePtr& /*firstMessage*/, Handler /*handler*/) { return false; }
    /// NO suppresses every time row; nothing when not implemented.
    virtual std::optional<bool> needTimetag() const { return std::nullopt; }
};

} // namespace kvr
