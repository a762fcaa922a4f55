#include "shell/CommandFeed.h"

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
    {
        std::lock_guard lock(mutex_);
        inputEnded_ = true;
    }
    schedulePump();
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
    while (!done_ && !waiting_) {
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
        ++lineNumber_;
        report(shell_.execute(*line));
    }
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
        errors_ << (source_.empty() ? "error" : source_ + ":" + std::to_string(lineNumber_)) << ": " << outcome.text
                << std::endl;
        if (onFailure_ == OnFailure::Stop)
            finish(1);
        break;
    case Outcome::Kind::Wait:
        waiting_ = true;
        if (outcome.text.empty()) {
            gcd::after(outcome.seconds, [weak = weak_from_this()] {
                if (auto self = weak.lock())
                    self->resume();
            });
        } else {
            awaitText(outcome.text, outcome.seconds, gcd::mainQueue().now() + outcome.seconds);
        }
        break;
    case Outcome::Kind::Quit:
        finish(0);
        break;
    }
}

void CommandFeed::awaitText(std::string text, double seconds, gcd::Seconds deadline)
{
    if (shell_.shows(text)) {
        resume();
        return;
    }
    const auto now = gcd::mainQueue().now();
    if (now >= deadline) {
        std::ostringstream within;
        within << seconds;
        report(Outcome::failed("wait: \"" + text + "\" did not show within " + within.str() + " s"));
        resume();
        return;
    }
    gcd::after(std::min(kLookInterval, deadline - now), [weak = weak_from_this(), text = std::move(text), seconds, deadline] {
        if (auto self = weak.lock())
            self->awaitText(text, seconds, deadline);
    });
}

void CommandFeed::resume()
{
    waiting_ = false;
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
