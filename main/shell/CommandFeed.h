#pragma once
// Feeds command lines to the shell on the main queue, one at a time and in order, while the run
// loop goes on: lines may come from any thread (the terminal reader) or all at once (a script).
// A wait holds the following lines back until its time has passed on the main queue's clock, or
// until the screen's outline shows its text. Output goes to `out`, each failure as one line to `errors`; a script stops
// at its first failing command.
#include "shell/Shell.h"

#include "dispatch/MainQueue.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

namespace kvr::shell {

class CommandFeed : public std::enable_shared_from_this<CommandFeed> {
public:
    enum class OnFailure { Continue, Stop };
    /// Told once, on the main queue, when the feed ends: 0 after quit or the end of the input,
    /// 1 when a script stopped at a failure.
    using Finished = std::function<void(int status)>;

    /// `source` names the input in failure lines ("walk.txt:3: ..."); empty for the terminal.
    static std::shared_ptr<CommandFeed> make(Shell& shell, std::ostream& out, std::ostream& errors, OnFailure onFailure,
                                             std::string source, Finished finished);

    /// Queues a line. Safe from any thread.
    void addLine(std::string line);
    /// No more lines will come: the feed finishes once the queued ones have run. Safe from any thread.
    void endInput();

private:
    CommandFeed(Shell& shell, std::ostream& out, std::ostream& errors, OnFailure onFailure, std::string source,
                Finished finished);

    /// Runs queued lines until the queue is empty, a wait begins or the feed finishes.
    void pump();
    void schedulePump();
    void report(const Outcome& outcome);
    /// Checks for the awaited text until `deadline`, then goes on with the next line.
    void awaitText(std::string text, double seconds, gcd::Seconds deadline);
    void resume();
    void runQueuedLines();
    void finish(int status);

    Shell& shell_;
    std::ostream& out_;
    std::ostream& errors_;
    OnFailure onFailure_;
    std::string source_;
    Finished finished_;

    std::mutex mutex_;
    std::deque<std::string> lines_;
    bool inputEnded_ = false;

    // Main queue only.
    long lineNumber_ = 0;
    bool waiting_ = false;
    bool pumping_ = false;
    bool done_ = false;
};

} // namespace kvr::shell
