#pragma once
// Makes still frames of a video asset. One asynchronous request takes a list of times; the
// handler runs once per requested time, in order, on a media queue (off the main queue), with the
// frame and the time it was actually taken from, or with a failure.
#include "media/VideoAsset.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace media {

class AssetImageGenerator : public std::enable_shared_from_this<AssetImageGenerator> {
public:
    enum class Result { Succeeded, Failed, Cancelled };
    using Handler = std::function<void(MediaTime requested, ui::ImagePtr image, MediaTime actual, Result result,
                                       const std::string& error)>;

    static std::shared_ptr<AssetImageGenerator> create(const VideoAsset& asset);

    /// Frames at most this many pixels wide (0: no limit); the height follows the picture.
    double maximumWidth = 0;
    /// Whether frames are turned upright by the video's own rotation (always true here).
    bool appliesPreferredTrackTransform = true;

    void generateImagesAsynchronously(std::vector<MediaTime> times, Handler handler);

private:
    explicit AssetImageGenerator(std::filesystem::path file) : file_(std::move(file)) {}

    std::filesystem::path file_;
};

} // namespace media
