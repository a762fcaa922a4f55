/*
 * Turns a filter state into the server's value and a bar button image, and turns a tap in the
 * action sheet back into a state for the caller's callback.
 */
#include "Views/OrderViews/OrderListFilter.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "ui/Image.h"

namespace kvr::orderlist {

std::string orderStatusValue(unsigned orderState)
{
    switch (orderState) {
    case kUnfinishedOrders: return "unfinished";
    case kFinishedOrders: return "finished";
    // kAllOrders lands here, as does a number outside the enum: both mean no filter.
    default: return "";
    }
}

std::shared_ptr<ui::BarButtonItem> filterItem(unsigned orderState, ui::BarButtonItem::Action action)
{
    return ui::BarButtonItem::withImage(ui::Image::named(orderState == kAllOrders ? "explor_noshaixuan" : "explor_shaixuan"),
                                        std::move(action));
}

void showFilterSheet(std::function<void(unsigned orderState)> chosen)
{
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(
        localizedString("Cancel"), {localizedString("All"), "未完成", localizedString("Completed")}, std::nullopt);
    sheet->setSelectedButtonIndex([chosen = std::move(chosen)](long buttonIndex) {
        // Buttons 1 to 3 become states 0 to 2, so "未完成" at 2 gives kUnfinishedOrders, 1; the
        // titles must keep the enum's order.
        if (buttonIndex >= 1 && buttonIndex <= 3 && chosen)
            chosen(static_cast<unsigned>(buttonIndex - 1));
    });
    KvrNestUtility::showKvrActionSheet(sheet);
}

} // namespace kvr::orderlist
