#pragma once
// A video file as a media asset: its duration and picture size, read once through the media
// engine. An unreadable file has an invalid duration (0 seconds); a playable one has a picture that
// lasts.
#include "media/MediaEngine.h"

#include <filesystem>

namespace media {

class VideoAsset {
public:
    explicit VideoAsset(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }
    MediaTime duration() const { return facts_ ? facts_->duration : MediaTime{}; }
    ui::Size naturalSize() const { return facts_ ? facts_->naturalSize : ui::Size{}; }
    bool isReadable() const { return facts_.has_value(); }
    bool isPlayable() const;

private:
    std::filesystem::path file_;
    std::optional<VideoFacts> facts_;
};

} // namespace media
