/*
 * Turns scroll offsets into page numbers, swipe progress and indicator moves, without keeping any
 * state. A virtual page may lie outside the real ones; pageForVirtualPage brings it into range.
 */
#include "Vender/ZpPagerTabStrip/ZpPagerGeometry.h"

#include <algorithm>
#include <cmath>

namespace kvr::zppager {

long virtualPageForContentOffset(double x, double pageWidth)
{
    if (pageWidth <= 0)
        return 0;
    // Rounds to the nearest page: at width 320, x = 150 gives trunc(1.97) - 1 = 0 and x = 170
    // gives 1.
    return static_cast<long>(std::trunc((x + 1.5 * pageWidth) / pageWidth)) - 1;
}

long pageForVirtualPage(long virtualPage, long count)
{
    if (virtualPage < 0)
        return 0;
    if (virtualPage > count - 1)
        return std::max(count - 1, 0L);
    return virtualPage;
}

double scrollPercentage(double x, double pageWidth, ZpSwipeDirection direction)
{
    if (pageWidth <= 0)
        return 0;
    const auto width = static_cast<float>(pageWidth);
    if (direction == Backward) {
        const double from = x >= 0 ? x : pageWidth + x;
        return 1 - static_cast<double>(std::fmod(static_cast<float>(from), width)) / pageWidth;
    }
    const float remainder = std::fmod(static_cast<float>(x), width);
    // A remainder of 0 means a page was reached, so it counts as 1, not 0.
    return remainder == 0 ? 1 : static_cast<double>(remainder) / pageWidth;
}

// Expects current to switch at half a page, which keeps the pair steady: between 1 and 2, 0.3 with
// current 1 and 0.7 with current 2 both give 1 and 2. At exactly half, virtualPageForContentOffset
// picks the higher page, hence >= forward but > backward.
IndicatorMove progressiveMove(long current, long virtualPage, long count, ZpSwipeDirection direction, double percentage,
                              bool elasticLimit)
{
    IndicatorMove move{current, current, percentage};
    if (direction == Forward) {
        if (virtualPage > count - 1) {
            move.from = count - 1;
            move.to = count;
        } else if (percentage >= 0.5) {
            move.from = std::max(current - 1, 0L);
        } else {
            move.to = current + 1;
        }
    } else if (direction == Backward) {
        if (virtualPage < 0) {
            move.from = 0;
            move.to = -1;
        } else if (percentage > 0.5) {
            move.from = std::min(current + 1, count - 1);
        } else {
            move.to = current - 1;
        }
    }
    if (!elasticLimit && (move.to < 0 || move.to >= count))
        move.percentage = 0;
    return move;
}

// The old index can exceed the count once pages are removed: index 4 with 3 pages left becomes 2.
IndicatorMove discreteMove(long oldIndex, long newIndex, long count) { return {std::min(oldIndex, count - 1), newIndex, 0}; }

} // namespace kvr::zppager
