/*
 * Serves a whole list of requested times from one block on a global queue, asking the media engine
 * for each frame in turn.
 */
#include "media/AssetImageGenerator.h"

#include "dispatch/GlobalQueue.h"

namespace media {

std::shared_ptr<AssetImageGenerator> AssetImageGenerator::create(const VideoAsset& asset)
{
    return std::shared_ptr<AssetImageGenerator>(new AssetImageGenerator(asset.file()));
}

void AssetImageGenerator::generateImagesAsynchronously(std::vector<MediaTime> times, Handler handler)
{
    auto engine = MediaEngine::sharedPointer();
    // The block owns copies of everything it uses, so a request runs on after the generator is
    // gone or another engine is installed.
    gcd::globalAsync([file = file_, width = maximumWidth, times = std::move(times), handler = std::move(handler), engine] {
        for (const auto& time : times) {
            if (auto frame = engine->frameAt(file, time, width))
                handler(time, frame->image, frame->actualTime, Result::Succeeded, {});
            else
                handler(time, nullptr, {}, Result::Failed, "no frame at " + std::to_string(time.seconds()) + " s");
        }
    });
}

} // namespace media
