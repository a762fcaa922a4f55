#pragma once
// A moment or a length of media time: `value` units of 1/`timescale` seconds. A time with a
// timescale of 0 is invalid.
#include <cstdint>

namespace media {

struct MediaTime {
    int64_t value = 0;
    int32_t timescale = 0;

    static MediaTime make(int64_t value, int32_t timescale) { return {value, timescale}; }
    bool isValid() const { return timescale > 0; }
    double seconds() const { return isValid() ? static_cast<double>(value) / timescale : 0; }
    /// Whole seconds, rounded toward zero.
    int64_t wholeSeconds() const { return isValid() ? value / timescale : 0; }
    friend bool operator==(const MediaTime&, const MediaTime&) = default;
};

struct MediaTimeRange {
    MediaTime start;
    MediaTime duration;
};

} // namespace media
