/*
 * Runs the sheets opened from the profile page's right bar button and the actions picked on them.
 * Both routes, the more sheet and the share sheet on one's own god profile, meet in
 * presentShareSheet, which stores the share title, link and picture on the page, shows the sheet
 * without waiting, and leaves installSheetBlocks to fill in the blocks once the thumbnail lookup
 * has ended. Except for collectFriendBlock, the blocks set here close the sheet first and then act
 * on the page. Page and sheet are captured weakly, so a pending picture load keeps neither of them
 * alive.
 */
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "AliasManagerMethod.h"
#include "KShareMethod.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/Upload/PictureUrl.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"
#include "ViewControllers/ShareFriendViewController/ShareFriendViewController.h"
#include "ViewControllers/UnfriendAndReportViewController/UnfriendAndReportViewController.h"
#include "ViewControllers/UserRemarkViewController/UserRemarkViewController.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "dispatch/MainQueue.h"
#include "foundation/PercentEncoding.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kUnfollowRefusedSeconds = 1.4;
constexpr double kUnfriendRefusedSeconds = 0.5;
constexpr double kUnfriendDoneSeconds = 0.5;
constexpr const char* kGodPagePath = "/cms/god_view/";

using SheetPtr = std::shared_ptr<KvrMoreViewController>;
using WeakSheet = std::weak_ptr<KvrMoreViewController>;
using WeakPage = std::weak_ptr<UserProfileDetailViewController>;

std::string godShareTitle(const std::string& name) { return "\"我分享了 大神 \"" + name + "\" 的资料哦，赶紧看！过！来"; }

/// The god's page: the server's base link, else the content site's; the id is one path segment.
std::string godShareLink(const std::optional<std::string>& godId)
{
    // A missing setting and an empty one are treated alike: both fall back to the content host
    // plus kGodPagePath. The id is appended with no separator, so a configured base has to end
    // exactly where the id begins.
    const auto configured = KvrNestCacheManager::defaultManager().getApplicationSettings().god_share_url.value_or("");
    const auto base = configured.empty() ? KvrSettings::current()->contentHost + kGodPagePath : configured;
    return base + ns::percentEncode(godId.value_or(""));
}

/// Runs `action` on the page and the sheet while both live, after closing the sheet.
KvrMoreBlocks::Action closingAction(const WeakPage& weakPage, const WeakSheet& weakSheet,
                                    std::function<void(UserProfileDetailViewController&, const SheetPtr&)> action)
{
    // Only the page has to be alive for the action to run. The sheet is locked after the dismissal
    // and may be null by then, so an action that uses it must accept null.
    return [weakPage, weakSheet, action = std::move(action)] {
        const auto page = weakPage.lock();
        if (!page)
            return;
        popup::dismissPopupViewControllerAnimated(*page, true, nullptr);
        action(*page, weakSheet.lock());
    };
}

void pushFrom(UserProfileDetailViewController& page, const std::shared_ptr<ui::ViewController>& screen)
{
    // A page that sits in no navigation stack ignores the push.
    if (auto* navigation = page.navigationController())
        navigation->pushViewController(screen, true);
}

} // namespace

// The right bar button: the more sheet on another user's profile, the share sheet on one's own god
// profile. The share thumbnail is the small avatar from the image cache; until it is there the
// sheet offers only what needs no picture.

