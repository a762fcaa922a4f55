#pragma once
// The content offset of a scrolling list as the list settings keep it: archived as {"x", "y"}.
#include "foundation/Properties.h"

namespace kvr {

struct ScrollPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const ScrollPoint&, const ScrollPoint&) = default;
};
KVR_DESCRIBE_STRUCT(ScrollPoint, (), (x, y))

} // namespace kvr
