#include "devserver/ResponsePace.h"

namespace devserver {

std::time_t ResponsePace::delayOf(std::size_t index, std::size_t count) const
{
    const auto at = static_cast<std::time_t>(index);
    if (spread_ == first_)
        return (at + 1) * first_;
    if (index == 0 || count < 2)
        return first_;
    // The later responses share what is left of the window; the last comes before it closes.
    const auto step = (spread_ - first_) / static_cast<std::time_t>(count);
    return first_ + at * step;
}

} // namespace devserver