void UserProfileDetailViewController::moreBarButtonItemAction()
{
    // A true result from the login check ends the tap, and so does a profile that has not arrived;
    // everything below dereferences the view model.
    if (mainTabBarControllerShowLoginViewController() || !userProfileViewModel_)
        return;
    const bool followed = userProfileViewModel_->isFollowed;
    // The style depends on two facts, whether the user has categories and whether they are
    // followed. A followed user with three categories gives 1, an unfollowed one 2; without
    // categories the same two cases give 6 and 5.
    const unsigned long style = userProfileViewModel_->categoryDetailModelList.empty() ? (followed ? 6 : 5) : (followed ? 1 : 2);
    const WeakPage self = std::static_pointer_cast<UserProfileDetailViewController>(shared_from_this());
    auto sheet = std::make_shared<KvrMoreViewController>(style, userProfileViewModel_->userProfile, nullptr, [self] {
        if (const auto page = self.lock())
            popup::dismissPopupViewControllerAnimated(*page, true, nullptr);
    });
    // Set here rather than in installSheetBlocks because it needs no picture, so it works while
    // the thumbnail is still loading. The sheet is passed on as a weak pointer; a strong one
    // inside its own block would keep it alive for good.
    sheet->blocks.shareToKvrFriendBlock = closingAction(self, sheet, [](UserProfileDetailViewController& page, const SheetPtr&) {
        pushFrom(page, std::make_shared<ShareFriendViewController>(page.userProfileViewModel_->userProfile));
    });
    const auto& profile = *userProfileViewModel_->userProfile;
    // The final true asks for the actions on the other user, such as unfollow and remark, besides
    // the sharing ones.
    presentShareSheet(sheet, userProfileViewModel_->nickNameText, profile.avatar.value_or(""),
                      profile.god_model ? profile.god_model->god_id : std::nullopt, true);
}

void UserProfileDetailViewController::editAndShareBarButtonItemAction()
{
    auto actionSheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {localizedString("Share")}, std::nullopt);
    // Index 1 is the Share entry; any other index, cancelling included, does nothing.
    actionSheet->setSelectedButtonIndex([share = ui::weakAction(this, &UserProfileDetailViewController::shareGod)](long index) {
        if (index == 1)
            share();
    });
    KvrNestUtility::showKvrActionSheet(actionSheet);
}

void UserProfileDetailViewController::shareGod()
{
    const WeakPage self = std::static_pointer_cast<UserProfileDetailViewController>(shared_from_this());
    // This sheet gets style 0 and no profile, since name, avatar and god id are taken from the
    // signed-in session instead of the view model.
    auto sheet = KvrMoreViewController::initWithUserDetail(0, nullptr, nullptr, [self] {
        if (const auto page = self.lock())
            popup::dismissPopupViewControllerAnimated(*page, true, nullptr);
    });
    auto& session = MySelfSingleton::sharedInstance();
    // The session must hold a god model here. configUIWithIsMySelf keeps to that by setting the
    // button that leads here only when isGod is true. The final false leaves out follow, remark
    // and report actions, which make no sense on oneself.
    presentShareSheet(sheet, session.nickname().value_or(""), session.avatar(), session.god_model()->god_id, false);
}

void UserProfileDetailViewController::presentShareSheet(const SheetPtr& sheet, const std::string& name, const std::string& avatar,
                                                        const std::optional<std::string>& godId, bool withActions)
{
    // Title, link and picture live on the page because the WeChat blocks read them when tapped,
    // not when they are installed. Each new sheet overwrites them.
    shareTitle_ = godShareTitle(name);
    shareLink_ = godShareLink(godId);
    // The same address serves as cache key and as download address, so a thumbnail loaded here can
    // be found by the cache lookup next time.
    const auto thumbnailURL = avatar + pictureurl::kSmallAvatarSuffix;
    shareImage_ = ui::WebImage::shared().cachedImage(thumbnailURL);
    const WeakPage self = std::static_pointer_cast<UserProfileDetailViewController>(shared_from_this());
    const WeakSheet weakSheet = sheet;
    if (shareImage_) {
        sheet->reloadTableViewWithImageIsNil(false);
        // Queued rather than called directly, so that the blocks go in on a later turn of the main
        // queue, after the sheet has been presented below.
        gcd::async([self, weakSheet, withActions] {
            if (const auto page = self.lock())
                page->installSheetBlocks(weakSheet.lock(), true, withActions);
        });
    } else {
        // True means there is no picture yet. shareImage_ is null at this point, which also drops
        // the picture of an earlier sheet.
        sheet->reloadTableViewWithImageIsNil(true);
        ui::WebImage::Options options;
        options.retryFailed = false;
        ui::WebImage::shared().load(
            thumbnailURL,
            [self, weakSheet, withActions](ui::ImagePtr image, const std::string&) {
                // The result is handed to the queue before it touches the page or the sheet;
                // either may have gone while the picture was loading.
                gcd::async([self, weakSheet, withActions, image] {
                    const auto page = self.lock();
                    if (!page)
                        return;
                    // When the load fails shareImage_ stays null and the next call gets false, so
                    // the two WeChat blocks are left out while the other actions are still
                    // installed.
                    if (image)
                        page->shareImage_ = image;
                    page->installSheetBlocks(weakSheet.lock(), image != nullptr, withActions);
                });
            },
            options);
    }
    // Reached on both branches without waiting for the load, so a slow network never delays the
    // sheet.
    popup::presentPopupViewController(*this, sheet, true, nullptr);
}

