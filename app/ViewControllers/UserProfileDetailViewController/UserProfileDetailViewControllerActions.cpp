#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"

#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"

namespace kvr {

// What the viewer does to the user: following, chatting, ordering, loving the god, the more and
// share sheets. Each needs an account; a visitor is sent to the login screen first. Sending the
// requests behind them is the work of the page's actions, which plug in here.

void UserProfileDetailViewController::followUserButtonAction(ui::Button&) { mainTabBarControllerShowLoginViewController(); }

void UserProfileDetailViewController::chatToUserButtonAction(ui::Button&)
{
    hideIdentityGuide();
    mainTabBarControllerShowLoginViewController();
}

void UserProfileDetailViewController::orderUserButtonAction(ui::Button&) { mainTabBarControllerShowLoginViewController(); }

void UserProfileDetailViewController::loveGod() { mainTabBarControllerShowLoginViewController(); }

void UserProfileDetailViewController::jumpToIdentityAuthentication() { hideIdentityGuide(); }

void UserProfileDetailViewController::moreBarButtonItemAction() { mainTabBarControllerShowLoginViewController(); }

void UserProfileDetailViewController::editAndShareBarButtonItemAction() { mainTabBarControllerShowLoginViewController(); }

// The feed rows' buttons and paging.

void UserProfileDetailViewController::commentButtonAction(ui::Button&) { mainTabBarControllerShowLoginViewController(); }

void UserProfileDetailViewController::rewardButtonAction(ui::Button&) { mainTabBarControllerShowLoginViewController(); }

void UserProfileDetailViewController::loveFeedButtonAction(ui::Button&) { mainTabBarControllerShowLoginViewController(); }

void UserProfileDetailViewController::openFeed(long row)
{
    const auto& feeds = userProfileViewModel_->feedViewModelList;
    if (row < 0 || static_cast<std::size_t>(row) >= feeds.size() || !feeds[static_cast<std::size_t>(row)])
        return;
    const auto& feed = feeds[static_cast<std::size_t>(row)]->feed;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<FeedDetailViewController>(feed ? feed->id : std::nullopt), true);
}

void UserProfileDetailViewController::loadMoreFeeds()
{
    // Further pages come with the feed paging of the profile; the footer never spins on.
    if (const auto& footer = tableView_->refreshFooter())
        footer->endRefreshing();
}

} // namespace kvr
