/*
 * Plays one audio file at a time and keeps one recording, reporting to the delegate given with
 * each request. Delegates are held weakly and looked up when the queued report runs, so one that
 * is gone by then is skipped. A playback, stopped or finished by itself, ends in complete, and a
 * recording ends in endRecording; starting a new one first ends the running one of its kind.
 */
#include "services/im/MediaManager.h"

#include "media/AudioPlayer.h"

#include "dispatch/MainQueue.h"

namespace svc::im {
namespace {

void tellPlayDelegate(const std::weak_ptr<MediaManagerDelegate>& delegate, std::string file, std::optional<Error> error,
                      bool began)
{
    gcd::async([delegate, file = std::move(file), error = std::move(error), began] {
        const auto listener = delegate.lock();
        if (!listener)
            return;
        if (began)
            listener->playAudioBegan(file, error);
        else
            listener->playAudioCompleted(file, error);
    });
}

} // namespace

MediaManager::MediaManager() = default;
MediaManager::~MediaManager() = default;

bool MediaManager::isPlaying() const { return player_ && player_->isPlaying(); }

std::optional<std::string> MediaManager::playingFile() const
{
    return isPlaying() ? std::optional<std::string>(playingFile_) : std::nullopt;
}

void MediaManager::stopPlay()
{
    if (!isPlaying())
        return;
    player_->stop();
    complete(std::nullopt);
}

void MediaManager::complete(const std::optional<Error>& error)
{
    // Reported first, because the delegate and file are copied from the members that the next
    // lines and the next play overwrite.
    tellPlayDelegate(playDelegate_, playingFile_, error, false);
    player_.reset();
    playDelegate_.reset();
}

void MediaManager::play(const std::string& filePath, std::weak_ptr<MediaManagerDelegate> delegate)
{
    // The running playback completes first, so its completion is queued ahead of the new file's
    // start.
    stopPlay();
    auto player = nextPlayError_ ? nullptr : media::AudioPlayer::initWithContentsOfFile(filePath);
    if (!player) {
        // A preset error is used once and skips opening the file; without one, a file that gives
        // no player yields kPlayFailed, 1001.
        const int code = nextPlayError_.value_or(kPlayFailed);
        nextPlayError_.reset();
        // The failure arrives as playAudioBegan with an error, and no playAudioCompleted follows
        // it.
        tellPlayDelegate(delegate, filePath, Error{code, "the audio cannot be played"}, true);
        return;
    }
    player_ = std::move(player);
    playingFile_ = filePath;
    playDelegate_ = delegate;
    // Set before play, so that the end of even a very short file is caught.
    player_->onFinished = [this] { complete(std::nullopt); };
    player_->play();
    tellPlayDelegate(delegate, filePath, std::nullopt, true);
}

void MediaManager::tellRecordDelegate(std::function<void(MediaManagerDelegate&)> report) const
{
    if (!recording_)
        return;
    // The delegate is copied into the block, so the caller may clear recording_ right after this
    // call.
    gcd::async([delegate = recording_->delegate, report = std::move(report)] {
        if (const auto listener = delegate.lock())
            report(*listener);
    });
}

void MediaManager::record(int audioType, double maxDuration, std::weak_ptr<MediaManagerDelegate> delegate)
{
    cancelRecord();
    // The path starts empty, which stopRecord takes to mean that the recorder never started.
    recording_ = Recording{{audioType, maxDuration}, std::move(delegate), {}};
}

void MediaManager::stopRecord()
{
    if (!recording_)
        return;
    const std::string file = recording_->filePath;
    std::optional<Error> error;
    if (file.empty())
        error = Error{kRecordFailed, "nothing was recorded"};
    // Must come before endRecording: once recording_ is empty, tellRecordDelegate returns without
    // reporting.
    tellRecordDelegate([file, error](MediaManagerDelegate& delegate) { delegate.recordAudioCompleted(file, error); });
    endRecording();
}

void MediaManager::cancelRecord()
{
    if (!recording_)
        return;
    tellRecordDelegate([](MediaManagerDelegate& delegate) { delegate.recordAudioDidCancelled(); });
    endRecording();
}

void MediaManager::endRecording()
{
    recording_.reset();
    // Back to -160, so recordPeakPower does not keep the last level heard.
    peakPower_ = kSilence;
}

} // namespace svc::im
