#pragma once
// The IM service as this device meets it, driven by tests and the shell: it answers logins,
// kicks the account, refuses an automatic login, delivers messages and system notices,
// acknowledges or fails sends, answers user fetches, changes teams and completes downloads.
#include "services/im/ChatClient.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace svc::im {

class ChatServer {
public:
    explicit ChatServer(ChatClient& client) : client_(client) {}

    // Logins
    /// The next manual login is refused with `code` (301 for a frozen account).
    void refuseNextLogin(int code) { client_.login_.nextLoginError_ = code; }
    void kick(int reasonCode, int clientType = 0) { client_.login_.kick(reasonCode, clientType); }
    void failAutoLogin(int code) { client_.login_.failAutoLogin(code); }
    /// The login delegates hear `step` (a connection that fails or comes back).
    void reportLoginStep(LoginStep step) { client_.login_.announceSteps({step}); }

    // Incoming
    MessagePtr deliverText(const Session& session, const std::string& from, const std::string& text,
                           const nlohmann::json& remoteExt = nullptr);
    /// A custom message with `content` as its content text, decoded by the app's decoder.
    MessagePtr deliverCustom(const Session& session, const std::string& from, const std::string& content,
                             const nlohmann::json& remoteExt = nullptr);
    /// Messages built by the caller; they arrive together, in order.
    void deliverMessages(const std::vector<MessagePtr>& messages) { client_.chat_.receive(messages); }
    void deliverSystemNotification(const CustomSystemNotification& notification);

    // Outgoing
    const std::vector<MessagePtr>& pendingSends() const { return client_.chat_.sending_; }
    void reportProgress(const std::string& messageId, float progress) { client_.chat_.reportProgress(messageId, progress); }
    void acknowledgeSend(const std::string& messageId) { client_.chat_.finishSend(messageId, std::nullopt); }
    void failSend(const std::string& messageId, int code) { client_.chat_.finishSend(messageId, Error{code, "send failed"}); }
    /// The peer read `session` up to the message `messageId`: every outgoing message of the session
    /// up to it becomes read by the peer (stored) and the chat delegates hear of the receipt when
    /// one was newly marked; the ids newly marked.
    std::vector<std::string> sendReceipt(const Session& session, const std::string& messageId);
    /// The read receipts the user sent, oldest first.
    const std::vector<SentReceipt>& sentReceipts() const { return client_.chat_.receipts_; }
    /// The attachment files uploaded before their messages went, with the addresses they got.
    const std::vector<std::pair<std::filesystem::path, std::string>>& uploads() const { return client_.chat_.uploads_; }
    const std::vector<Session>& deletedRemoteSessions() const { return client_.conversations_.remoteDeletions_; }

    // Users and teams
    /// A user the service knows; fetches answer with it.
    void publishUser(const User& user) { directory_[user.userId] = user; }
    std::vector<std::vector<std::string>> pendingUserFetches() const;
    /// Answers the oldest pending fetch, with the known users or with the error `errorCode`.
    void answerUserFetch(std::optional<int> errorCode = std::nullopt);
    /// The account joins `team` (or its record changes).
    void joinTeam(const Team& team);
    void removeTeam(const std::string& teamId);
    /// The next team fetch, or the next notify-state update, fails with `code`.
    void failNextTeamFetch(int code) { client_.teams_.nextFetchError_ = code; }
    void failNextNotifyUpdate(int code) { client_.teams_.nextNotifyError_ = code; }

    // Recording
    /// What the recorder hears now, in decibels.
    void setRecordPeakPower(float decibels) { client_.media_.peakPower_ = decibels; }
    /// The recording the client asked for, while it lasts.
    std::optional<RecordRequest> recordRequest() const;
    /// The recorder starts writing `filePath`.
    void beginRecording(const std::string& filePath);
    /// The recorder cannot start: the recording ends with `code`.
    void failRecordingStart(int code);
    void reportRecordingProgress(double seconds);
    /// An audio interruption (a call) begins.
    void interruptRecording();

    // Playing
    /// The next voice playback fails to start with `code`.
    void failNextPlay(int code) { client_.media_.nextPlayError_ = code; }

    // Attachments of received messages the client asked for
    const std::vector<MessagePtr>& pendingAttachmentFetches() const { return client_.chat_.fetching_; }
    void reportFetchProgress(const std::string& messageId, float progress) { client_.chat_.reportFetchProgress(messageId, progress); }
    void completeAttachmentFetch(const std::string& messageId) { client_.chat_.finishFetch(messageId, std::nullopt); }
    void failAttachmentFetch(const std::string& messageId, int code)
    {
        client_.chat_.finishFetch(messageId, Error{code, "fetch failed"});
    }

    // Calls
    /// `caller` calls this account; the new call's id.
    uint64_t ringIn(const std::string& caller, NetCallMediaType type, const std::string& extendMessage = {});
    /// The callee of the outgoing call `callID` accepts or refuses it.
    void answerCall(uint64_t callID, bool accepted);
    /// Another device of this account accepted or refused the incoming call `callID`.
    void answerElsewhere(uint64_t callID, bool accepted);
    /// The peer of `callID` (or `from`, when given) sends a control code.
    void sendCallControl(uint64_t callID, int code, std::optional<std::string> from = std::nullopt);
    void reportCallStatus(uint64_t callID, NetCallStatus status);
    /// The peer hangs `callID` up.
    void hangUpCall(uint64_t callID);
    void setCallNetLevel(uint64_t callID, int level);
    /// The device's camera preview becomes ready.
    void readyLocalPreview();
    void feedCallFrame(NetCallFrame yuv, unsigned width, unsigned height);
    /// The running recording ends: stopped, or failed with `errorCode` (25: the storage is full)
    /// and then stopped with what it had recorded.
    void endCallRecording(std::optional<int> errorCode = std::nullopt);
    /// How the device's next start, or next answer, completes.
    void scriptCallStart(NetCallManager::Reply reply) { client_.netCall_.nextStart_ = std::move(reply); }
    void scriptCallResponse(NetCallManager::Reply reply) { client_.netCall_.nextResponse_ = std::move(reply); }
    /// The newest call that runs or rings, if any.
    std::optional<uint64_t> currentCallID() const;
    /// The peer of the running call `callID` ("" when unknown).
    std::string callPeer(uint64_t callID) const;
    const std::vector<std::string>& callLog() const { return client_.netCall_.calls(); }

    // Downloads
    std::vector<std::pair<std::string, std::filesystem::path>> pendingDownloads() const;
    /// Delivers `bytes` for the oldest pending download of `url`.
    void completeDownload(const std::string& url, const std::string& bytes);
    void failDownload(const std::string& url, int code);

private:
    MessagePtr incoming(const Session& session, const std::string& from, const nlohmann::json& remoteExt);
    std::optional<ResourceManager::Download> takeDownload(const std::string& url);

    ChatClient& client_;
    std::map<std::string, User> directory_;
};

} // namespace svc::im
