/*
 * Moves the navigation bar and status bar together, acting only on a change.
 */
#include "ViewControllers/FeedsListViewController/FeedListBars.h"

#include "ui/Animations.h"
#include "ui/NavigationController.h"

namespace kvr::feedlistbars {

void setBarsHidden(ui::ViewController& screen, bool& statusBarHidden, bool hidden)
{
    auto* navigation = screen.navigationController();
    if (!navigation || navigation->isNavigationBarHidden() == hidden)
        return;
    navigation->setNavigationBarHidden(hidden, true);
    // Must be set before the update below, which makes the screen answer prefersStatusBarHidden
    // again.
    statusBarHidden = hidden;
    ui::Animations::animate(ui::NavigationController::kHideShowBarDuration, [&screen] { screen.setNeedsStatusBarAppearanceUpdate(); });
}

} // namespace kvr::feedlistbars
