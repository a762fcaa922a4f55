/*
 * Writes, reads, moves and removes files through POSIX calls and the standard library. A write
 * fills a temporary file and renames it over the target; it either flushes before the rename or
 * hands the open descriptor to a single background thread, which then flushes and closes it.
 * finishFlushes() waits for that thread's queue to drain.
 */
#include "foundation/Files.h"

#include "foundation/Log.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ns {
namespace {

constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kPrivateFolderMode = 0700;

bool writeAll(int fd, std::string_view bytes)
{
    // write() may take only part: of 10 bytes with 4 accepted, the loop goes on with the last 6.
    // EINTR means a signal came before anything was written, so the same bytes are tried again.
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

// Flushes and closes the files handed to it, one after the other, on a thread of its own that
// starts with the first file. It is never destroyed, so a store written while the program's
// statics go still finds it.
class Flusher {
public:
    static Flusher& shared()
    {
        static auto* flusher = new Flusher();
        return *flusher;
    }

    void add(int fd, std::string name)
    {
        {
            std::lock_guard lock(mutex_);
            due_.push_back({fd, std::move(name)});
            // Tested under the mutex, so two first callers cannot both start a thread; the new
            // thread waits in run() until this lock is released.
            if (!thread_.joinable())
                thread_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }

    void finish()
    {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: run() takes an entry off before flushing it, and flushing_
        // covers that gap.
        done_.wait(lock, [this] { return due_.empty() && !flushing_; });
    }

private:
    struct Due {
        int fd;
        std::string name;
    };

    Flusher() = default;

    [[noreturn]] void run()
    {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return !due_.empty(); });
            const Due due = std::move(due_.front());
            due_.pop_front();
            flushing_ = true;
            // Unlocked for the slow fsync so that add() can queue more files without waiting for
            // the disk.
            lock.unlock();
            if (::fsync(due.fd) != 0)
                KVR_LOGE("cannot flush {}: {}", due.name, std::strerror(errno));
            ::close(due.fd);
            lock.lock();
            flushing_ = false;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Due> due_;
    bool flushing_ = false;
    std::thread thread_;
};

} // namespace

void Files::finishFlushes() { Flusher::shared().finish(); }

bool Files::writeAtomically(const std::filesystem::path& path, std::string_view bytes, Flush flush)
{
    if (path.has_parent_path() && !makePrivateFolder(path.parent_path()))
        return false;
    // mkstemp opens a new name exclusively, so a link planted beside the target is never followed.
    std::string temporary = path.string() + ".XXXXXX";
    // mkstemp writes the chosen name over the X's in place; the file lies in the target's folder,
    // so the rename stays on one file system.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        KVR_LOGE("cannot create a temporary file for {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    const bool later = flush == Flush::Soon;
    const bool written = ::fchmod(fd, kPrivateFileMode) == 0 && writeAll(fd, bytes) && (later || ::fsync(fd) == 0);
    // Saved before close(), which may overwrite errno.
    const int writeError = errno;
    const bool closed = later || ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        KVR_LOGE("cannot write {}: {}", path.string(), std::strerror(written ? errno : writeError));
        if (later)
            ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    // The flusher now owns the descriptor, which refers to the file itself, so the rename does not
    // disturb the flush.
    if (later)
        Flusher::shared().add(fd, path.string());
    return true;
}

std::optional<std::string> Files::read(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream content;
    content << stream.rdbuf();
    // An empty file yields an empty string, not nothing: inserting no characters sets failbit on
    // content, not badbit on stream.
    if (stream.bad())
        return std::nullopt;
    return std::move(content).str();
}

bool Files::makePrivateFolder(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return true;
    // The recursion ends at an existing folder, at a relative path's first element, or at the
    // root, which is its own parent.
    if (path.has_parent_path() && path.parent_path() != path && !makePrivateFolder(path.parent_path()))
        return false;
    // EEXIST covers another thread or process making the folder after the check above.
    if (::mkdir(path.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) {
        KVR_LOGE("cannot create folder {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    return true;
}

bool Files::moveFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error)
        KVR_LOGE("cannot move {} to {}: {}", from.string(), to.string(), error.message());
    return !error;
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
    // A folder that cannot be opened gives an end iterator, so the loop removes nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        remove(entry.path());
}

} // namespace ns
