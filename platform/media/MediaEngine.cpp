/*
 * Holds the one media engine that the process shares, making the default one on first use.
 */
#include "media/MediaEngine.h"

#include "media/VideoLibraryEngine.h"

#include <mutex>

namespace media {
namespace {

std::mutex& engineMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<MediaEngine>& engine()
{
    static std::shared_ptr<MediaEngine> shared = std::make_shared<VideoLibraryEngine>();
    return shared;
}

} // namespace

std::shared_ptr<MediaEngine> MediaEngine::sharedPointer()
{
    // The lock covers only the pointer, not work done by the engine. The returned copy keeps an
    // engine alive through a later setShared().
    std::lock_guard lock(engineMutex());
    return engine();
}

MediaEngine& MediaEngine::shared() { return *sharedPointer(); }

void MediaEngine::setShared(std::shared_ptr<MediaEngine> replacement)
{
    std::lock_guard lock(engineMutex());
    engine() = replacement ? std::move(replacement) : std::make_shared<VideoLibraryEngine>();
}

} // namespace media
