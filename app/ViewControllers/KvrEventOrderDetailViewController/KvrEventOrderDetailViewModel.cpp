/*
 * Turns a loaded event order record into what the table shows: texts copied once in the
 * constructor, rows wrapped one by one, and a height measured for the place row. Optional fields
 * become empty strings, so the cells need no checks of their own. The table then asks by section
 * and row, and rowAt translates that position into one of the two lists.
 */
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewModel.h"

#include "ViewControllers/OrderKvrEventViewController/KvrEventFieldRow.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

namespace kvr {
namespace {

constexpr char kEventOrderPlaceKey[] = "post_address";

} // namespace

// The fields read the stored member, not `cellInfo`, which has been moved from by then. This
// relies on kvrEventOrderDetailCellInfo staying declared first, since members are initialised in
// declaration order. `cellInfo` must not be null.
KvrEventOrderCellViewModel::KvrEventOrderCellViewModel(std::shared_ptr<KvrEventOrderDetailCellInfo> cellInfo)
    : kvrEventOrderDetailCellInfo(std::move(cellInfo)),
      detailTextColor(hexcolor::colorWithHexString(kvrEventOrderDetailCellInfo->color.value_or(""))),
      nameText(kvrEventOrderDetailCellInfo->name.value_or("")),
      detailText(kvrEventOrderDetailCellInfo->value.value_or("")),
      unit(kvrEventOrderDetailCellInfo->unit.value_or(""))
{
}

bool KvrEventOrderCellViewModel::isPlaceRow() const { return kvrEventOrderDetailCellInfo->key == kEventOrderPlaceKey; }

KvrEventOrderDetailViewModel::KvrEventOrderDetailViewModel(std::shared_ptr<KvrEventOrderDetail> detail)
    : kvrEventOrderDetail_(std::move(detail)),
      kvrEventAvatarImageURL_(kvrEventOrderDetail_->activity_logo.value_or("")),
      kvrEventNameText_(kvrEventOrderDetail_->activity_name.value_or("")),
      poiText_(kvrEventOrderDetail_->play_poi_name.value_or("")),
      addressDetailText_(kvrEventOrderDetail_->play_poi_address.value_or("")),
      totalFeeWithUnit_(kvrEventOrderDetail_->total_fee.value_or("") + " " + kvrEventOrderDetail_->total_unit.value_or(""))
{
    if (const auto& groups = kvrEventOrderDetail_->activity_ext) {
        const std::vector<std::shared_ptr<KvrEventOrderDetailCellInfo>>* sections[] = {&groups->section0, &groups->section1};
        for (size_t group = 0; group < dataSource_.size(); ++group) {
            for (const auto& cellInfo : *sections[group]) {
                // Null entries are dropped here, so rowAt returns null only for a position outside
                // the lists.
                if (cellInfo)
                    dataSource_[group].push_back(std::make_shared<KvrEventOrderCellViewModel>(cellInfo));
            }
        }
    }
    // Measured from the two finished texts, so it has to come after their initialisers.
    addressCellHeight_ = kvrEventPlaceRowHeight(poiText_, addressDetailText_);
}

std::shared_ptr<KvrEventOrderCellViewModel> KvrEventOrderDetailViewModel::rowAt(long section, long row) const
{
    // Section 0 has no list here, so the lists start at section 1. Section 2, row 0 gives
    // dataSource_[1][0], while section 3 gives null.
    if (section < 1 || section > static_cast<long>(dataSource_.size()))
        return nullptr;
    const auto& rows = dataSource_[static_cast<size_t>(section - 1)];
    return row >= 0 && row < static_cast<long>(rows.size()) ? rows[static_cast<size_t>(row)] : nullptr;
}

} // namespace kvr
