#pragma once
// Reads lines from a file descriptor (the terminal) on a thread of its own and hands each one on,
// then the end of the input. stop() ends the reading at once, even while no line comes. A line
// longer than the limit is handed on cut after limit + 1 bytes (so its reader can tell it was too
// long), and the rest of it is skipped: no input makes the reader hold more than the limit.
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace kvr::shell {

class TerminalReader {
public:
    using Line = std::function<void(std::string line)>;
    using End = std::function<void()>;

    /// Starts reading `descriptor`; `line` and `end` are called on the reading thread.
    TerminalReader(int descriptor, Line line, End end, std::size_t maxLineBytes);
    /// Stops the reading.
    ~TerminalReader();
    TerminalReader(const TerminalReader&) = delete;
    TerminalReader& operator=(const TerminalReader&) = delete;

private:
    void read();
    /// Hands on the complete lines of `pending` and cuts an overlong one.
    void takeLines(std::string& pending, bool& skipping);

    int descriptor_;
    Line line_;
    End end_;
    std::size_t maxLineBytes_;
    int wake_[2] = {-1, -1};
    std::thread thread_;
};

} // namespace kvr::shell
