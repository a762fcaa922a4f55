#pragma once
// The account's conversations on this device: recent sessions with their last message and unread
// count, the stored history, and deletions, locally and on the server. Changes are told to the
// conversation delegates on the main queue, in the order they happen.
#include "services/common/WeakDelegates.h"
#include "services/im/ChatContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace svc::im {

class ConversationManagerDelegate {
public:
    virtual ~ConversationManagerDelegate() = default;
    virtual void didAddRecentSession(const RecentSession& /*recent*/, int /*totalUnreadCount*/) {}
    virtual void didUpdateRecentSession(const RecentSession& /*recent*/, int /*totalUnreadCount*/) {}
    virtual void didRemoveRecentSession(const RecentSession& /*recent*/, int /*totalUnreadCount*/) {}
    virtual void messagesDeletedInSession(const Session& /*session*/) {}
    virtual void allMessagesDeleted() {}
};

struct MessageSearchOption {
    int limit = 100;
    std::set<MessageType> messageTypes; ///< empty: every type
    bool newestFirst = true;
};

class ConversationManager {
public:
    using Completion = std::function<void(const std::optional<Error>&)>;
    using SearchCompletion = std::function<void(const std::optional<Error>&, const std::vector<MessagePtr>&)>;

    explicit ConversationManager(ChatContext& context) : context_(context) {}

    void addDelegate(const std::shared_ptr<ConversationManagerDelegate>& delegate) { delegates_->add(delegate); }
    void removeDelegate(const std::shared_ptr<ConversationManagerDelegate>& delegate) { delegates_->remove(delegate); }

    /// Most recently active first.
    std::vector<RecentSession> allRecentSessions() const;
    int allUnreadCount() const;
    void markAllMessagesReadInSession(const Session& session);

    /// At most `limit` messages older than `anchor` (the newest when none), oldest first.
    std::vector<MessagePtr> messagesInSession(const Session& session, const MessagePtr& anchor, int limit) const;
    void searchMessages(const Session& session, const MessageSearchOption& option, SearchCompletion completion) const;

    void deleteMessage(const MessagePtr& message);
    /// Keeps the message's device-side state (played, download state) in the store.
    void updateMessage(const MessagePtr& message);
    void deleteAllmessagesInSession(const Session& session, bool removeRecentSession);
    void deleteAllMessages(bool removeRecentSessions);
    /// Removes the session from this device's recent list; its messages stay.
    void deleteRecentSession(const RecentSession& recent);
    /// Removes the sessions from the account's recent list on the server.
    void deleteRemoteSessions(const std::vector<Session>& sessions, Completion completion);

private:
    friend class ChatManager;
    friend class ChatServer;
    /// Stores `message` and moves its session to the top, counting it unread when `countUnread`;
    /// false, changing nothing and telling no one, when the store holds a message of its id already.
    bool record(const MessagePtr& message, bool countUnread);
    void announceRecent(const Session& session, bool added);

    ChatContext& context_;
    std::shared_ptr<WeakDelegates<ConversationManagerDelegate>> delegates_ =
        std::make_shared<WeakDelegates<ConversationManagerDelegate>>();
    std::vector<Session> remoteDeletions_;
};

} // namespace svc::im
