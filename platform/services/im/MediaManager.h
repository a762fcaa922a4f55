#pragma once
// The IM client's media: what its recorder hears, and the player of voice messages. The recorder's
// current peak power is in decibels, 0 the loudest and -160 silence (nothing recording); the other
// side (tests, the shell) sets it. The player plays one file at a time through the platform's file
// player and tells its delegate when playback began (or failed to) and when it completed; stopping
// a playback completes it. Reports arrive on the main queue after the call. Main queue only.
#include "services/im/ChatTypes.h"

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

    /// Ends the voice recording in progress, if any (the recorder is not on this device yet, so there
    /// is none).
    void stopRecord() {}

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

    float peakPower_ = kSilence;
    std::optional<int> nextPlayError_; ///< the other side makes the next play fail
    std::shared_ptr<media::AudioPlayer> player_;
    std::string playingFile_;
    std::weak_ptr<MediaManagerDelegate> playDelegate_;
    AudioOutputDevice outputDevice_ = AudioOutputDevice::Receiver;
    bool proximityMonitor_ = false;
};

} // namespace svc::im
