#pragma once
// How well the items of a navigation bar stand out from what they are drawn on: for each item, the
// strongest contrast between a pixel it draws and the same pixel with the item gone, as the ratio
// of relative luminances (1, an item that cannot be told from its bar, to 21, black on white).
// Drawn as the window shows it, so a see-through bar counts what lies under it.
#include "ui/Color.h"
#include "ui/NavigationBar.h"

#include <string>
#include <vector>

namespace ui {

struct BarItemContrast {
    /// The item's accessibility label, else its words or picture name.
    std::string name;
    double ratio = 1;
};

/// One entry per item of `bar` (back button, left items, right items) that draws anything (an empty
/// view that only holds a place has nothing to see) and that no view in front of the bar covers (a
/// guide over the whole screen); none for a bar off screen.
std::vector<BarItemContrast> barItemContrasts(const NavigationBar& bar);

/// The contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const Color& first, const Color& second);

} // namespace ui
