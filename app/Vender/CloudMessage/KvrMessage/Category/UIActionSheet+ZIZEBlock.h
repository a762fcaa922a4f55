#pragma once
// An action sheet that hands the dismissing button's index to a block. The sheet keeps the block
// (as its own delegate) until it is dismissed or the block is cleared. A view outside any window
// shows the sheet from the tab bar in landscape, else one second later in the view.
#include "ui/ActionSheet.h"

#include <functional>
#include <memory>

namespace kvr::zizeactionsheet {

void showInView(const std::shared_ptr<ui::ActionSheet>& sheet, const std::shared_ptr<ui::View>& view,
                std::function<void(long buttonIndex)> completionHandler);
/// Forgets the block; the sheet reports nothing more.
void clearActionBlock(ui::ActionSheet& sheet);

} // namespace kvr::zizeactionsheet
