/*
 * Loads the codec through the dynamic loader and keeps it for later calls. The mutex covers the
 * whole attempt, so threads that ask at once share one codec.
 */
#include "media/VideoLibrary.h"

#include "foundation/Log.h"

#include <dlfcn.h>

namespace media {

VideoLibrary::VideoLibrary(std::filesystem::path file) : file_(std::move(file)) {}

std::shared_ptr<VideoCodec> VideoLibrary::codec()
{
    std::lock_guard lock(mutex_);
    if (codec_)
        return codec_;
    std::string reason;
    // Never closed: the codec's code lives in the library.
    if (void* library = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        // A library without the factory and a factory that returns null both leave codec_ empty,
        // each with its own reason.
        auto factory = reinterpret_cast<VideoCodecFactory>(dlsym(library, kVideoCodecFactoryName));
        if (factory)
            codec_.reset(factory());
        if (!codec_)
            reason = file_.string() + (factory ? " made no codec" : std::string(" has no ") + kVideoCodecFactoryName);
    } else {
        // dlerror clears its text when read, so it is called once and kept.
        const char* error = dlerror();
        reason = error ? error : "cannot open " + file_.string();
    }
    if (codec_) {
        failure_.clear();
        return codec_;
    }
    // Compared with the last failure, so repeated attempts do not fill the log.
    if (reason != failure_)
        KVR_LOGW("media: videos cannot be read or trimmed: {}", reason);
    failure_ = reason;
    return nullptr;
}

std::string VideoLibrary::failure() const
{
    std::lock_guard lock(mutex_);
    return failure_;
}

} // namespace media