void UserProfileDetailViewController::installSheetBlocks(const SheetPtr& sheet, bool withWeixin, bool withActions)
{
    // The sheet may have been closed and released while the picture was loading; there is then
    // nothing to fill.
    if (!sheet)
        return;
    const WeakPage self = std::static_pointer_cast<UserProfileDetailViewController>(shared_from_this());
    const WeakSheet weakSheet = sheet;
    auto& blocks = sheet->blocks;
    if (withWeixin) {
        // The reference capture is fine because shareTo is used only within this call. The block
        // it returns holds its own copies of the weak pointers and of the scene.
        const auto shareTo = [&](int scene) {
            return closingAction(self, weakSheet, [scene](UserProfileDetailViewController& page, const SheetPtr&) {
                KShareMethod::weixinShareWithTitle(page.shareTitle_, "", page.shareImage_, page.shareLink_, scene);
            });
        };
        // WeChat numbers its share targets: 0 is a chat session and 1 the timeline.
        blocks.shareToWeixinSessionBlock = shareTo(0);
        blocks.shareToWeixinTimelineBlock = shareTo(1);
    }
    // A share of one's own profile stops here, with at most the WeChat blocks set.
    if (!withActions)
        return;
    // The sheet is passed on because unfollowUser later hands it to
    // changeCollectFriendsWithStatus.
    blocks.unfollowBlock = closingAction(self, weakSheet, [](UserProfileDetailViewController& page, const SheetPtr& shown) {
        page.unfollowUser(shown);
    });
    blocks.unfriendBlock = closingAction(self, weakSheet, [](UserProfileDetailViewController& page, const SheetPtr&) {
        // Nothing is sent yet, the user is only asked. The page keeps the alert so that
        // clickedButtonAtIndex can recognise it by address and send the request from there.
        page.unfriendAlertView_ = std::make_shared<ui::AlertView>(
            "提示", "拉黑后将不会收到对方消息,请在\"我的-设置-通讯录黑名单\"中解除,是否确定?",
            std::static_pointer_cast<UserProfileDetailViewController>(page.shared_from_this()), "取消", std::vector<std::string>{"确定"});
        page.unfriendAlertView_->show();
    });
    blocks.unfriendAndReportBlock = closingAction(self, weakSheet, [](UserProfileDetailViewController& page, const SheetPtr&) {
        auto report = std::make_shared<UnfriendAndReportViewController>(page.userProfileViewModel_->userProfile);
        // The follow state is read when the report succeeds, not when the screen is pushed, so the
        // bottom buttons reflect any change made in between. The weak pointer stops the report
        // screen from keeping this page alive.
        report->setReportSuccess([weak = WeakPage(std::static_pointer_cast<UserProfileDetailViewController>(page.shared_from_this()))] {
            if (const auto shown = weak.lock())
                shown->userProfileBottomView_->updateButtonsLayoutWithIsGod(shown->userProfileViewModel_->isGod,
                                                                            shown->userProfileViewModel_->isFollowed);
        });
        pushFrom(page, report);
    });
    blocks.remarkBlock = closingAction(self, weakSheet, [](UserProfileDetailViewController& page, const SheetPtr&) {
        page.openRemarkEditor();
    });
    // Unlike its neighbours this block does not close the sheet, and so passes it along with the
    // new star status.
    blocks.collectFriendBlock = [self, weakSheet](const std::string& isStar) {
        if (const auto page = self.lock())
            page->changeCollectFriendsWithStatus(isStar, weakSheet.lock());
    };
    blocks.refreshBlock = closingAction(self, weakSheet, [](UserProfileDetailViewController& page, const SheetPtr&) {
        page.getUserProfile(true);
    });
}

