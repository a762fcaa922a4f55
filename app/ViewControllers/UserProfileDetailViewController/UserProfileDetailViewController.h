#pragma once
// A user's profile: an ordinary user's, a god's or the viewer's own. One table: the header
// (cover, avatar, name, badge, distance line, signature), a tab strip as the section header (god
// categories, feeds and details for a god; feeds and details for anyone else) and the rows of the
// chosen tab, each tab keeping its own scroll offset. Below the table, on other users' profiles,
// the follow, chat and order bar. The navigation bar fades in over the cover as the table scrolls.
//
// The last "GetUserProfile" reply for each user is kept in ".userProfiles/.<token>" and shown at
// once on the next visit while the server is asked again. A first load that fails with nothing kept
// shows the placeholder header and a refresh view behind the empty table. The first time a god's
// categories show on another user's profile, a one-time guide covers the screen.
#include "Models/UserProfileViewModel.h"
#include "ViewControllers/UserProfileDetailViewController/BlackGuideView.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileBottomView.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileExtraInfoTableViewCell.h"
#include "Views/IdentityAuthenticationGuideView/IdentityAuthenticationGuideView.h"
#include "Views/UserProfileHeaderView/UserProfileHeaderView.h"
#include "Views/UserProfileSwitchTabView/UserProfileSwitchTabView.h"

