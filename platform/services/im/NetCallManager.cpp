/*
 * Acts as the device side of calls without any media engine: requests are logged as text in
 * calls_, and the state they imply is updated at once. Started calls enter liveCalls_ and leave it
 * through forget; a recording is tied to one live call. Completions of start and response follow a
 * reply set beforehand, while recording events go to the delegates through tell.
 */
#include "services/im/NetCallManager.h"

#include "dispatch/MainQueue.h"
#include "foundation/Files.h"
#include "foundation/Log.h"
#include "ui/View.h"

#include <algorithm>
#include <utility>

namespace svc::im {
namespace {

std::string netCallFlag(bool value) { return value ? "1" : "0"; }

} // namespace

void NetCallManager::start(const std::vector<std::string>& callees, NetCallMediaType type, const NetCallOption& option,
                           StartCompletion completion)
{
    std::string names;
    // Joins the callees with commas, so a video call to a and b is logged as "start a,b 2".
    for (const auto& callee : callees)
        names += (names.empty() ? "" : ",") + callee;
    calls_.push_back("start " + names + " " + std::to_string(static_cast<int>(type)));
    lastStartOption_ = option;
    // Taking the reply also resets it, so a scripted error or delay applies to one start only and
    // the next one succeeds without delay.
    const auto reply = std::exchange(nextStart_, Reply{});
    uint64_t callID = 0;
    // The call is live from here on, before its completion runs, so it can be hung up during the
    // delay. Only the first callee is kept as the peer. The id is incremented before use, which
    // makes the first one 7001.
    if (!reply.error && !callees.empty()) {
        callID = ++lastCallID_;
        liveCalls_.emplace_back(callID, callees.front());
    }
    // A scripted error wins over the missing callee; in both cases the id stays 0.
    const auto error = callees.empty() && !reply.error ? std::optional<Error>(Error{errors::kInvalidArgument, "no callee"}) : reply.error;
    // The lambda holds copies and no pointer to the manager, so it does not depend on the manager
    // still existing when the delay ends.
    gcd::after(reply.delay, [completion = std::move(completion), error, callID] {
        if (completion)
            completion(error, callID);
    });
}

void NetCallManager::response(uint64_t callID, bool accept, const NetCallOption& /*option*/, ResponseCompletion completion)
{
    calls_.push_back("response " + std::to_string(callID) + " " + netCallFlag(accept));
    const auto reply = std::exchange(nextResponse_, Reply{});
    // Only an accepted answer without an error leaves the call live.
    if (!accept || reply.error)
        forget(callID);
    gcd::after(reply.delay, [completion = std::move(completion), error = reply.error] {
        if (completion)
            completion(error);
    });
}

void NetCallManager::control(uint64_t callID, int control)
{
    calls_.push_back("control " + std::to_string(callID) + " " + std::to_string(control));
}

void NetCallManager::hangup(uint64_t callID)
{
    calls_.push_back("hangup " + std::to_string(callID));
    forget(callID);
}

// Drops the call and any recording of it, without writing a file or telling the delegates. An
// unknown id changes nothing.
void NetCallManager::forget(uint64_t callID)
{
    std::erase_if(liveCalls_, [callID](const auto& call) { return call.first == callID; });
    if (recording_ && recording_->first == callID)
        recording_.reset();
}

bool NetCallManager::setMute(bool mute)
{
    calls_.push_back("mute " + netCallFlag(mute));
    mute_ = mute;
    return true;
}

bool NetCallManager::setSpeaker(bool useSpeaker)
{
    calls_.push_back("speaker " + netCallFlag(useSpeaker));
    speaker_ = useSpeaker;
    return true;
}

// Only logs the request; unlike the switches around it, it keeps no state.
bool NetCallManager::switchType(NetCallMediaType type)
{
    calls_.push_back("type " + std::to_string(static_cast<int>(type)));
    return true;
}

bool NetCallManager::switchCamera(int camera)
{
    calls_.push_back("camera " + std::to_string(camera));
    camera_ = camera;
    return true;
}

bool NetCallManager::setCameraDisable(bool disable)
{
    calls_.push_back("camera-off " + netCallFlag(disable));
    cameraDisabled_ = disable;
    return true;
}

void NetCallManager::writeRecording(const std::string& fileURL)
{
    // No media engine records here: the file holds a note of what it stands for.
    const std::filesystem::path file(fileURL);
    if (!ns::Files::makePrivateFolder(file.parent_path()) || !ns::Files::writeAtomically(file, "recorded call\n"))
        KVR_LOGW("the call recording could not be written");
}

const std::shared_ptr<ui::View>& NetCallManager::localPreviewLayer()
{
    if (!preview_) {
        preview_ = std::make_shared<ui::View>();
        preview_->setBackgroundColor(ui::Color::rgb(72, 96, 120));
    }
    return preview_;
}

bool NetCallManager::startLocalRecording(const std::string& fileURL, unsigned /*videoBitrate*/)
{
    calls_.push_back("record " + fileURL);
    // The request is logged before this check, so a refused one appears in calls() too.
    if (liveCalls_.empty() || recording_)
        return false;
    // With several live calls, the one added last is recorded.
    const auto callID = liveCalls_.back().first;
    recording_.emplace(callID, fileURL);
    tell([callID, fileURL](NetCallManagerDelegate& delegate) { delegate.onLocalRecordStarted(callID, fileURL); });
    return true;
}

bool NetCallManager::stopLocalRecording()
{
    calls_.push_back("record-stop");
    if (!recording_)
        return false;
    // The recording is cleared first and its file written before the event is queued, so delegates
    // hear of the stop after the write was tried.
    const auto recording = *std::exchange(recording_, std::nullopt);
    writeRecording(recording.second);
    tell([callID = recording.first, fileURL = recording.second](NetCallManagerDelegate& delegate) {
        delegate.onLocalRecordStopped(callID, fileURL);
    });
    return true;
}

} // namespace svc::im
