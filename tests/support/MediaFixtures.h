#pragma once
// Photo-library folders and a scripted media engine for tests. MediaFixture installs the engine,
// grants library access, and puts both back when it goes.
#include "media/MediaEngine.h"
#include "media/PhotoLibrary.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <tuple>
#include <vector>

namespace kvr::test {

/// Answers for the videos it was told about, and for the ones it exported: their facts (also after
/// a move of the file), a frame (a grey picture of the asked width) at any time inside the video,
/// and exports that write a small file and are recorded.
class FakeMediaEngine final : public media::MediaEngine {
public:
    struct Export {
        std::filesystem::path file;
        media::MediaTimeRange range;
        std::filesystem::path output;
    };

    using FileIdentity = std::tuple<dev_t, ino_t, off_t>;

    void addVideo(const std::filesystem::path& file, media::MediaTime duration, ui::Size size = {640, 480});
    /// The next exports fail with this text (empty: succeed).
    void failExports(std::string error) { exportError_ = std::move(error); }
    /// Frames at these times (in the video's timescale) fail.
    void failFrameAt(int64_t value) { failingFrames_.push_back(value); }

    std::optional<media::VideoFacts> probe(const std::filesystem::path& file) override;
    std::optional<Frame> frameAt(const std::filesystem::path& file, media::MediaTime time, double maxWidth) override;
    std::string exportRange(const std::filesystem::path& file, media::MediaTimeRange range, const std::filesystem::path& output) override;

    std::vector<Export> exports() const;
    /// The times of the frames asked for at most `maxWidth` pixels wide.
    std::vector<media::MediaTime> requestedFrames(double maxWidth) const;

private:
    void addVideoLocked(const std::filesystem::path& file, media::VideoFacts facts);
    std::optional<media::VideoFacts> factsOf(const std::filesystem::path& file) const;

    mutable std::mutex mutex_;
    std::map<std::filesystem::path, media::VideoFacts> videos_;
    std::map<FileIdentity, media::VideoFacts> moved_;
    std::string exportError_;
    std::vector<int64_t> failingFrames_;
    std::vector<Export> exports_;
    std::vector<std::pair<media::MediaTime, double>> requested_;
};

class MediaFixture {
public:
    MediaFixture();
    ~MediaFixture();
    MediaFixture(const MediaFixture&) = delete;
    MediaFixture& operator=(const MediaFixture&) = delete;

    FakeMediaEngine& engine() { return *engine_; }
    /// Makes an album folder with its description; returns the folder.
    static std::filesystem::path makeAlbum(const std::string& folder, const std::string& name, const std::string& type);
    /// A JPEG of `size` pixels in one colour, padded with trailing bytes to `bytes` when larger.
    static std::filesystem::path writePhoto(const std::filesystem::path& album, const std::string& name, ui::Size size,
                                            uint64_t bytes = 0);
    /// A video file (its facts come from the fake engine).
    std::filesystem::path writeVideo(const std::filesystem::path& album, const std::string& name, media::MediaTime duration);

private:
    std::shared_ptr<FakeMediaEngine> engine_;
};

} // namespace kvr::test
