#pragma once
// Opens the video library on first use and hands out its codec. A library that cannot be opened
// (missing, unloadable, without the factory) gives no codec and one log line for each new reason;
// the next call tries again, so a library that reappears is used. An opened library stays mapped
// for the rest of the run: codecs made by it may still be in use anywhere.
#include "media/VideoCodec.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace media {

class VideoLibrary {
public:
    /// The library the program ships beside it (found through the program's run path).
    static constexpr const char* kDefaultFile = "libkvr_video.so";

    /// `file` is a library name searched as the dynamic loader does, or a path.
    explicit VideoLibrary(std::filesystem::path file = kDefaultFile);

    /// The codec, opening the library when it is not open yet; nothing when it cannot be opened.
    std::shared_ptr<VideoCodec> codec();
    /// Why the last attempt to open the library failed; empty once it is open.
    std::string failure() const;

private:
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::shared_ptr<VideoCodec> codec_;
    std::string failure_;
};

} // namespace media
