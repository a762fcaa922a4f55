#pragma once
// The IM client's store for one account: messages, recent sessions with unread counts, user
// records and teams, in one private SQLite file. A session's messages read in the order of their
// times (those of one time as they came), whatever the order they arrived in.
#include "services/im/Message.h"
#include "store/Sqlite.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace svc::im {

class ChatStore {
public:
    /// Opens the store at `path`; a file that cannot be opened is left untouched and the store
    /// runs in memory for this session (logged).
    ChatStore(const std::filesystem::path& path, std::shared_ptr<CustomAttachmentDecoder> decoder);

    void setDecoder(std::shared_ptr<CustomAttachmentDecoder> decoder) { decoder_ = std::move(decoder); }

    // Messages
    /// Stores a message the store does not hold yet; false (and nothing written) when it holds one
    /// of that id already, so a message delivered again is never counted twice.
    bool addMessage(const Message& message);
    void updateDelivery(const std::string& messageId, DeliveryState state);
    /// Writes the message's device-side state again: delivery, download state, played, read by peer.
    void updateLocalState(const Message& message);
    /// Marks the outgoing messages of `session` up to `upToId` read by the peer; the ids newly marked.
    std::vector<std::string> markRemoteRead(const Session& session, const std::string& upToId);
    /// At most `limit` messages of `session` older than `anchorId` (the newest when empty), oldest first.
    std::vector<MessagePtr> messages(const Session& session, const std::string& anchorId, int limit);
    /// At most `limit` messages of `session` of the given types (all types when empty).
    std::vector<MessagePtr> search(const Session& session, const std::set<MessageType>& types, int limit,
                                   bool newestFirst);
    MessagePtr lastMessage(const Session& session);
    bool deleteMessage(const std::string& messageId);
    void deleteMessages(const Session& session);
    void deleteAllMessages();

    // Recent sessions
    /// Puts `session` on top of the recent list and adds `unreadDelta`; true when it was not listed.
    bool touchRecent(const Session& session, int unreadDelta);
    std::optional<RecentSession> recent(const Session& session);
    std::vector<RecentSession> recents();
    void markRead(const Session& session);
    bool removeRecent(const Session& session);
    void removeAllRecents();
    int totalUnread();

    // Users and teams
    void saveUser(const User& user);
    std::optional<User> user(const std::string& userId);
    void saveTeam(const Team& team);
    std::optional<Team> team(const std::string& teamId);
    std::vector<Team> teams();
    bool removeTeam(const std::string& teamId);

private:
    using Parameters = std::vector<store::Parameter>;
    using RowReader = std::function<void(const store::Statement&)>;

    /// Runs `sql` with `parameters` bound in order and hands each row to `row`; false (logged) when it fails.
    bool query(const std::string& sql, const Parameters& parameters, const RowReader& row);
    /// Runs `sql` with `parameters` bound in order; the rows it changed (none when it failed, logged).
    int run(const std::string& sql, const Parameters& parameters = {});

    MessagePtr messageFromRow(const store::Statement& row) const;
    std::vector<MessagePtr> queryMessages(const std::string& sql, const Parameters& parameters);
    RecentSession recentFromRow(const store::Statement& row);

    std::unique_ptr<store::Connection> connection_;
    std::shared_ptr<CustomAttachmentDecoder> decoder_;
};

} // namespace svc::im
