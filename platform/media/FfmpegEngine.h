#pragma once
// The media engine over FFmpeg (libavformat, libavcodec, libswscale): probing and frames decode
// the first video stream; an export copies the streams of the range into an MPEG-4 file without
// re-encoding, from the key frame at or before the start.
#include "media/MediaEngine.h"

namespace media {

class FfmpegEngine final : public MediaEngine {
public:
    /// FFmpeg's own messages are silenced: failures come back as results.
    FfmpegEngine();
    std::optional<VideoFacts> probe(const std::filesystem::path& file) override;
    std::optional<Frame> frameAt(const std::filesystem::path& file, MediaTime time, double maxWidth) override;
    std::string exportRange(const std::filesystem::path& file, MediaTimeRange range, const std::filesystem::path& output) override;
};

} // namespace media
