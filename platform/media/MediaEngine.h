#pragma once
// What the video classes need of a media library: the facts of a file, one frame as a picture,
// and a copy of a time range into an MPEG-4 file. The shared engine reads real files through the
// video library, opened on first use (media/VideoLibraryEngine.h); tests install a scripted one.
// Every call may run off the main queue.
#include "media/VideoCodec.h"

#include "ui/Image.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace media {

class MediaEngine {
public:
    virtual ~MediaEngine() = default;

    /// The facts of a readable video file, or nothing.
    virtual std::optional<VideoFacts> probe(const std::filesystem::path& file) = 0;
    /// The frame shown at `time`, at most `maxWidth` pixels wide (0: any width), with the time of
    /// the frame actually taken; nothing when there is none.
    struct Frame {
        ui::ImagePtr image;
        MediaTime actualTime;
    };
    virtual std::optional<Frame> frameAt(const std::filesystem::path& file, MediaTime time, double maxWidth) = 0;
    /// Writes `range` of the video to `output` as MPEG-4; an error text on failure (empty on success).
    virtual std::string exportRange(const std::filesystem::path& file, MediaTimeRange range,
                                    const std::filesystem::path& output) = 0;

    /// The engine in use: the video library's unless another was installed.
    static MediaEngine& shared();
    /// Installs `engine` (tests); null brings the video library's back.
    static void setShared(std::shared_ptr<MediaEngine> engine);
    static std::shared_ptr<MediaEngine> sharedPointer();
};

} // namespace media
