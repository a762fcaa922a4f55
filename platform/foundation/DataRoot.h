#pragma once
// Where the client keeps its files: the data root (KESTROVA_HOME, default ~/.local/share/kestrova)
// with its Documents, temporary and private folders. Every folder is private to the user (0700).
#include <filesystem>

namespace ns {

class DataRoot {
public:
    /// The root in use; read from KESTROVA_HOME (or the default) on first use.
    static const std::filesystem::path& home();
    /// Points the client at another root (tests give every case a fresh one).
    static void setHome(const std::filesystem::path& root);

    static std::filesystem::path documents();
    static std::filesystem::path temporary();
    static std::filesystem::path privateFolder();

    /// Whether `path`, once resolved, lies inside the data root.
    static bool contains(const std::filesystem::path& path);
};

} // namespace ns