#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class UserProfileDetailViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    /// The tabs, in the strip's order.
    enum ProfileTab : unsigned { CategoriesTab = 0, FeedsTab = 1, DetailsTab = 2 };

    static constexpr double kHeaderHeight = 179;
    static constexpr double kBottomBarHeight = 49;
    static constexpr double kTabStripHeight = 50;
    static constexpr double kCategoryRowHeight = 102.5;
    static constexpr double kBarsHeight = 64;
    static constexpr const char* kCategoryCellId = "categoryCellId";
    static constexpr const char* kFeedCellId = "UserFeedsListCellId";
    static constexpr const char* kNoFeedCellId = "feed";
    static constexpr const char* kFillerCellId = "";
    /// The one-time guide's user-defaults flag, per installation.
    static constexpr const char* kGodAptitudeGuideKey = "kGodAptitudeGuideKey_3.1.2";

    /// The profile of `userToken`; from a chat with that user when `isFromChat`.
    explicit UserProfileDetailViewController(std::optional<std::string> userToken, bool isFromChat = false);

    /// The cache file of the profile of `userToken` (any token stays inside ".userProfiles").
    static std::filesystem::path profileCachePath(const std::string& userToken);

    const std::string& userToken() const { return userToken_; }
    bool isFromChat() const { return isFromChat_; }
    bool isRewardHidden() const { return isRewardHidden_; }
    bool isAccountHidden() const { return isAccountHidden_; }
    bool isShowAllGroup() const { return isShowAllGroup_; }
    bool isFirstLoad() const { return isFirstLoad_; }
    const std::shared_ptr<UserProfileViewModel>& userProfileViewModel() const { return userProfileViewModel_; }
    unsigned userProfileType() const { return userProfileType_; }
    unsigned pageIndex() const { return pageIndex_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<UserProfileHeaderView>& userProfileHeaderView() const { return userProfileHeaderView_; }
    const std::shared_ptr<UserProfileSwitchTabView>& userProfileSwitchTabView() const { return userProfileSwitchTabView_; }
    const std::shared_ptr<UserProfileBottomView>& userProfileBottomView() const { return userProfileBottomView_; }
    const std::shared_ptr<UserProfileExtraInfoTableViewCell>& userProfileExtraInfoTableViewCell() const
    {
        return userProfileExtraInfoTableViewCell_;
    }
    const std::shared_ptr<IdentityAuthenticationGuideView>& identityAuthenticationGuideView() const
    {
        return identityAuthenticationGuideView_;
    }
    const std::shared_ptr<BlackGuideView>& blackGuideView() const { return blackGuideView_; }
    ui::Point categoryContentOffset() const { return categoryContentOffset_; }
    ui::Point feedListContentOffset() const { return feedListContentOffset_; }
    ui::Point userDetailContentOffset() const { return userDetailContentOffset_; }
    ui::Point lastContentOffset() const { return lastContentOffset_; }

    /// Set by the opener; run after the viewer followed, unfollowed or black-listed the user.
    std::function<void()> followSuccessBlock;
    std::function<void()> unfollowSuccessBlock;
    std::function<void()> collectFriendSuccessBlock;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    /// Asks the server for the profile; `keepTab` stays on the current tab instead of the default.
    void getUserProfile(bool keepTab);
    /// The right button, the bottom bar and the table's bottom edge for the viewer's own profile
    /// or another's.
    void configUIWithIsMySelf(bool isMySelf, bool isGod);
    /// Switches to the tab of a strip tag (1001 to 1003), keeping each tab's scroll offset.
    void adjustTableViewContentOffsetWithCategoryTag(long tag);
    /// The visitor gate: true (after asking the tab bar for the login screen) for a visitor.
    bool mainTabBarControllerShowLoginViewController();
    /// Removes the one-time guide.
    void blackGuideViewTapAction();

    // Actions on the user and on the feed rows.
    void followUserButtonAction(ui::Button& button);
    void chatToUserButtonAction(ui::Button& button);
    void orderUserButtonAction(ui::Button& button);
    void loveGod();
    void jumpToIdentityAuthentication();
    void moreBarButtonItemAction();
    void editAndShareBarButtonItemAction();
    void commentButtonAction(ui::Button& button);
    void rewardButtonAction(ui::Button& button);
    void loveFeedButtonAction(ui::Button& button);
    void openFeed(long row);
    /// The feeds tab's footer: the user's next page of feeds.
    void loadMoreFeeds();

    // The table.
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

private:
    // Load and replies (UserProfileDetailViewController.cpp).
    void profileArrived(const std::shared_ptr<net::Request>& request, bool keepTab);
    void profileFailed();
    void showCachedProfile();
    void applyDefaultTab();
    void applyNoFeedRule();
    void showGuideIfDue();
    void prefetchShareAvatar() const;

    // The table (UserProfileDetailViewControllerTable.cpp).
    bool isOwnProfile() const;
    double bottomAllowance() const;
    double fillerHeight(double content) const;
    void layOutTable(bool aboveBottomBar);
    void attachFeedsFooter(bool attached);
    void hideIdentityGuide();
    void openPhoto(const std::string& thumbnailURL, const ui::ImageViewPtr& from);
    void openGroup(const std::shared_ptr<ui::View>& tapped);
    std::shared_ptr<ui::TableViewCell> categoryCell(ui::TableView& table, ui::IndexPath path);
    std::shared_ptr<ui::TableViewCell> feedCell(ui::TableView& table, ui::IndexPath path);

    bool isFromChat_ = false;
    bool isRewardHidden_ = false;
    bool isShowAllGroup_ = false;
    bool isFirstLoad_ = true;
    bool dontChangeNavigationBarColor_ = false;
    bool isAccountHidden_ = false;
    std::string userToken_;
    std::shared_ptr<UserProfileViewModel> userProfileViewModel_;
    unsigned userProfileType_ = CategoriesTab;
    std::shared_ptr<UserProfileBottomView> userProfileBottomView_;
    std::shared_ptr<UserProfileExtraInfoTableViewCell> userProfileExtraInfoTableViewCell_;
    std::shared_ptr<UserProfileSwitchTabView> userProfileSwitchTabView_;
    std::shared_ptr<UserProfileHeaderView> userProfileHeaderView_;
    unsigned pageIndex_ = 1;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<BlackGuideView> blackGuideView_;
    std::shared_ptr<IdentityAuthenticationGuideView> identityAuthenticationGuideView_;
    ui::Point categoryContentOffset_;
    ui::Point feedListContentOffset_;
    ui::Point userDetailContentOffset_;
    ui::Point lastContentOffset_;
};

} // namespace kvr
