/*
 * Works out how long a sound lasts and turns playing into one delayed call. The factory tries the
 * WAV header first and asks the media engine only when that gives no length. The id of the
 * scheduled call doubles as the playing state: play() sets it, and stop() or the end of the sound
 * puts it back to 0.
 */
#include "media/AudioPlayer.h"

#include "media/MediaEngine.h"

#include "foundation/Log.h"

#include <cstdint>
#include <fstream>
#include <optional>

namespace media {
namespace {

// The unsigned cast keeps bytes from 0x80 up from spreading their sign into the higher bits. Bytes
// 10 B1 02 00 give 0x0002B110, which is 176400.
uint32_t littleEndian32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// The length of a WAV file from its "fmt " byte rate and its "data" size; nothing when the file is
// no WAV file or is cut short.
std::optional<double> wavDuration(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string header(12, '\0');
    if (!in.read(header.data(), 12) || header.compare(0, 4, "RIFF") != 0 || header.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    uint32_t byteRate = 0;
    std::string chunk(8, '\0');
    while (in.read(chunk.data(), 8)) {
        const uint32_t size = littleEndian32(chunk, 4);
        // 352800 data bytes at 176400 bytes a second give 2 seconds. Without an earlier "fmt "
        // chunk the rate is still 0 and there is no length.
        if (chunk.compare(0, 4, "data") == 0)
            return byteRate > 0 ? std::optional<double>(static_cast<double>(size) / byteRate) : std::nullopt;
        // The cap keeps a huge size field from causing a huge allocation.
        std::string body(std::min<uint32_t>(size, 64), '\0');
        if (chunk.compare(0, 4, "fmt ") == 0 && size >= 16 && in.read(body.data(), 16)) {
            byteRate = littleEndian32(body, 8);
            // Chunks are padded to an even length. A "fmt " chunk of 18 bytes has 2 left to skip
            // after the 16 read here.
            in.seekg(size - 16 + (size % 2), std::ios::cur);
        } else {
            in.seekg(size + (size % 2), std::ios::cur);
        }
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<AudioPlayer> AudioPlayer::initWithContentsOfFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error))
        return nullptr;
    std::optional<double> duration = wavDuration(file);
    if (!duration) {
        if (const auto facts = MediaEngine::shared().probe(file))
            duration = facts->duration.seconds();
    }
    // The negated test also refuses NaN, which a plain "less than 0" would let through.
    if (!duration || !(*duration >= 0)) {
        KVR_LOGW("not a sound file: {}", file.filename().string());
        return nullptr;
    }
    return std::shared_ptr<AudioPlayer>(new AudioPlayer(file, *duration));
}

AudioPlayer::~AudioPlayer() { stop(); }

bool AudioPlayer::play()
{
    stop();
    ++playCount_;
    std::weak_ptr<AudioPlayer> weakSelf = weak_from_this();
    // A sound of 1.5 seconds with 2 loops ends after 4.5 seconds. The weak pointer keeps the
    // pending call from holding the player alive.
    ending_ = gcd::after(duration_ * (1.0 + numberOfLoops_), [weakSelf] {
        const auto self = weakSelf.lock();
        if (!self)
            return;
        // Cleared before the callback, so that onFinished sees a stopped player and may call
        // play() again.
        self->ending_ = 0;
        if (self->onFinished)
            self->onFinished();
    });
    return true;
}

void AudioPlayer::stop()
{
    if (ending_ == 0)
        return;
    gcd::MainQueue::shared().cancel(ending_);
    ending_ = 0;
}

} // namespace media
