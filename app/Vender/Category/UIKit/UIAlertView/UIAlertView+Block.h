#pragma once
// Alerts and action sheets that report the pressed button (the cancel button first) to a callback.
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"

#include <functional>

namespace kvr::blockalert {

using ButtonBlock = std::function<void(long buttonIndex)>;

/// Shows the alert; a given callback hears the pressed button's index, an empty one nothing.
inline void showAlertViewWithBlock(ui::AlertView& alert, ButtonBlock block)
{
    if (block)
        alert.showWithBlock(std::move(block));
    else
        alert.show();
}

/// Shows the sheet in `view`; a given callback hears the pressed button's index.
inline void showInView(ui::ActionSheet& sheet, const ui::View& view, ButtonBlock block)
{
    if (block)
        sheet.showInView(view, std::move(block));
    else
        sheet.showInView(view);
}

} // namespace kvr::blockalert