void UserProfileDetailViewController::unfollowUser(const SheetPtr& sheet)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    // The callback holds the sheet weakly, so a request under way does not keep a closed sheet in
    // memory. Its order matters to whoever set unfollowSuccessBlock: that block runs before the
    // page itself shows the user as unfollowed.
    sendAction(std::make_shared<UnFollowUserRequest>(MySelfSingleton::sharedInstance().token(), userToken_), kUnfollowRefusedSeconds,
               [weakSheet = WeakSheet(sheet)](UserProfileDetailViewController& page, const KvrResult&) {
                   if (page.unfollowSuccessBlock)
                       page.unfollowSuccessBlock();
                   page.applyFollowed(false);
                   // An unfollowed user is no starred friend either.
                   page.changeCollectFriendsWithStatus("0", weakSheet.lock());
               });
}

void UserProfileDetailViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex)
{
    // The page may be the delegate of other alerts too, so the address is compared first. Index 1
    // is the confirming button, after the cancel button at 0.
    if (&alert == unfriendAlertView_.get() && buttonIndex == 1)
        unfriendUser();
}

void UserProfileDetailViewController::unfriendUser()
{
    if (!userProfileViewModel_)
        return;
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    sendAction(std::make_shared<UnfriendRequest>(MySelfSingleton::sharedInstance().token(), userToken_), kUnfriendRefusedSeconds,
               [](UserProfileDetailViewController& page, const KvrResult&) {
                   // Unfriending reports through the same block as unfollowing, so its owner
                   // cannot tell the two apart.
                   if (page.unfollowSuccessBlock)
                       page.unfollowSuccessBlock();
                   // The locally stored alias is filed under the pair of own token and the other
                   // user's token, and goes away with the friendship.
                   AliasManagerMethod::deleteAliasToAliasPlistFile(MySelfSingleton::sharedInstance().token(), page.userToken_);
                   page.applyFollowed(false);
                   // No sheet is passed, because it was closed before the alert asked for
                   // confirmation.
                   page.changeCollectFriendsWithStatus("0", nullptr);
                   KvrNestUtility::showTextHudInView(page.view().get(), true, localizedString("Unfriend Success"), kUnfriendDoneSeconds);
               });
}

void UserProfileDetailViewController::openRemarkEditor()
{
    const auto& profile = *userProfileViewModel_->userProfile;
    // The editor gets the profile's own nickname, not the alias that may be on display. The view
    // model and its profile must both be set.
    auto remark = std::make_shared<UserRemarkViewController>(userToken_, profile.nickname.value_or(""));
    const WeakPage self = std::static_pointer_cast<UserProfileDetailViewController>(shared_from_this());
    remark->setRemarkBlock([self](const std::string& alias) {
        if (const auto page = self.lock()) {
            // The view model changes first because the header is then drawn from it. The title set
            // here lasts only until the next scroll, when scrollViewDidScroll sets it from
            // nickNameText or clears it.
            page->userProfileViewModel_->changeUserAliasName(alias);
            page->setTitle(alias);
            page->userProfileHeaderView_->configWithUserProfileViewModel(*page->userProfileViewModel_);
        }
    });
    remark->setDeleteRemark([self] {
        if (const auto page = self.lock()) {
            // Deleting the remark takes the reverse path: the view model returns to the original
            // name, and title and header follow.
            page->userProfileViewModel_->changeUserOriginalNickName();
            page->setTitle(page->userProfileViewModel_->userProfile->nickname.value_or(""));
            page->userProfileHeaderView_->configWithUserProfileViewModel(*page->userProfileViewModel_);
        }
    });
    pushFrom(*this, remark);
}

} // namespace kvr
