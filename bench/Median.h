#pragma once
// The median of a benchmark's samples.
#include <algorithm>
#include <vector>

namespace kvr::bench {

/// The middle value of `values` (the mean of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace kvr::bench
