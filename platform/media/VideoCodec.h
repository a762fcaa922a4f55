#pragma once
// What the video library offers the media engine: the facts of a file, one decoded frame, and a
// copy of a time range into an MPEG-4 file. The video library (libkvr_video.so) is the one part of
// the program that links FFmpeg; the engine opens it on first use (media/VideoLibrary.h), so a
// launch maps none of the codecs. Only standard types, cairo surfaces and header-only value types
// cross between the two, which are always built together. Every call may run off the main queue.
#include "media/MediaTime.h"
#include "ui/Geometry.h"

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace media {

struct VideoFacts {
    MediaTime duration;
    ui::Size naturalSize;

    /// A picture that lasts: some duration and a size (a file the library reads can have neither).
    bool isPlayable() const { return duration.seconds() > 0 && naturalSize.width > 0 && naturalSize.height > 0; }
};

struct SurfaceDestroyer {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using OwnedSurface = std::unique_ptr<cairo_surface_t, SurfaceDestroyer>;

/// A frame as an RGB image surface, and the time of the frame actually taken.
struct DecodedFrame {
    OwnedSurface surface;
    MediaTime actualTime;
};

class VideoCodec {
public:
    virtual ~VideoCodec() = default;

    /// The facts of a readable video file, or nothing.
    virtual std::optional<VideoFacts> probe(const std::filesystem::path& file) = 0;
    /// The frame shown at `time`, at most `maxWidth` pixels wide (0: any width); nothing when there
    /// is none.
    virtual std::optional<DecodedFrame> frameAt(const std::filesystem::path& file, MediaTime time, double maxWidth) = 0;
    /// Writes `range` of the video to `output` as MPEG-4; an error text on failure (empty on success).
    virtual std::string exportRange(const std::filesystem::path& file, MediaTimeRange range,
                                    const std::filesystem::path& output) = 0;
};

/// The one function the video library exports, by this name: a new codec that the caller owns.
inline constexpr const char* kVideoCodecFactoryName = "kvr_video_codec_create";
using VideoCodecFactory = VideoCodec* (*)();

} // namespace media
