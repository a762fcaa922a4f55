#pragma once
// Feeds command lines to the shell on the main queue, one at a time and in order, while the run
// loop goes on: lines may come from any thread (the terminal reader) or all at once (a script).
// A wait holds the following lines back until its time has passed on the main queue's clock, or
// until the screen's outline shows its text, or until the pictures on their way have arrived.
// Every command but a snapshot and a wait first lets the screen's moves end (a push's slide, an
// alert's fade), as a person waits for the screen to stop moving before reading or touching it;
// a snapshot shows the screen as it is that moment. An interruption (Ctrl-C) ends a wait as a failure and,
// outside a wait, the feed; the end of the input while a wait for a text runs ends that wait as a
// failure too. Output goes to `out`, each failure as one line to `errors` (to `out` when `errors`
// cannot take it, so that no failure goes unsaid); a script stops at its first failing command.
#include "shell/Shell.h"

#include "dispatch/MainQueue.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

namespace kvr::shell {

class CommandFeed : public std::enable_shared_from_this<CommandFeed> {
public:
    enum class OnFailure { Continue, Stop };
    /// Told once, on the main queue, when the feed ends: 0 after quit or the end of the input,
    /// 1 when a script stopped at a failure, kInterrupted when interrupted outside a wait.
    using Finished = std::function<void(int status)>;

    /// `source` names the input in failure lines ("walk.txt:3: ..."); empty for the terminal.
    static std::shared_ptr<CommandFeed> make(Shell& shell, std::ostream& out, std::ostream& errors, OnFailure onFailure,
                                             std::string source, Finished finished);

    /// Queues a line. Safe from any thread.
    void addLine(std::string line);
    /// No more lines will come: the feed finishes once the queued ones have run. Safe from any thread.
    void endInput();
    /// The person pressed Ctrl-C. Safe from any thread.
    void interrupt();

    static constexpr int kInterrupted = 130;

private:
    CommandFeed(Shell& shell, std::ostream& out, std::ostream& errors, OnFailure onFailure, std::string source,
                Finished finished);

    /// Runs queued lines until the queue is empty, a wait begins or the feed finishes.
    void pump();
    void schedulePump();
    void report(const Outcome& outcome);
    /// Writes the failure `line` to the errors, or to the output when the errors cannot take it.
    void tellFailure(const std::string& line);
    void startWait(const Outcome& wait);
    /// What a wait looks for, and what its failure says when time is up first.
    struct Awaited {
        std::function<bool(const Shell&)> met;
        std::string missing;
    };
    /// Looks for `awaited` until `deadline`, then goes on with the next line.
    void await(long wait, std::shared_ptr<const Awaited> awaited, double seconds, gcd::Seconds deadline);
    /// Ends the running wait `wait` (a wait that already ended is left alone): with a failure
    /// when `failure` is given, then goes on with the next line.
    void endWait(long wait, const std::optional<std::string>& failure = std::nullopt);
    void runQueuedLines();
    /// How long the command of `line` waits for the screen's moves to end first.
    static double secondsToRestBefore(const std::string& line);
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

    // Written on the main queue, read from any thread: the number of the wait under way (0: none),
    // and whether it waits for a text.
    std::atomic<long> wait_ = 0;
    std::atomic<bool> waitingForText_ = false;

    // Main queue only.
    long lineNumber_ = 0;
    long waitsStarted_ = 0;
    bool pumping_ = false;
    bool done_ = false;
};

} // namespace kvr::shell
