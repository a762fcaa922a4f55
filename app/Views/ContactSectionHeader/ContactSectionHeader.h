#pragma once
// The section headers of the contact lists. The 20-point section header of the sectioned user lists (follows, black list, card chooser): a
// strip of white 0.973 with a 0.5-point border of white 0.898 that reaches half a point past both
// edges of the table, holding the title at x 10 (100 x 20 points, system font 12, white 0.608).
#include "ui/View.h"

#include <memory>
#include <string>

namespace kvr {

inline constexpr double kContactSectionHeaderHeight = 20;

std::shared_ptr<ui::View> contactSectionHeader(const std::string& title, double tableWidth);

inline constexpr double kContactTitledHeaderHeight = 24;

/// The 24-point header of the new-friends and adding-friends lists: white 0.973, the title
/// `labelTop` below its top at x 10 (100 x 24 points, grey, system font 13).
std::shared_ptr<ui::View> contactTitledHeader(const std::string& title, double width, double labelTop);

} // namespace kvr
