/*
 * Keeps one microphone permission and the requests that wait for it. The mutex guards the
 * permission and the waiting list, while the question on screen belongs to the main queue, so
 * other threads reach it through blocks sent there. Those blocks look the session up again when
 * they run instead of holding a pointer that a reset could leave dangling.
 */
#include "media/AudioSession.h"

#include "dispatch/GlobalQueue.h"
#include "dispatch/MainQueue.h"
#include "ui/SystemQuestion.h"

#include <memory>

namespace media {
namespace {

std::unique_ptr<AudioSession>& sharedAudioSessionSlot()
{
    static std::unique_ptr<AudioSession> session;
    return session;
}

} // namespace

AudioSession& AudioSession::sharedInstance()
{
    auto& slot = sharedAudioSessionSlot();
    if (!slot)
        slot = std::make_unique<AudioSession>();
    return *slot;
}

void AudioSession::resetSharedInstance() { sharedAudioSessionSlot().reset(); }

RecordPermission AudioSession::recordPermission() const
{
    std::lock_guard guard(mutex_);
    return permission_;
}

void AudioSession::requestRecordPermission(PermissionBlock response)
{
    std::unique_lock guard(mutex_);
    if (permission_ == RecordPermission::Undetermined) {
        waiting_.push_back(std::move(response));
        // Only the first waiting request brings up the question; later ones join the list and
        // share its answer.
        if (waiting_.size() == 1)
            gcd::mainQueue().async([] { sharedInstance().askRecordPermission(); });
        return;
    }
    const bool granted = permission_ == RecordPermission::Granted;
    guard.unlock();
    gcd::globalAsync([response = std::move(response), granted] { response(granted); });
}

void AudioSession::answerRecordPermission(bool granted)
{
    // The requests are taken out under the lock but called after it is released. A response may
    // then call back into the session, which would otherwise lock the same non-recursive mutex
    // twice.
    std::vector<PermissionBlock> answered;
    {
        std::lock_guard guard(mutex_);
        permission_ = granted ? RecordPermission::Granted : RecordPermission::Denied;
        answered.swap(waiting_);
    }
    ui::keepSystemAnswer(ui::PrivacyService::Microphone, granted);
    for (const auto& response : answered)
        response(granted);
    gcd::mainQueue().async([] { sharedInstance().withdrawQuestion(); });
}

void AudioSession::askRecordPermission()
{
    // The answer can arrive between the request and this turn of the main queue, and then nothing
    // is asked.
    if (question_ || recordPermission() != RecordPermission::Undetermined)
        return;
    question_ = ui::askSystemQuestion(ui::PrivacyService::Microphone, [](bool allowed) { sharedInstance().answerRecordPermission(allowed); });
}

void AudioSession::withdrawQuestion()
{
    ui::withdrawSystemQuestion(question_);
    question_.reset();
}

size_t AudioSession::pendingRecordPermissionRequests() const
{
    std::lock_guard guard(mutex_);
    return waiting_.size();
}

} // namespace media
