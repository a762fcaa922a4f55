/*
 * Reads and changes the conversations in the open account's store and posts the results to the
 * delegates. The public calls that use the store check for it first and answer empty, do nothing
 * or report an error without one; record and announceRecent use it unchecked, so their callers
 * must have an account open. A new message enters through record, which stores it, touches the
 * recent entry and then announces it. Deletions keep the same order, store first and report
 * afterwards, so delegates get figures taken after the change.
 */
#include "services/im/ConversationManager.h"

#include "services/common/Post.h"

namespace svc::im {

std::vector<RecentSession> ConversationManager::allRecentSessions() const
{
    return context_.store ? context_.store->recents() : std::vector<RecentSession>{};
}

int ConversationManager::allUnreadCount() const { return context_.store ? context_.store->totalUnread() : 0; }

void ConversationManager::announceRecent(const Session& session, bool added)
{
    // Entry and total are read back from the store and captured by value, so every delegate gets
    // the figures of this change, whatever happens to the store before the posted call runs.
    const auto recent = context_.store->recent(session);
    if (!recent)
        return;
    const int total = context_.store->totalUnread();
    postToEach(delegates_, [recent = *recent, total, added](ConversationManagerDelegate& delegate) {
        if (added)
            delegate.didAddRecentSession(recent, total);
        else
            delegate.didUpdateRecentSession(recent, total);
    });
}

bool ConversationManager::record(const MessagePtr& message, bool countUnread)
{
    // A duplicate stops here, before touchRecent, so it neither raises the unread count nor moves
    // the session.
    if (!context_.store->addMessage(*message))
        return false;
    // A delta of 0 still moves the session to the top: with 2 unread it stays at 2, while a
    // counted message makes it 3.
    const bool added = context_.store->touchRecent(message->session, countUnread ? 1 : 0);
    announceRecent(message->session, added);
    return true;
}

void ConversationManager::markAllMessagesReadInSession(const Session& session)
{
    if (!context_.store)
        return;
    const auto recent = context_.store->recent(session);
    // With nothing unread there is no change to write, and the delegates are spared an update.
    if (!recent || recent->unreadCount == 0)
        return;
    context_.store->markRead(session);
    announceRecent(session, false);
}

std::vector<MessagePtr> ConversationManager::messagesInSession(const Session& session, const MessagePtr& anchor,
                                                               int limit) const
{
    if (!context_.store || limit <= 0)
        return {};
    // An empty id asks the store for the newest messages; otherwise the anchor counts by its id
    // alone.
    return context_.store->messages(session, anchor ? anchor->messageId : std::string(), limit);
}

void ConversationManager::searchMessages(const Session& session, const MessageSearchOption& option,
                                         SearchCompletion completion) const
{
    if (!context_.store) {
        postCompletion(std::move(completion), std::optional<Error>(Error{errors::kNotLoggedIn, "not logged in"}),
                       std::vector<MessagePtr>{});
        return;
    }
    // The search itself runs within this call and only its answer is posted. A limit of zero or
    // less succeeds with an empty list.
    auto found = option.limit > 0 ? context_.store->search(session, option.messageTypes, option.limit, option.newestFirst)
                                  : std::vector<MessagePtr>{};
    postCompletion(std::move(completion), std::optional<Error>(), std::move(found));
}

void ConversationManager::deleteMessage(const MessagePtr& message)
{
    if (!context_.store || !message)
        return;
    // Read before the delete, while the entry can still show the message as its last one. Ids are
    // compared because the store may hand out another instance than the caller's.
    const auto recent = context_.store->recent(message->session);
    const bool wasLast = recent && recent->lastMessage && recent->lastMessage->messageId == message->messageId;
    if (context_.store->deleteMessage(message->messageId) && wasLast)
        announceRecent(message->session, false);
}

void ConversationManager::updateMessage(const MessagePtr& message)
{
    if (context_.store && message)
        context_.store->updateLocalState(*message);
}

void ConversationManager::deleteAllmessagesInSession(const Session& session, bool removeRecentSession)
{
    if (!context_.store)
        return;
    context_.store->deleteMessages(session);
    // The entry goes without a didRemoveRecentSession; delegates hear only
    // messagesDeletedInSession, so they must refresh their list on that.
    if (removeRecentSession)
        context_.store->removeRecent(session);
    postToEach(delegates_, [session](ConversationManagerDelegate& delegate) { delegate.messagesDeletedInSession(session); });
}

void ConversationManager::deleteAllMessages(bool removeRecentSessions)
{
    if (!context_.store)
        return;
    context_.store->deleteAllMessages();
    if (removeRecentSessions)
        context_.store->removeAllRecents();
    postToEach(delegates_, [](ConversationManagerDelegate& delegate) { delegate.allMessagesDeleted(); });
}

void ConversationManager::deleteRecentSession(const RecentSession& recent)
{
    if (!context_.store)
        return;
    // The stored entry is copied before it is removed, so delegates receive its last known state
    // and not the caller's possibly outdated one.
    const auto stored = context_.store->recent(recent.session);
    if (!stored || !context_.store->removeRecent(recent.session))
        return;
    const int total = context_.store->totalUnread();
    postToEach(delegates_, [removed = *stored, total](ConversationManagerDelegate& delegate) {
        delegate.didRemoveRecentSession(removed, total);
    });
}

void ConversationManager::deleteRemoteSessions(const std::vector<Session>& sessions, Completion completion)
{
    if (!context_.loggedIn) {
        postCompletion(std::move(completion), std::optional<Error>(Error{errors::kNotLoggedIn, "not logged in"}));
        return;
    }
    // The sessions are appended as given, repeats included; this device's recent list and messages
    // are not touched.
    remoteDeletions_.insert(remoteDeletions_.end(), sessions.begin(), sessions.end());
    postCompletion(std::move(completion), std::optional<Error>());
}

} // namespace svc::im
