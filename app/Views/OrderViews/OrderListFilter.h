#pragma once
// The filter of both order lists: all, unfinished or completed orders, chosen from an action sheet
// ("Cancel", "All", "未完成", "Completed") behind the list's filter bar button, whose image tells
// whether a filter is on.
#include "ui/BarButtonItem.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr::orderlist {

enum OrderState : unsigned { kAllOrders = 0, kUnfinishedOrders = 1, kFinishedOrders = 2 };

/// The "order_status" the server takes for a filter: "", "unfinished" or "finished".
std::string orderStatusValue(unsigned orderState);
/// The filter bar button of a list filtered by `orderState`.
std::shared_ptr<ui::BarButtonItem> filterItem(unsigned orderState, ui::BarButtonItem::Action action);
/// Shows the filter sheet; `chosen` hears the chosen filter, nothing when the sheet is cancelled.
void showFilterSheet(std::function<void(unsigned orderState)> chosen);

} // namespace kvr::orderlist
