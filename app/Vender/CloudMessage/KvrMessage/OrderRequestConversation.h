#pragma once
// The user's conversation with the order-request account, where the service announces responses to
// the user's published order request. The screens of an open request keep it tidy: read while the
// request waits, gone once the request ends.
#include "services/im/Message.h"

#include <optional>

namespace kvr {

class OrderRequestConversation {
public:
    /// The peer-to-peer session with the order-request account.
    static svc::im::Session session();
    /// The recent session whose id is that of `session` (the first one), if any.
    static std::optional<svc::im::RecentSession> recentSession(const svc::im::Session& session);
    /// With a last message, marks all its messages read; without one, deletes the messages and the
    /// recent session; without a recent session, nothing.
    static void makeReadOrDeleteSession();
    /// Deletes all messages of the conversation and its recent session.
    static void deleteAll();
};

} // namespace kvr
