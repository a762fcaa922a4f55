/*
 * Finds the slot a dragged centre has reached by testing the slots in order against a square
 * around each slot's centre.
 */
#include "ViewControllers/CustomCategoryViewController/CustomCategoryReorder.h"

#include <cmath>

namespace kvr {

std::optional<long> customCategoryDropRow(ui::Point centre, const std::vector<ui::CollectionViewLayoutAttributes>& slots, long currentRow)
{
    const auto lastRow = static_cast<long>(slots.size()) - 1;
    for (const auto& slot : slots) {
        const auto slotCentre = slot.center();
        // Within 6 on both axes: (100, 50) takes a slot at (106, 44), not one at (107, 50).
        if (std::abs(centre.x - slotCentre.x) > kCustomCategoryCaptureDistance ||
            std::abs(centre.y - slotCentre.y) > kCustomCategoryCaptureDistance)
            continue;
        const long row = slot.indexPath.row;
        if (row == currentRow || row == 0 || row == lastRow)
            return std::nullopt;
        return row;
    }
    return std::nullopt;
}

} // namespace kvr
