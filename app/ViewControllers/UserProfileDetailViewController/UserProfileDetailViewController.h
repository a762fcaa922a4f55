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
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/UserProfileSwitchTabView/UserProfileSwitchTabView.h"

#include "ui/AlertView.h"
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

class KVRZPRRequest;
class KvrMoreViewController;
struct KvrResult;

class UserProfileDetailViewController : public ui::ViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate,
                                        public ui::AlertViewDelegate {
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
    /// The next page of feeds the footer asks for (the profile itself brings page 0).
    unsigned pageIndex() const { return static_cast<unsigned>(feedPages_.pageIndex() + 1); }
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
    /// The share thumbnail once the more sheet found or fetched it.
    const ui::ImagePtr& shareImage() const { return shareImage_; }
    const std::shared_ptr<ui::AlertView>& unfriendAlertView() const { return unfriendAlertView_; }
    /// The share title and link of the sheet last opened.
    const std::string& shareTitle() const { return shareTitle_; }
    const std::string& shareLink() const { return shareLink_; }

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

    // Actions on the user (UserProfileDetailViewControllerActions.cpp).
    void followUserButtonAction(ui::Button& button);
    /// Sends the follow the viewer confirmed.
    void followUser();
    void chatToUserButtonAction(ui::Button& button);
    void orderUserButtonAction(ui::Button& button);
    /// The header's love of a god not yet loved; no visitor gate.
    void loveGod();
    /// The chat-protection bubble's button: the Me tab opens identity verification.
    void jumpToIdentityAuthentication();
    /// Sets ("1") or clears ("0") the star mark; a given sheet shows the new mark.
    void changeCollectFriendsWithStatus(const std::string& isStar, const std::shared_ptr<KvrMoreViewController>& sheet);

    // The more sheet and the own share sheet (UserProfileDetailViewControllerSheet.cpp).
    void moreBarButtonItemAction();
    void editAndShareBarButtonItemAction();
    /// The style-0 sheet sharing the viewer's own god profile.
    void shareGod();
    /// The black-list confirmation: index 1 of that alert black-lists the user.
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

    // The feeds tab (UserProfileDetailViewControllerFeeds.cpp).
    void commentButtonAction(ui::Button& button);
    void rewardButtonAction(ui::Button& button);
    void loveFeedButtonAction(ui::Button& button);
    void openFeed(long row);
    /// The feeds tab's footer: the user's next page of feeds.
    void tableViewFooterRefresh();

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
    void profileArrived(const std::shared_ptr<net::Request>& request, bool keepTab, const KvrPagedLoad::Ticket& feeds);
    void profileFailed(const KvrPagedLoad::Ticket& feeds);
    void showCachedProfile();
    void applyDefaultTab();
    void applyNoFeedRule();
    void showGuideIfDue();
    void prefetchShareAvatar() const;

    // Actions.
    using Reply = std::function<void(UserProfileDetailViewController&, const KvrResult&)>;
    /// Starts an action's request: every reply hides the HUDs first, "8000" runs `succeeded`,
    /// another code shows the reply's "msg" for `refusalSeconds`; no reply only hides the HUDs.
    void sendAction(const std::shared_ptr<KVRZPRRequest>& request, double refusalSeconds, Reply succeeded);
    /// The bottom bar, the model and every feed row brought in line with a new relation.
    void applyFollowed(bool followed);
    /// The feed row of a feed row's button, after the visitor gate; none for a visitor or a point
    /// outside every feed row.
    std::optional<long> rowOfButton(const ui::Button& button);
    void pushFeedDetail(long row, bool withKeyboard);
    void feedsPageArrived(const std::shared_ptr<net::Request>& request, const KvrPagedLoad::Ticket& ticket);
    /// Fills the share texts, looks for the thumbnail and shows `sheet`; its WeChat buttons (and,
    /// `withActions`, its action buttons) work once the thumbnail question is settled.
    void presentShareSheet(const std::shared_ptr<KvrMoreViewController>& sheet, const std::string& name, const std::string& avatar,
                           const std::optional<std::string>& godId, bool withActions);
    void installSheetBlocks(const std::shared_ptr<KvrMoreViewController>& sheet, bool withWeixin, bool withActions);
    void unfollowUser(const std::shared_ptr<KvrMoreViewController>& sheet);
    void unfriendUser();
    void openRemarkEditor();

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
    /// The feeds' pages: a profile fetch is the refresh that brings page 0.
    KvrPagedLoad feedPages_{0, KvrPagedLoad::OnEmptyPage::Advance};
    ui::ImagePtr shareImage_;
    std::shared_ptr<ui::AlertView> unfriendAlertView_;
    /// The share texts of the sheet last opened.
    std::string shareTitle_;
    std::string shareLink_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<BlackGuideView> blackGuideView_;
    std::shared_ptr<IdentityAuthenticationGuideView> identityAuthenticationGuideView_;
    ui::Point categoryContentOffset_;
    ui::Point feedListContentOffset_;
    ui::Point userDetailContentOffset_;
    ui::Point lastContentOffset_;
};

} // namespace kvr
