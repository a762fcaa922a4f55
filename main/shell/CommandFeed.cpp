#include "shell/CommandFeed.h"

#include "shell/Words.h"

#include "ui/Motion.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace kvr::shell {
namespace {

/// How often a wait for a text looks at the screen.
constexpr gcd::Seconds kLookInterval = 0.1;

} // namespace

std::shared_ptr<CommandFeed> CommandFeed::make(Shell& shell, std::ostream& out, std::ostream& errors,
                                               OnFailure onFailure, std::string source, Finished finished)
{
    return std::shared_ptr<CommandFeed>(
        new CommandFeed(shell, out, errors, onFailure, std::move(source), std::move(finished)));
}

CommandFeed::CommandFeed(Shell& shell, std::ostream& out, std::ostream& errors, OnFailure onFailure,
                         std::string source, Finished finished)
    : shell_(shell), out_(out), errors_(errors), onFailure_(onFailure), source_(std::move(source)),
      finished_(std::move(finished))
{
}

void CommandFeed::addLine(std::string line)
{
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    schedulePump();
}

void CommandFeed::endInput()
{
    bool nothingFollows = false;
    {
        std::lock_guard lock(mutex_);
        inputEnded_ = true;
        nothingFollows = lines_.empty();
    }
    // At the terminal the input ends while a wait for a text may run (Ctrl-D): when no line is left
    // to follow it, nothing ever could, so it ends. Lines read before the end still follow the wait
    // as they would have. A script's input ends before its first line runs.
    if (waitingForText_ && nothingFollows) {
        gcd::async([weak = weak_from_this(), wait = wait_.load()] {
            if (auto self = weak.lock())
                self->endWait(wait, "wait: the input ended before the text showed");
        });
    }
    schedulePump();
}

void CommandFeed::interrupt()
{
    gcd::async([weak = weak_from_this(), wait = wait_.load()] {
        auto self = weak.lock();
        if (!self)
            return;
        if (wait != 0 && wait == self->wait_)
            self->endWait(wait, "wait: interrupted");
        else
            self->finish(kInterrupted);
    });
}

void CommandFeed::schedulePump()
{
    gcd::async([weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->pump();
    });
}

void CommandFeed::pump()
{
    // A command may run the main queue itself (a tap lets the screens settle); a pump scheduled
    // meanwhile leaves the lines to this one, so they run in order after the command.
    if (pumping_)
        return;
    pumping_ = true;
    runQueuedLines();
    pumping_ = false;
}

void CommandFeed::runQueuedLines()
{
    while (!done_ && wait_ == 0) {
        std::optional<std::string> line;
        bool ended = false;
        {
            std::lock_guard lock(mutex_);
            if (!lines_.empty()) {
                line = std::move(lines_.front());
                lines_.pop_front();
            } else {
                ended = inputEnded_;
            }
        }
        if (!line) {
            if (ended)
                finish(0);
            return;
        }
        if (const double rest = secondsToRestBefore(*line); rest > 0) {
            // Like a person, the command waits for the screen to stop moving; the line runs then.
            {
                std::lock_guard lock(mutex_);
                lines_.push_front(std::move(*line));
            }
            startWait(Outcome::wait(rest));
            return;
        }
        ++lineNumber_;
        report(shell_.execute(*line));
    }
}

double CommandFeed::secondsToRestBefore(const std::string& line)
{
    // A snapshot shows the screen as it is this moment, moving or not; a wait lets time pass.
    const auto command = firstWord(line).first;
    if (command == "snapshot" || command == "wait")
        return 0;
    // Less than a millisecond left is no wait at all (nor one the clock's rounding repeats).
    constexpr double kStill = 0.001;
    const double left = ui::motion::restsAt() - gcd::mainQueue().now();
    return left > kStill ? left : 0;
}

void CommandFeed::report(const Outcome& outcome)
{
    switch (outcome.kind) {
    case Outcome::Kind::Done:
        out_ << outcome.text;
        if (!outcome.text.empty() && outcome.text.back() != '\n')
            out_ << '\n';
        out_.flush();
        break;
    case Outcome::Kind::Failed:
        tellFailure((source_.empty() ? "error" : source_ + ":" + std::to_string(lineNumber_)) + ": " + outcome.text);
        if (onFailure_ == OnFailure::Stop)
            finish(1);
        break;
    case Outcome::Kind::Wait:
        startWait(outcome);
        break;
    case Outcome::Kind::Quit:
        finish(0);
        break;
    }
}

void CommandFeed::tellFailure(const std::string& line)
{
    // A stream keeps the failure of one write (a full disk) and drops every later line, so the state
    // is cleared before each; a line the errors cannot take goes to the output.
    for (std::ostream* stream : {&errors_, &out_}) {
        stream->clear();
        *stream << line << std::endl;
        if (*stream)
            return;
    }
}

void CommandFeed::startWait(const Outcome& wait)
{
    const long number = ++waitsStarted_;
    wait_ = number;
    waitingForText_ = wait.until == Outcome::Until::TextShows;
    std::shared_ptr<const Awaited> awaited;
    switch (wait.until) {
    case Outcome::Until::TimeIsUp:
        gcd::after(wait.seconds, [weak = weak_from_this(), number] {
            if (auto self = weak.lock())
                self->endWait(number);
        });
        return;
    case Outcome::Until::TextShows:
        awaited = std::make_shared<const Awaited>(
            Awaited{[text = wait.text](const Shell& shell) { return shell.shows(text); }, shown(wait.text) + " did not show"});
        break;
    case Outcome::Until::PicturesArrived:
        awaited = std::make_shared<const Awaited>(
            Awaited{[](const Shell& shell) { return !shell.picturesOnTheirWay(); }, "the pictures did not arrive"});
        break;
    }
    await(number, std::move(awaited), wait.seconds, gcd::mainQueue().now() + wait.seconds);
}

void CommandFeed::await(long wait, std::shared_ptr<const Awaited> awaited, double seconds, gcd::Seconds deadline)
{
    if (wait != wait_)
        return;
    if (awaited->met(shell_)) {
        endWait(wait);
        return;
    }
    const auto now = gcd::mainQueue().now();
    if (now >= deadline) {
        std::ostringstream within;
        within << seconds;
        endWait(wait, "wait: " + awaited->missing + " within " + within.str() + " s");
        return;
    }
    gcd::after(std::min(kLookInterval, deadline - now), [weak = weak_from_this(), wait, awaited = std::move(awaited), seconds, deadline] {
        if (auto self = weak.lock())
            self->await(wait, awaited, seconds, deadline);
    });
}

void CommandFeed::endWait(long wait, const std::optional<std::string>& failure)
{
    if (wait == 0 || wait != wait_)
        return;
    wait_ = 0;
    waitingForText_ = false;
    if (failure)
        report(Outcome::failed(*failure));
    pump();
}

void CommandFeed::finish(int status)
{
    if (done_)
        return;
    done_ = true;
    if (finished_)
        finished_(status);
}

} // namespace kvr::shell
