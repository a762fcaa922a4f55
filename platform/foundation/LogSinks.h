#pragma once
// Where log lines go (see Log.h for writing them). The terminal shows warnings and errors unless
// KVR_LOG_LEVEL ("trace", "debug", "info", "warn", "error", "off") or setTerminalLevel asks for
// more or less; a program may add a log file, which takes every level. Built in Log.cpp.
#include <spdlog/common.h>

#include <cstddef>
#include <filesystem>

namespace ns {

class LogSinks {
public:
    static constexpr std::size_t kFileBytes = 1024 * 1024;
    static constexpr std::size_t kKeptFiles = 3;

    /// The lowest level shown on the terminal.
    static void setTerminalLevel(spdlog::level::level_enum level);
    static spdlog::level::level_enum terminalLevel();
    /// Adds a log file that takes every level: private (0600), rotated by size (`maxBytes`, with
    /// `keptFiles` older files beside it). Warnings and errors are written through at once, other
    /// lines within a second, all of them by a normal exit. Call it before other threads log. False
    /// (and one error line) when the file cannot be opened.
    static bool addFile(const std::filesystem::path& path, std::size_t maxBytes = kFileBytes,
                        std::size_t keptFiles = kKeptFiles);
};

} // namespace ns
