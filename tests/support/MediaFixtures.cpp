/*
 * Plays a media engine from memory and prepares albums on disk for it. A video's facts are kept
 * twice, by path and by the file's identity, so a lookup that fails on the path can still succeed
 * after the file has moved. The public methods here take `mutex_` once and then use helpers that
 * expect it held. Requests for frames and exports are noted before any failure is decided, so a
 * test can count the failed ones too. The fixture writes real files, and the engine supplies what
 * decoding them would have told.
 */
#include "support/MediaFixtures.h"

#include "foundation/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace kvr::test {

namespace {

/// The file's device, inode and size, which a move inside one file system keeps (the size keeps a
/// new file on a reused inode apart).
std::optional<FakeMediaEngine::FileIdentity> fileIdentity(const std::filesystem::path& file)
{
    struct stat facts {};
    if (::stat(file.c_str(), &facts) != 0)
        return std::nullopt;
    return FakeMediaEngine::FileIdentity{facts.st_dev, facts.st_ino, facts.st_size};
}

} // namespace

void FakeMediaEngine::addVideo(const std::filesystem::path& file, media::MediaTime duration, ui::Size size)
{
    std::lock_guard lock(mutex_);
    addVideoLocked(file, {duration, size});
}

// The caller must hold `mutex_`: it is not recursive, and exportRange() comes here with it already
// locked.
void FakeMediaEngine::addVideoLocked(const std::filesystem::path& file, media::VideoFacts facts)
{
    videos_[file] = facts;
    // A file that does not exist yet has no identity, so it is known by its path alone and is not
    // found again after a move.
    if (const auto identity = fileIdentity(file))
        moved_[*identity] = facts;
}

std::optional<media::VideoFacts> FakeMediaEngine::factsOf(const std::filesystem::path& file) const
{
    // The path's entry counts only while a file is there. Once the video has moved, the old path
    // gives nothing and the new one is found by identity below.
    if (const auto found = videos_.find(file); found != videos_.end() && std::filesystem::exists(file))
        return found->second;
    const auto identity = fileIdentity(file);
    const auto found = identity ? moved_.find(*identity) : moved_.end();
    return found != moved_.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<media::VideoFacts> FakeMediaEngine::probe(const std::filesystem::path& file)
{
    std::lock_guard lock(mutex_);
    return factsOf(file);
}

std::optional<media::MediaEngine::Frame> FakeMediaEngine::frameAt(const std::filesystem::path& file, media::MediaTime time, double maxWidth)
{
    std::lock_guard lock(mutex_);
    // Noted before the checks, so requestedFrames() also lists frames that were refused.
    requested_.emplace_back(time, maxWidth);
    const auto facts = factsOf(file);
    // A time equal to the duration still gives a frame; only a later one is refused.
    if (!facts || time.seconds() > facts->duration.seconds())
        return std::nullopt;
    // Only the raw value is compared, not the timescale: a failure set for 300 hits 300/600 and
    // 300/30 alike.
    if (std::find(failingFrames_.begin(), failingFrames_.end(), time.value) != failingFrames_.end())
        return std::nullopt;
    const ui::Size natural = facts->naturalSize;
    // A `maxWidth` of zero or less means the natural width, and a picture is never enlarged. A 640
    // x 480 video asked for at most 320 gives 320 x 240; asked for at most 1000 it stays 640 x
    // 480.
    const double width = maxWidth > 0 ? std::min(maxWidth, natural.width) : natural.width;
    return Frame{ui::Image::filled(ui::Color::grayColor(), {width, natural.height * width / natural.width}), time};
}

std::string FakeMediaEngine::exportRange(const std::filesystem::path& file, media::MediaTimeRange range, const std::filesystem::path& output)
{
    std::lock_guard lock(mutex_);
    // Recorded before the scripted error is looked at, so exports() includes the failed attempts.
    exports_.push_back({file, range, output});
    if (!exportError_.empty())
        return exportError_;
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // identity is read below.
    std::ofstream(output, std::ios::binary) << "mp4";
    const auto source = factsOf(file);
    // The export can be probed like any added video. It lasts as long as the range, whatever the
    // source's length, and takes 640 x 480 when the source is unknown.
    addVideoLocked(output, {range.duration, source ? source->naturalSize : ui::Size{640, 480}});
    return {};
}

std::vector<FakeMediaEngine::Export> FakeMediaEngine::exports() const
{
    std::lock_guard lock(mutex_);
    return exports_;
}

std::vector<media::MediaTime> FakeMediaEngine::requestedFrames(double maxWidth) const
{
    std::lock_guard lock(mutex_);
    std::vector<media::MediaTime> times;
    for (const auto& [time, width] : requested_) {
        // Compares the limit as it was passed, not the width of the frame returned: a request for
        // at most 1000 is found under 1000 even when the picture was 640 wide.
        if (width == maxWidth)
            times.push_back(time);
    }
    return times;
}

MediaFixture::MediaFixture() : engine_(std::make_shared<FakeMediaEngine>())
{
    media::MediaEngine::setShared(engine_);
    media::PhotoLibrary::setAuthorizationStatus(media::AuthorizationStatus::Authorized);
}

MediaFixture::~MediaFixture()
{
    media::MediaEngine::setShared(nullptr);
    media::PhotoLibrary::setAuthorizationStatus(media::AuthorizationStatus::Authorized);
}

std::filesystem::path MediaFixture::makeAlbum(const std::string& folder, const std::string& name, const std::string& type)
{
    const auto path = media::PhotoLibrary::rootFolder() / folder;
    EXPECT_TRUE(ns::Files::makePrivateFolder(path));
    EXPECT_TRUE(ns::Files::writeAtomically(path / "album.json", nlohmann::json{{"name", name}, {"type", type}}.dump()));
    return path;
}

std::filesystem::path MediaFixture::writePhoto(const std::filesystem::path& album, const std::string& name, ui::Size size, uint64_t bytes)
{
    std::string data = ui::Image::filled(ui::Color::rgb(200, 120, 40), size)->jpegData(0.8);
    // Only grows the data: cutting a JPEG down to a smaller `bytes` would break it, so the default
    // of 0 leaves it whole.
    if (bytes > data.size())
        data.resize(bytes, '\0');
    const auto path = album / name;
    EXPECT_TRUE(ns::Files::writeAtomically(path, data));
    return path;
}

std::filesystem::path MediaFixture::writeVideo(const std::filesystem::path& album, const std::string& name, media::MediaTime duration)
{
    const auto path = album / name;
    // Written before addVideo(), which needs the file on disk to note its identity.
    EXPECT_TRUE(ns::Files::writeAtomically(path, "video"));
    engine_->addVideo(path, duration);
    return path;
}

} // namespace kvr::test
