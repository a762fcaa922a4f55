#pragma once
// File access for everything the client writes under its data root: private modes (files 0600,
// folders 0700) and atomic replacement (temporary file, flush, rename), so a failure part-way
// always leaves the previous good file in place. Stores written often on the main queue (keyed
// archives, user defaults) may leave the flush to a background thread: their new file is in place
// at once, for every reader and beyond the program's end, and reaches the disk moments later.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ns {

class Files {
public:
    /// When a write reaches the disk: before the call returns, or soon after on the flushing thread.
    enum class Flush { Now, Soon };

    /// Writes `bytes` to `path` through a fresh temporary file beside it, flushed and renamed over
    /// the target. Returns false (and logs one line) when any step fails; the old file is kept.
    /// With Flush::Soon the temporary file is renamed before its flush, which the flushing thread
    /// makes (a failure there is logged); the caller does not wait for the disk.
    static bool writeAtomically(const std::filesystem::path& path, std::string_view bytes, Flush flush = Flush::Now);
    /// Waits until every flush left to the flushing thread is made; a program calls it before it ends.
    static void finishFlushes();

    /// The whole file, or nothing when it is missing or unreadable.
    static std::optional<std::string> read(const std::filesystem::path& path);

    /// Creates the folder and its missing parents with mode 0700.
    static bool makePrivateFolder(const std::filesystem::path& path);

    /// Moves a file to `to` inside the same data root (both folders lie on one file system),
    /// replacing what is there. Returns false (and logs one line) when it fails; the file then
    /// stays where it was.
    static bool moveFile(const std::filesystem::path& from, const std::filesystem::path& to);

    /// Removes a file or a folder tree; a missing one is not an error.
    static void remove(const std::filesystem::path& path);

    /// Empties a folder, keeping the folder itself.
    static void removeContents(const std::filesystem::path& folder);
};

} // namespace ns
