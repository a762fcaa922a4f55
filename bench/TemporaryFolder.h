#pragma once
// A benchmark program's own folder for the files it writes: fresh and private to the user, under the
// machine's temporary directory. A program that cannot make one stops at once.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kvr::bench {

/// A new folder "<name>-XXXXXX" (the X's made unique).
inline std::filesystem::path makeTemporaryFolder(const std::string& name)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

} // namespace kvr::bench
