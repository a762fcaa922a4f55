#pragma once
// Plays a sound file. There is no sound device here: the player reads the file, learns its length
// (from a WAV header, else from the media engine) and, once started, reports the end after that
// length on the main queue's clock. A file that is missing or whose length cannot be read makes no
// player. Main queue only.
#include "dispatch/MainQueue.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

namespace media {

class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
public:
    /// A player of the file, or nothing when it cannot be read.
    static std::shared_ptr<AudioPlayer> initWithContentsOfFile(const std::filesystem::path& file);
    ~AudioPlayer();

    const std::filesystem::path& file() const { return file_; }
    double duration() const { return duration_; }
    bool isPlaying() const { return ending_ != 0; }
    /// How many times play() started the sound.
    int playCount() const { return playCount_; }

    /// How many more times the sound plays after the first (0: once).
    int numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(int loops) { numberOfLoops_ = std::max(0, loops); }
    /// 0 silent to 1 full.
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = std::clamp(volume, 0.0F, 1.0F); }

    /// Starts from the beginning (again, when playing), for 1 + numberOfLoops rounds.
    bool play();
    /// Stops without reporting the end.
    void stop();
    /// Heard when the sound played to its end.
    std::function<void()> onFinished;

private:
    AudioPlayer(std::filesystem::path file, double duration) : file_(std::move(file)), duration_(duration) {}

    std::filesystem::path file_;
    double duration_ = 0;
    gcd::ScheduledId ending_ = 0;
    int playCount_ = 0;
    int numberOfLoops_ = 0;
    float volume_ = 1;
};

} // namespace media
