#pragma once
// A real MPEG-4 video for tests and walks, made with libavcodec's own encoder.
#include <filesystem>

namespace kvr::test {

/// Writes `seconds` of a grey picture that brightens in cycles of 4.4 s, 160 x 120, 10 frames a
/// second; false when the file could not be written.
bool writeTestVideo(const std::filesystem::path& file, int seconds);

} // namespace kvr::test
