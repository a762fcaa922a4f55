#pragma once
// A group's tag as the group screens show it: a chip with the text centred in the theme colour
// (RGB 0, 185, 239), a 0.5-point border of the same colour and corners rounded by 5.
#include "ui/Label.h"

namespace kvr {

/// A new chip in the system font of `fontSize` points, without text.
ui::LabelPtr makeGroupTagChip(double fontSize);

} // namespace kvr
