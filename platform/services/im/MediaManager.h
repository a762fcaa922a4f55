#pragma once
// The IM client's media: its recorder of voice messages, and the player of voice messages. A
// recording asked for lasts until it is stopped (it completes with its file), cancelled or fails;
// the other side (tests, the shell) starts the file, reports progress, interruptions and failures,
// and sets the peak power the recorder hears, in decibels, 0 the loudest and -160 silence. The player plays one file at a time through the platform's file
// player and tells its delegate when playback began (or failed to) and when it completed; stopping
// a playback completes it. Reports arrive on the main queue after the call. Main queue only.
#include "services/im/ChatTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace media {
class AudioPlayer;
}

namespace svc::im {

class MediaManagerDelegate {
public:
    virtual ~MediaManagerDelegate() = default;
    virtual void playAudioBegan(const std::string& /*filePath*/, const std::optional<Error>& /*error*/) {}
    virtual void playAudioCompleted(const std::string& /*filePath*/, const std::optional<Error>& /*error*/) {}
    /// The recorder started writing `filePath`, or could not start (an error and no path).
    virtual void recordAudio(const std::string& /*filePath*/, const std::optional<Error>& /*error*/) {}
    virtual void recordAudioCompleted(const std::string& /*filePath*/, const std::optional<Error>& /*error*/) {}
    virtual void recordAudioDidCancelled() {}
    /// Seconds recorded so far.
    virtual void recordAudioProgress(double /*currentTime*/) {}
    virtual void recordAudioInterruptionBegin() {}
};

/// What a recording was asked for: the format (0 AAC, 1 AMR) and the longest duration in seconds.
struct RecordRequest {
    int audioType = 0;
    double maxDuration = 0;
};

enum class AudioOutputDevice { Receiver = 0, Speaker = 1 };

class MediaManager {
public:
    static constexpr float kSilence = -160;
    static constexpr int kPlayFailed = 1001;

    MediaManager();
    ~MediaManager();
    MediaManager(const MediaManager&) = delete;
    MediaManager& operator=(const MediaManager&) = delete;

    float recordPeakPower() const { return peakPower_; }
    static constexpr int kRecordFailed = 1002;

    bool isRecording() const { return recording_.has_value(); }
    /// Asks for a recording; what becomes of it goes to `delegate`. A recording still running is
    /// cancelled first.
    void record(int audioType, double maxDuration, std::weak_ptr<MediaManagerDelegate> delegate);
    /// Ends the recording: it completes with its file (an error when it never started).
    void stopRecord();
    void cancelRecord();

    bool isPlaying() const;
    void stopPlay();
    void play(const std::string& filePath, std::weak_ptr<MediaManagerDelegate> delegate);
    /// The file last started, while it plays.
    std::optional<std::string> playingFile() const;

    AudioOutputDevice audioOutputDevice() const { return outputDevice_; }
    void switchAudioOutputDevice(AudioOutputDevice device) { outputDevice_ = device; }
    bool needProximityMonitor() const { return proximityMonitor_; }
    void setNeedProximityMonitor(bool needed) { proximityMonitor_ = needed; }

private:
    friend class ChatServer;
    void complete(const std::optional<Error>& error);
    /// Hands `report` to the recording's delegate on the main queue.
    void tellRecordDelegate(std::function<void(MediaManagerDelegate&)> report) const;
    void endRecording();

    struct Recording {
        RecordRequest request;
        std::weak_ptr<MediaManagerDelegate> delegate;
        std::string filePath; ///< empty until the recorder started
    };

    float peakPower_ = kSilence;
    std::optional<int> nextPlayError_; ///< the other side makes the next play fail
    std::optional<Recording> recording_;
    std::shared_ptr<media::AudioPlayer> player_;
    std::string playingFile_;
    std::weak_ptr<MediaManagerDelegate> playDelegate_;
    AudioOutputDevice outputDevice_ = AudioOutputDevice::Receiver;
    bool proximityMonitor_ = false;
};

} // namespace svc::im
