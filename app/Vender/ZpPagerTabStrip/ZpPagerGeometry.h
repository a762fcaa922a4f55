#pragma once
// The pager's arithmetic as pure functions of the container's offset x and page width W.
//
// The virtual page of x is trunc((x + 1.5 W) / W) - 1 (below 0 or past the last page while the
// content is pulled beyond an end); the page is that clamped to the pages. The scroll percentage is
// the position within the page, its remainder taken in single precision. The progressive indicator
// moves from one page to the next by that percentage; past either end the elastic limit decides
// whether the percentage is reported or 0.
namespace kvr::zppager {

enum ZpSwipeDirection : unsigned { Forward = 0, Backward = 1, None = 2 };

long virtualPageForContentOffset(double x, double pageWidth);
long pageForVirtualPage(long virtualPage, long count);
double scrollPercentage(double x, double pageWidth, ZpSwipeDirection direction);

struct IndicatorMove {
    long from = 0;
    long to = 0;
    double percentage = 0;
};

/// The progressive indicator's move for the page `current` after a scroll to virtual page
/// `virtualPage` in `direction` with percentage `percentage`, among `count` pages.
IndicatorMove progressiveMove(long current, long virtualPage, long count, ZpSwipeDirection direction, double percentage,
                              bool elasticLimit);
/// The discrete indicator's move: (min(old, count - 1), new).
IndicatorMove discreteMove(long oldIndex, long newIndex, long count);

} // namespace kvr::zppager
