#pragma once
// The reordering of the category editor's subscribed items, apart from the gestures that drive it:
// which slot a dragged item's centre captures, and the move of one entry that keeps the list in the
// grid's order. Row 0 and the last row are the two fixed items; nothing lands on them.
#include "ui/CollectionViewFlowLayout.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace kvr {

/// How close, on both axes, a dragged item's centre must come to a slot's centre to take it.
inline constexpr double kCustomCategoryCaptureDistance = 6;

/// The row the item dragged from `currentRow` moves to when its centre is at `centre`: the first of
/// `slots` (the subscribed section's items, in row order) within the capture distance, unless that
/// is the item's own slot or a fixed item; nothing otherwise.
std::optional<long> customCategoryDropRow(ui::Point centre, const std::vector<ui::CollectionViewLayoutAttributes>& slots,
                                          long currentRow);

/// Moves the entry at `from` to `to` by swapping neighbours: the entries in between shift one
/// place towards `from`. Rows outside the list move nothing.
template <class Entry>
void moveByNeighbourSwaps(std::vector<Entry>& list, long from, long to)
{
    const auto size = static_cast<long>(list.size());
    if (from < 0 || to < 0 || from >= size || to >= size)
        return;
    for (long at = from; at < to; ++at)
        std::swap(list[static_cast<size_t>(at)], list[static_cast<size_t>(at + 1)]);
    for (long at = from; at > to; --at)
        std::swap(list[static_cast<size_t>(at)], list[static_cast<size_t>(at - 1)]);
}

} // namespace kvr
