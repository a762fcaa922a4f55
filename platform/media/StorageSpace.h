#pragma once
// The free space of the file system that holds a folder, as its attributes report it. Tests and
// the shell may stand in for the device's storage with a fixed answer (nothing: the attributes
// cannot be read).
#include <cstdint>
#include <filesystem>
#include <optional>

namespace media {

class StorageSpace {
public:
    /// Free bytes of the file system holding `folder`; nothing when its attributes cannot be read.
    static std::optional<std::uintmax_t> freeSize(const std::filesystem::path& folder);
    /// Answers every later question with `freeSize` (tests, the shell).
    static void setFixedFreeSize(std::optional<std::uintmax_t> freeSize);
    /// Asks the file system again.
    static void reset();
};

} // namespace media
