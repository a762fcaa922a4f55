/*
 * Turns one event item into the order form's content. The constructor does the sorting into groups
 * once, so later only the count changes, and totalFee works the fee out anew on each call.
 */
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewModel.h"

#include "ui/URLRequest.h"

#include <algorithm>

namespace kvr {

OrderKvrEventViewModel::OrderKvrEventViewModel(std::shared_ptr<KvrEvent> kvrEvent)
    : kvrEvent_(std::move(kvrEvent)),
      kvrEventNameString_(kvrEvent_->huodong_name.value_or("")),
      price_(Money::fromText(kvrEvent_->huodong_price))
{
    // originOf gives an empty text for what is no web address, and the picture then stays unset.
    if (const auto logo = kvrEvent_->huodong_logo.value_or(""); !ui::URLRequest::originOf(logo).empty())
        kvrEventAvatarImageURL_ = logo;
    for (const auto& cellInfo : kvrEvent_->huodong_ext) {
        if (!cellInfo)
            continue;
        auto row = std::make_shared<OrderKvrEventCellViewModel>(cellInfo);
        // Sections count from 1 here, so section 1 fills group 0, section 2 fills group 1 and a
        // row of section 3 is dropped.
        const auto group = row->indexPath.section - 1;
        if (group == 0 || group == 1)
            dataSource_[static_cast<size_t>(group)].push_back(std::move(row));
    }
    for (auto& rows : dataSource_) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& left, const auto& right) { return left->indexPath.row < right->indexPath.row; });
    }
}

// The count goes in as decimal text, so the product stays in Money: 12.5 times 3 gives 37.5.
Money OrderKvrEventViewModel::totalFee() const { return price_ * Money::fromText(std::to_string(count_)); }

} // namespace kvr
