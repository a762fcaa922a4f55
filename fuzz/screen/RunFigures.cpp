/*
 * Keeps the tallies of a fuzzing run and turns them into its closing line; summary() works out
 * elapsed time, rate and shares only when called.
 */
#include "screen/RunFigures.h"

#include <fmt/format.h>

namespace fuzz {
namespace {

// Rounds to the nearest whole percent: 2 of 3 gives (200 + 1) / 3 = 67. An empty whole gives 0
// instead of dividing by zero.
std::size_t percentOf(std::size_t part, std::size_t whole) { return whole == 0 ? 0 : (part * 100 + whole / 2) / whole; }

} // namespace

void RunFigures::count(bool changedAReply, bool changedAnArrival)
{
    ++inputs_;
    changedReplies_ += changedAReply ? 1 : 0;
    changedArrivals_ += changedAnArrival ? 1 : 0;
}

std::string RunFigures::summary(std::size_t screenClasses) const
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    return fmt::format("screen_fuzz: {} inputs in {:.0f} s ({:.0f} a second); inputs that changed a reply: {} %, an IM message or push: {} %; "
                       "{} screen classes reached",
                       inputs_, seconds, seconds > 0 ? static_cast<double>(inputs_) / seconds : 0.0,
                       percentOf(changedReplies_, inputs_), percentOf(changedArrivals_, inputs_), screenClasses);
}

} // namespace fuzz
