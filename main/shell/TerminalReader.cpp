/*
 * Runs one thread that waits on the input and on a wake-up pipe together, splits what it reads
 * into lines and passes them to callbacks. The destructor writes a byte to the pipe and joins the
 * thread before closing the pipe, so no callback runs after it.
 */
#include "shell/TerminalReader.h"

#include "foundation/Log.h"

#include <cerrno>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace kvr::shell {

TerminalReader::TerminalReader(int descriptor, Line line, End end, std::size_t maxLineBytes)
    : descriptor_(descriptor), line_(std::move(line)), end_(std::move(end)), maxLineBytes_(maxLineBytes)
{
    // The pipe must exist before the thread starts, as the thread polls it from its first round.
    if (pipe(wake_) != 0)
        throw std::runtime_error("cannot make the reader's wake-up pipe");
    thread_ = std::thread([this] { read(); });
}

TerminalReader::~TerminalReader()
{
    const char stop = 0;
    if (write(wake_[1], &stop, 1) != 1)
        KVR_LOGE("cannot wake the terminal reader");
    thread_.join();
    close(wake_[0]);
    close(wake_[1]);
}

void TerminalReader::read()
{
    std::string pending;
    bool skipping = false;
    char buffer[4096];
    while (true) {
        pollfd watched[2] = {{descriptor_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // Checked before the input, so a stop wins over waiting bytes and returns without calling
        // end_.
        if (watched[1].revents != 0)
            return;
        const auto count = ::read(descriptor_, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        pending.append(buffer, static_cast<size_t>(count));
        takeLines(pending, skipping);
    }
    // Input may end without a newline; the last piece still counts as a line unless it is the tail
    // of a cut one.
    if (!pending.empty() && !skipping)
        line_(pending);
    end_();
}

void TerminalReader::takeLines(std::string& pending, bool& skipping)
{
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        if (!skipping)
            line_(pending.substr(0, end));
        skipping = false;
        pending.erase(0, end + 1);
    }
    if (pending.size() <= maxLineBytes_)
        return;
    if (!skipping)
        line_(pending.substr(0, maxLineBytes_ + 1));
    // With a limit of 4, "abcdef" hands on "abcde"; a following "g\n" is dropped up to its
    // newline, which clears the flag.
    skipping = true;
    pending.clear();
}

} // namespace kvr::shell
