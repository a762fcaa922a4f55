/*
 * Plays the remote end of the IM service against one ChatClient, working directly on the state its
 * managers hold. A call usually looks up or takes out the pending item it concerns, updates the
 * store or the manager's fields, and then tells delegates or posts a completion, so listeners find
 * the new state in place. Messages go through incoming and deliverMessages into the chat manager,
 * user fetches are answered from directory_, and calls are tracked in the call manager's
 * liveCalls_. Several methods return quietly when there is no store, no login or nothing pending.
 */
#include "services/im/ChatServer.h"

#include "services/common/Post.h"
#include "foundation/Files.h"
#include "foundation/Log.h"

#include <algorithm>

namespace svc::im {

// Fills in what text and custom messages share; the caller adds the content before delivery.
MessagePtr ChatServer::incoming(const Session& session, const std::string& from, const nlohmann::json& remoteExt)
{
    auto message = std::make_shared<Message>();
    message->session = session;
    message->from = from;
    // Anything but a JSON object, including the default nullptr argument, becomes a null value, so
    // receivers see either an object or null.
    message->remoteExt = remoteExt.is_object() ? remoteExt : nlohmann::json();
    return message;
}

MessagePtr ChatServer::deliverText(const Session& session, const std::string& from, const std::string& text,
                                   const nlohmann::json& remoteExt)
{
    auto message = incoming(session, from, remoteExt);
    message->text = text;
    deliverMessages({message});
    return message;
}

MessagePtr ChatServer::deliverCustom(const Session& session, const std::string& from, const std::string& content,
                                     const nlohmann::json& remoteExt)
{
    auto message = incoming(session, from, remoteExt);
    // The type has to match the object set next: the store keeps it in a column of its own and
    // passes it to objects::fromJson when the row is read back.
    message->messageType = MessageType::Custom;
    message->messageObject = objects::decodeCustom(content, client_.context_.decoder.get());
    deliverMessages({message});
    return message;
}

void ChatServer::deliverSystemNotification(const CustomSystemNotification& notification)
{
    // A notification sent while logged out is dropped, not kept for the next login.
    if (!client_.context_.loggedIn)
        return;
    postToEach(client_.systemNotifications_.delegates_,
               [notification](SystemNotificationManagerDelegate& delegate) {
                   delegate.onReceiveCustomSystemNotification(notification);
               });
}

std::vector<std::vector<std::string>> ChatServer::pendingUserFetches() const
{
    std::vector<std::vector<std::string>> pending;
    for (const auto& fetch : client_.users_.fetches_)
        pending.push_back(fetch.userIds);
    return pending;
}

// Takes the oldest fetch and completes it once. With an error code nothing is looked up or saved,
// and the completion gets an empty list together with the error.
void ChatServer::answerUserFetch(std::optional<int> errorCode)
{
    auto& fetches = client_.users_.fetches_;
    if (fetches.empty())
        return;
    // The fetch leaves the queue before its completion is posted, so pendingUserFetches no longer
    // lists it and the next call answers the one behind it.
    auto fetch = std::move(fetches.front());
    fetches.pop_front();
    std::vector<User> found;
    auto& store = client_.context_.store;
    if (!errorCode && store) {
        for (const auto& userId : fetch.userIds) {
            // Ids that were never published are left out without an error: a fetch for a, b and c
            // with only a and c known completes with two users.
            if (const auto known = directory_.find(userId); known != directory_.end()) {
                store->saveUser(known->second);
                found.push_back(known->second);
            }
        }
    }
    std::optional<Error> error;
    if (errorCode)
        error = Error{*errorCode, "fetch failed"};
    postCompletion(std::move(fetch.completion), std::move(found), std::move(error));
}

// The store decides what is new. A second receipt for the same message marks nothing, so it
// returns an empty list and the chat manager hears nothing.
std::vector<std::string> ChatServer::sendReceipt(const Session& session, const std::string& messageId)
{
    auto& store = client_.context_.store;
    if (!store)
        return {};
    auto marked = store->markRemoteRead(session, messageId);
    if (!marked.empty())
        client_.chat_.receiveReceipt({session, marked});
    return marked;
}

// Returns a copy of the request, so it stays valid after the recording ends.
std::optional<RecordRequest> ChatServer::recordRequest() const
{
    const auto& recording = client_.media_.recording_;
    return recording ? std::optional(recording->request) : std::nullopt;
}

void ChatServer::beginRecording(const std::string& filePath)
{
    auto& media = client_.media_;
    // An empty filePath means the recording was asked for but has not started. Only that state may
    // start, so a second call cannot replace the path.
    if (!media.recording_ || !media.recording_->filePath.empty())
        return;
    media.recording_->filePath = filePath;
    media.tellRecordDelegate([filePath](MediaManagerDelegate& delegate) { delegate.recordAudio(filePath, std::nullopt); });
}

// Applies only between the request and the start; once beginRecording has set a path, the call
// does nothing.
void ChatServer::failRecordingStart(int code)
{
    auto& media = client_.media_;
    if (!media.recording_ || !media.recording_->filePath.empty())
        return;
    // The delegate gets an empty path with the error, and is told while the recording is still in
    // place.
    media.tellRecordDelegate([code](MediaManagerDelegate& delegate) { delegate.recordAudio({}, Error{code, "the recorder cannot start"}); });
    media.endRecording();
}

void ChatServer::reportRecordingProgress(double seconds)
{
    client_.media_.tellRecordDelegate([seconds](MediaManagerDelegate& delegate) { delegate.recordAudioProgress(seconds); });
}

void ChatServer::interruptRecording()
{
    client_.media_.tellRecordDelegate([](MediaManagerDelegate& delegate) { delegate.recordAudioInterruptionBegin(); });
}

// Replaces the stored record of a team with the same id, members included. No delegate is told
// from here.
void ChatServer::joinTeam(const Team& team)
{
    if (auto& store = client_.context_.store)
        store->saveTeam(team);
}

void ChatServer::removeTeam(const std::string& teamId)
{
    auto& store = client_.context_.store;
    // The record is read before the row is deleted because the delegates are handed the removed
    // team itself, not just its id.
    const auto team = store ? store->team(teamId) : std::nullopt;
    // An unknown team, or a delete that changed no row, ends here without a notice.
    if (!team || !store->removeTeam(teamId))
        return;
    postToEach(client_.teams_.delegates_, [removed = *team](TeamManagerDelegate& delegate) { delegate.onTeamRemoved(removed); });
}

std::vector<std::pair<std::string, std::filesystem::path>> ChatServer::pendingDownloads() const
{
    std::vector<std::pair<std::string, std::filesystem::path>> pending;
    for (const auto& download : client_.resources_.downloads_)
        pending.emplace_back(download.url, download.filePath);
    return pending;
}

// Hands the download over to the caller and drops it from the list, so each one is finished once.
// With two downloads of one address, the first in the list is taken and the other stays pending.
std::optional<ResourceManager::Download> ChatServer::takeDownload(const std::string& url)
{
    auto& downloads = client_.resources_.downloads_;
    const auto found = std::find_if(downloads.begin(), downloads.end(), [&](const auto& d) { return d.url == url; });
    if (found == downloads.end())
        return std::nullopt;
    // The entry is moved out before the erase, which destroys the element and invalidates the
    // iterator.
    auto download = std::move(*found);
    downloads.erase(found);
    return download;
}

void ChatServer::completeDownload(const std::string& url, const std::string& bytes)
{
    auto download = takeDownload(url);
    if (!download)
        return;
    std::optional<Error> error;
    // A failed write does not stop the completion; it travels to the client as the error.
    if (!ns::Files::writeAtomically(download->filePath, bytes))
        error = Error{errors::kInvalidArgument, "cannot write the downloaded file"};
    // The final progress is posted ahead of the completion, so 1.0 is not queued behind the end of
    // the download.
    postCompletion(download->progress, 1.0F);
    postCompletion(std::move(download->completion), std::move(error));
}

void ChatServer::failDownload(const std::string& url, int code)
{
    if (auto download = takeDownload(url))
        postCompletion(std::move(download->completion), std::optional<Error>(Error{code, "download failed"}));
}

} // namespace svc::im

