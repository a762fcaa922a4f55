/*
 * Turns a line of text into a path's tap numbers and back, keeping both reading and extending
 * within kMaxTaps.
 */
#include "screen/WalkPath.h"

#include <cctype>

namespace fuzz {
namespace {

// Far more than anything a screen shows to tap; a longer run of digits wraps no further.
constexpr std::size_t kMaxChoice = 1u << 20;

} // namespace

WalkPath WalkPath::read(std::string_view line)
{
    WalkPath path;
    std::size_t at = 0;
    while (at < line.size() && path.taps_.size() < kMaxTaps) {
        // A sign is passed over like other text, so "-3" reads as 3.
        if (!std::isdigit(static_cast<unsigned char>(line[at]))) {
            ++at;
            continue;
        }
        // Reduced after each digit, so it cannot overflow: 1048577 becomes 1.
        std::size_t choice = 0;
        for (; at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])); ++at)
            choice = (choice * 10 + static_cast<std::size_t>(line[at] - '0')) % kMaxChoice;
        path.taps_.push_back(choice);
    }
    return path;
}

WalkPath WalkPath::then(std::size_t choice) const
{
    // A full path comes back unchanged, without the new choice.
    auto longer = *this;
    if (longer.taps_.size() < kMaxTaps)
        longer.taps_.push_back(choice);
    return longer;
}

std::string WalkPath::written() const
{
    std::string line;
    for (const auto choice : taps_)
        line += (line.empty() ? "" : " ") + std::to_string(choice);
    return line;
}

} // namespace fuzz
