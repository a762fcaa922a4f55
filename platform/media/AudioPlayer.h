#pragma once
// Plays a sound file. There is no sound device here: the player reads the file, learns its length
// (from a WAV header, else from the media engine) and, once started, reports the end after that
// length on the main queue's clock. A file that is missing or whose length cannot be read makes no
// player. Main queue only.
#include "dispatch/MainQueue.h"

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

    /// Starts from the beginning (again, when playing).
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
};

} // namespace media
