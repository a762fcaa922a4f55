#pragma once
// The tabs of the store pagers (the seat reservation home, the store manager's pager): a white bar
// with no separator and no visible selection bar, whose labels alone mark the selected tab, bold
// 16 pt in the theme colour, the others bold 13 pt grey (170). While the pages scroll the tab
// being left and the tab being entered change linearly between the two; the pager's current index
// passes to the tab being entered half-way, where both read 14.5 pt in (85, 177.5, 204.5).
#include "Vender/ZpPagerTabStrip/ZpButtonBarPagerTabStripViewController.h"

#include "ui/Color.h"

namespace kvr {

struct StorePagerTabLook {
    double fontSize = 0;
    ui::Color color;

    /// The tab being left, at progress `p` (0 to 1).
    static StorePagerTabLook leaving(double p);
    /// The tab being entered.
    static StorePagerTabLook entering(double p);

    /// Styles `pager`'s bar and turns on the progressive restyling of its tabs.
    static void apply(ZpButtonBarPagerTabStripViewController& pager);
};

} // namespace kvr
