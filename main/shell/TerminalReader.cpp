#include "shell/TerminalReader.h"

#include "foundation/Log.h"

#include <cerrno>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace kvr::shell {

TerminalReader::TerminalReader(int descriptor, Line line, End end)
    : descriptor_(descriptor), line_(std::move(line)), end_(std::move(end))
{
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
    char buffer[4096];
    while (true) {
        pollfd watched[2] = {{descriptor_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (watched[1].revents != 0)
            return;
        const auto count = ::read(descriptor_, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        pending.append(buffer, static_cast<size_t>(count));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            line_(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    if (!pending.empty())
        line_(pending);
    end_();
}

} // namespace kvr::shell
