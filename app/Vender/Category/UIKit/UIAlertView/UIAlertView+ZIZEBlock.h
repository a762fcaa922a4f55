#pragma once
// An alert that hands the index of the button that dismissed it to a completion handler, once.
#include "ui/AlertView.h"

#include <functional>

namespace kvr::zizeblock {

using AlertCompletionHandler = std::function<void(long buttonIndex)>;

/// Shows the alert; `handler` hears the dismissing button's index and is then dropped.
inline void showAlertWithCompletionHandler(ui::AlertView& alert, AlertCompletionHandler handler)
{
    alert.showWithBlock(std::move(handler));
}

} // namespace kvr::zizeblock