namespace svc::im {

// Ids count up from lastCallID_: after call 4 the next ring is call 5. The call is appended to
// liveCalls_, which is why currentCallID looks at the back.
uint64_t ChatServer::ringIn(const std::string& caller, NetCallMediaType type, const std::string& extendMessage)
{
    auto& calls = client_.netCall_;
    const auto callID = ++calls.lastCallID_;
    calls.liveCalls_.emplace_back(callID, caller);
    calls.tell([callID, caller, type, extendMessage](NetCallManagerDelegate& delegate) {
        delegate.onReceive(callID, caller, type, extendMessage);
    });
    return callID;
}

void ChatServer::answerCall(uint64_t callID, bool accepted)
{
    auto& calls = client_.netCall_;
    // The peer's name is read before forget, since callPeer can only find calls still in
    // liveCalls_. An accepted call stays there.
    const auto callee = callPeer(callID);
    if (!accepted)
        calls.forget(callID);
    calls.tell([callID, callee, accepted](NetCallManagerDelegate& delegate) { delegate.onResponse(callID, callee, accepted); });
}

void ChatServer::answerElsewhere(uint64_t callID, bool accepted)
{
    auto& calls = client_.netCall_;
    calls.forget(callID);
    calls.tell([callID, accepted](NetCallManagerDelegate& delegate) { delegate.onResponsedByOther(callID, accepted); });
}

void ChatServer::sendCallControl(uint64_t callID, int code, std::optional<std::string> from)
{
    // Without `from` the sender is the call's peer, or an empty name when the call is not in
    // liveCalls_.
    const auto user = from.value_or(callPeer(callID));
    client_.netCall_.tell([callID, user, code](NetCallManagerDelegate& delegate) { delegate.onControl(callID, user, code); });
}

void ChatServer::reportCallStatus(uint64_t callID, NetCallStatus status)
{
    auto& calls = client_.netCall_;
    // Disconnect is the one status that ends the call here; the others leave it live.
    if (status == NetCallStatus::Disconnect)
        calls.forget(callID);
    calls.tell([callID, status](NetCallManagerDelegate& delegate) { delegate.onCall(callID, status); });
}

void ChatServer::hangUpCall(uint64_t callID)
{
    auto& calls = client_.netCall_;
    // Looked up first, as in answerCall, because the notice after forget still needs the name.
    const auto user = callPeer(callID);
    calls.forget(callID);
    calls.tell([callID, user](NetCallManagerDelegate& delegate) { delegate.onHangup(callID, user); });
}

void ChatServer::setCallNetLevel(uint64_t callID, int level)
{
    auto& calls = client_.netCall_;
    // One level is kept for the whole manager, not one per call. It is set before the notice, so a
    // delegate that reads it back sees the new value.
    calls.netStatus_ = level;
    calls.tell([callID, level](NetCallManagerDelegate& delegate) { delegate.onNetStatus(callID, level); });
}

void ChatServer::readyLocalPreview()
{
    auto& calls = client_.netCall_;
    calls.tell([preview = calls.localPreviewLayer()](NetCallManagerDelegate& delegate) { delegate.onLocalPreviewReady(preview); });
}

void ChatServer::feedCallFrame(NetCallFrame yuv, unsigned width, unsigned height)
{
    // The closure owns the frame, so the pixels stay available for as long as the closure does.
    client_.netCall_.tell([yuv = std::move(yuv), width, height](NetCallManagerDelegate& delegate) {
        delegate.onRemoteYUVReady(yuv, width, height);
    });
}

// Reports in a fixed order: the error if there is one, then the file is written, then the stop. A
// failed recording therefore produces both notices, and the stop comes after the write.
void ChatServer::endCallRecording(std::optional<int> errorCode)
{
    auto& calls = client_.netCall_;
    if (!calls.recording_)
        return;
    // Taking the value out clears recording_ in the same step, so a second call returns at the
    // check above.
    const auto recording = *std::exchange(calls.recording_, std::nullopt);
    const auto callID = recording.first;
    if (errorCode) {
        const Error error{*errorCode, "the recording failed"};
        calls.tell([error, callID](NetCallManagerDelegate& delegate) { delegate.onLocalRecordError(error, callID); });
    }
    // What was recorded until then is kept in the file.
    NetCallManager::writeRecording(recording.second);
    calls.tell([callID, fileURL = recording.second](NetCallManagerDelegate& delegate) { delegate.onLocalRecordStopped(callID, fileURL); });
}

std::optional<uint64_t> ChatServer::currentCallID() const
{
    const auto& live = client_.netCall_.liveCalls_;
    return live.empty() ? std::nullopt : std::optional<uint64_t>(live.back().first);
}

std::string ChatServer::callPeer(uint64_t callID) const
{
    for (const auto& [id, peer] : client_.netCall_.liveCalls_)
        if (id == callID)
            return peer;
    return {};
}

} // namespace svc::im
