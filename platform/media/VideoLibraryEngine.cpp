/*
 * Passes each media call on to the codec of the video library, asking for the codec anew every
 * time. A library that failed to open earlier is therefore tried again by the next call.
 */
#include "media/VideoLibraryEngine.h"

#include "ui/ImageCodec.h"

namespace media {

VideoLibraryEngine::VideoLibraryEngine(std::filesystem::path library) : library_(std::move(library)) {}

std::optional<VideoFacts> VideoLibraryEngine::probe(const std::filesystem::path& file)
{
    const auto codec = library_.codec();
    return codec ? codec->probe(file) : std::nullopt;
}

std::optional<MediaEngine::Frame> VideoLibraryEngine::frameAt(const std::filesystem::path& file, MediaTime time, double maxWidth)
{
    const auto codec = library_.codec();
    auto decoded = codec ? codec->frameAt(file, time, maxWidth) : std::nullopt;
    if (!decoded)
        return std::nullopt;
    // release() hands the surface over to adopt, so DecodedFrame no longer destroys it.
    auto surface = ui::codec::adopt(decoded->surface.release());
    if (!surface)
        return std::nullopt;
    return Frame{ui::Image::fromSurface(std::move(surface), 1), decoded->actualTime};
}

std::string VideoLibraryEngine::exportRange(const std::filesystem::path& file, MediaTimeRange range, const std::filesystem::path& output)
{
    const auto codec = library_.codec();
    // codec() has just recorded why it gave nothing, so failure() is read after it.
    return codec ? codec->exportRange(file, range, output) : "videos cannot be trimmed here: " + library_.failure();
}

} // namespace media
