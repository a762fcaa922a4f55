#include "foundation/Files.h"

#include "foundation/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace ns {
namespace {

constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kPrivateFolderMode = 0700;

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

bool Files::writeAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    if (path.has_parent_path() && !makePrivateFolder(path.parent_path()))
        return false;
    // mkstemp opens a new name exclusively, so a link planted beside the target is never followed.
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        KVR_LOGE("cannot create a temporary file for {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    const bool written = ::fchmod(fd, kPrivateFileMode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        KVR_LOGE("cannot write {}: {}", path.string(), std::strerror(written ? errno : writeError));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> Files::read(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream content;
    content << stream.rdbuf();
    if (stream.bad())
        return std::nullopt;
    return std::move(content).str();
}

bool Files::makePrivateFolder(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return true;
    if (path.has_parent_path() && path.parent_path() != path && !makePrivateFolder(path.parent_path()))
        return false;
    if (::mkdir(path.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) {
        KVR_LOGE("cannot create folder {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    return true;
}

void Files::remove(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error)
        KVR_LOGE("cannot remove {}: {}", path.string(), error.message());
}

void Files::removeContents(const std::filesystem::path& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        remove(entry.path());
}

} // namespace ns
