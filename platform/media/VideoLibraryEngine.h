#pragma once
// The media engine of a run: the video library's codec, opened on first use. While the library
// cannot be opened, probes and frames give nothing and exports fail with the reason.
#include "media/MediaEngine.h"
#include "media/VideoLibrary.h"

namespace media {

class VideoLibraryEngine final : public MediaEngine {
public:
    explicit VideoLibraryEngine(std::filesystem::path library = VideoLibrary::kDefaultFile);

    std::optional<VideoFacts> probe(const std::filesystem::path& file) override;
    std::optional<Frame> frameAt(const std::filesystem::path& file, MediaTime time, double maxWidth) override;
    std::string exportRange(const std::filesystem::path& file, MediaTimeRange range, const std::filesystem::path& output) override;

private:
    VideoLibrary library_;
};

} // namespace media
