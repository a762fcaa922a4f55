#pragma once
// File access for everything the client writes under its data root: private modes (files 0600,
// folders 0700) and atomic replacement (temporary file, flush, rename), so a failure part-way
// always leaves the previous good file in place.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ns {

class Files {
public:
    /// Writes `bytes` to `path` through a fresh temporary file beside it, flushed and renamed over
    /// the target. Returns false (and logs one line) when any step fails; the old file is kept.
    static bool writeAtomically(const std::filesystem::path& path, std::string_view bytes);

    /// The whole file, or nothing when it is missing or unreadable.
    static std::optional<std::string> read(const std::filesystem::path& path);

    /// Creates the folder and its missing parents with mode 0700.
    static bool makePrivateFolder(const std::filesystem::path& path);

    /// Removes a file or a folder tree; a missing one is not an error.
    static void remove(const std::filesystem::path& path);

    /// Empties a folder, keeping the folder itself.
    static void removeContents(const std::filesystem::path& folder);
};

} // namespace ns
