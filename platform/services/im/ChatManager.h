#pragma once
// Sending messages (with progress and delivery told to the chat delegates) and hearing the ones
// that arrive.
#include "services/common/WeakDelegates.h"
#include "services/im/ChatContext.h"
#include "services/im/ConversationManager.h"

#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <optional>
#include <string>
#include <vector>

namespace svc::im {

/// The peer read a session: the user's messages that became read by the peer (stored so).
struct MessageReceipt {
    Session session;
    std::vector<std::string> readMessageIds;
};

class ChatManagerDelegate {
public:
    virtual ~ChatManagerDelegate() = default;
    virtual void willSendMessage(const MessagePtr& /*message*/) {}
    virtual void sendMessageProgress(const MessagePtr& /*message*/, float /*progress*/) {}
    virtual void didSendMessage(const MessagePtr& /*message*/, const std::optional<Error>& /*error*/) {}
    virtual void onRecvMessages(const std::vector<MessagePtr>& /*messages*/) {}
    /// How far a received message's attachment has come down, 0 to 1.
    virtual void fetchMessageAttachmentProgress(const MessagePtr& /*message*/, float /*progress*/) {}
    /// The attachment is on the device (no error) or could not be fetched.
    virtual void fetchMessageAttachmentCompleted(const MessagePtr& /*message*/, const std::optional<Error>& /*error*/) {}
    /// The peer of a person-to-person session read it up to a message of the user's.
    virtual void onRecvMessageReceipt(const MessageReceipt& /*receipt*/) {}
};

/// A read receipt the user sent: the peer may see that the session was read up to the message.
struct SentReceipt {
    Session session;
    std::string messageId;
};

class ChatManager {
public:
    ChatManager(ChatContext& context, ConversationManager& conversations)
        : context_(context), conversations_(conversations) {}

    void addDelegate(const std::shared_ptr<ChatManagerDelegate>& delegate) { delegates_->add(delegate); }
    void removeDelegate(const std::shared_ptr<ChatManagerDelegate>& delegate) { delegates_->remove(delegate); }

    /// Stores the message as outgoing in `session` and hands it to the service; the outcome arrives
    /// as didSendMessage. An error now (not logged in, no session, an attachment that cannot be
    /// written) means nothing was sent. A picture given as pixels is first kept as a file with a
    /// thumbnail in the app's private folder; the message then carries their paths and its size.
    std::optional<Error> sendMessage(const MessagePtr& message, const Session& session);
    /// Where the service keeps the files attachments upload before they are sent.
    static constexpr const char* kUploadedFilesUrl = "https://im-files.kestrova.invalid/";

    /// How far the message's file has travelled, 0 to 1 (0 when nothing was reported).
    float messageTransportProgress(const Message& message) const;

    /// Sends a failed outgoing message again.
    std::optional<Error> resendMessage(const MessagePtr& message);

    /// Fetches the file of a received picture, voice, video or file message; its download state is
    /// "downloading" until the service answers (progress and completion go to the delegates). An
    /// error now (not logged in, no file to fetch) means nothing was asked.
    std::optional<Error> fetchMessageAttachment(const MessagePtr& message);

    /// Tells the peer that the user read the session up to `message`, an incoming message of a
    /// person-to-person session; no answer comes back. An error means nothing was sent.
    std::optional<Error> sendMessageReceipt(const MessagePtr& message);

private:
    friend class ChatServer;
    void dispatch(const MessagePtr& message);
    void reportProgress(const std::string& messageId, float progress);
    void finishSend(const std::string& messageId, const std::optional<Error>& error);
    void receive(const std::vector<MessagePtr>& messages);
    void reportFetchProgress(const std::string& messageId, float progress);
    void finishFetch(const std::string& messageId, const std::optional<Error>& error);
    void receiveReceipt(const MessageReceipt& receipt);
    std::vector<MessagePtr>::iterator findSending(const std::string& messageId);
    /// Uploads the attachment's file and hands it the address; an error when there is no file.
    std::optional<Error> upload(CustomAttachment& attachment);

    ChatContext& context_;
    ConversationManager& conversations_;
    std::shared_ptr<WeakDelegates<ChatManagerDelegate>> delegates_ = std::make_shared<WeakDelegates<ChatManagerDelegate>>();
    std::vector<MessagePtr> sending_; ///< in the order they were handed to the service
    std::vector<MessagePtr> fetching_; ///< attachments asked for, oldest first
    std::vector<std::pair<std::filesystem::path, std::string>> uploads_; ///< file and the address it got
    std::map<std::string, float> progress_; ///< by message id
    std::vector<SentReceipt> receipts_; ///< in the order they were sent
};

std::string newMessageId();
double wallClockNow();

} // namespace svc::im
