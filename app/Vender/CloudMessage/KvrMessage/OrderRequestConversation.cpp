/*
 * Finds the order-request conversation among the IM client's recent sessions and marks it read or
 * deletes it.
 */
#include "Vender/CloudMessage/KvrMessage/OrderRequestConversation.h"

#include "KvrServiceAccounts.h"

#include "services/im/ChatClient.h"

namespace kvr {

svc::im::Session OrderRequestConversation::session()
{
    return {KvrServiceAccounts::accountId(KvrSystemAccount::OrderRequest), svc::im::SessionType::P2P};
}

std::optional<svc::im::RecentSession> OrderRequestConversation::recentSession(const svc::im::Session& wanted)
{
    for (auto& recent : svc::im::ChatClient::sharedClient().conversationManager().allRecentSessions()) {
        // The id alone decides; the session type is not compared.
        if (recent.session.sessionId == wanted.sessionId)
            return recent;
    }
    return std::nullopt;
}

void OrderRequestConversation::makeReadOrDeleteSession()
{
    // The entry found here is needed for its last message, which chooses between marking read and
    // deleting.
    const auto recent = recentSession(session());
    if (!recent)
        return;
    auto& conversations = svc::im::ChatClient::sharedClient().conversationManager();
    if (recent->lastMessage)
        conversations.markAllMessagesReadInSession(recent->session);
    else
        conversations.deleteAllmessagesInSession(recent->session, true);
}

void OrderRequestConversation::deleteAll()
{
    // Uses the fixed session without a lookup, so the request goes out even when no recent session
    // is listed.
    svc::im::ChatClient::sharedClient().conversationManager().deleteAllmessagesInSession(session(), true);
}

} // namespace kvr
