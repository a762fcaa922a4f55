#pragma once
// The figures of a screen fuzzer's run, printed as its last line: how many inputs it ran and how
// fast, and what share of them changed what the screen heard, a reply (MutatingTransport) and an
// IM message or push (Arrivals); an input that changes neither only walks its screen again.
#include <chrono>
#include <cstddef>
#include <string>

namespace fuzz {

class RunFigures {
public:
    RunFigures() : start_(std::chrono::steady_clock::now()) {}

    /// Counts one input, and whether it changed a reply and an arrival.
    void count(bool changedAReply, bool changedAnArrival);
    /// "screen_fuzz: 36112 inputs in 600 s (60 a second); inputs that changed a reply: 83 %, an IM
    /// message or push: 41 %; 212 screen classes reached".
    std::string summary(std::size_t screenClasses) const;

private:
    std::chrono::steady_clock::time_point start_;
    std::size_t inputs_ = 0;
    std::size_t changedReplies_ = 0;
    std::size_t changedArrivals_ = 0;
};

} // namespace fuzz
