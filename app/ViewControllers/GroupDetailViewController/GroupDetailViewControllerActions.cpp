/*
 * Handles what the viewer can do once the group is loaded: ask to join, open the chat, and use the
 * more sheet to invite, share or reach the settings. Opening the sheet looks for the share
 * thumbnail in the image cache and otherwise loads it, then wires the share blocks with the state
 * that tells shareGroup where its picture comes from. The actions rely on the record and view
 * model that showGroupDetail sets together, and return early without them.
 */
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"

#include "GroupShare.h"
#include "KShareMethod.h"
#include "MainTabBarController.h"
#include "Navigation/ChatOpening.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/GroupSettingsMemberViewController/GroupSettingsMemberViewController.h"
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingsUserViewController.h"
#include "ViewControllers/InviteKvrFriendJoinGroupViewController/InviteKvrFriendJoinGroupViewController.h"
#include "ViewControllers/KVRGroupMoreViewController/KVRGroupMoreViewController.h"
#include "ViewControllers/RequestJoinGroupViewController/RequestJoinGroupViewController.h"

#include "dispatch/MainQueue.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

// The page's own share modes. shareGroup turns them into the WeChat call's last argument: 1
// becomes 0 for a chat, 2 becomes 1 for the timeline.
constexpr int kGroupShareToSession = 1;
constexpr int kGroupShareToTimeline = 2;
// Tells shareGroup which picture to take: 1 reads shareImage_ when the share runs, 0 uses the
// image handed over with the call.
constexpr int kGroupShareCachedImage = 1;
constexpr int kGroupShareGivenImage = 0;

} // namespace

// What the viewer does on the group page: asking to join, the group chat, the more sheet and
// sharing. The page answers only while it exists: every block holds it weakly.

bool GroupDetailViewController::mainTabBarControllerShowLoginViewController() { return MainTabBarController::showLoginForVisitor(*this); }

void GroupDetailViewController::requestJoinGroupButtonAction()
{
    // The guest check runs first, so a guest gets the login screen even while the record hasn't
    // loaded yet.
    if (mainTabBarControllerShowLoginViewController() || !groupDetail_)
        return;
    pushScreen(std::make_shared<RequestJoinGroupViewController>(groupDetail_->id.value_or("")));
}

void GroupDetailViewController::sendMessageButtonAction()
{
    if (!groupDetail_)
        return;
    // The chat is already the screen beneath this one, so going back returns to it instead of
    // stacking a second copy.
    if (isFromChat) {
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    const auto& group = *groupDetail_;
    // The chat is opened by hx_groupid, a separate field from the group's own id, which travels
    // with the name and picture. Missing values become empty strings.
    ChatOpening::openTeamChatFromScreen(*this, group.hx_groupid.value_or(""),
                                        {group.id.value_or(""), group.name.value_or(""), group.image.value_or("")});
}

// The more sheet ----------------------------------------------------------------------------------

std::string GroupDetailViewController::shareTitle() const { return groupshare::title(*groupDetail_); }

// Like shareTitle(), dereferences the record unchecked, so call it only after a successful load.
// shareThumbnailURL() does check and gives an empty string instead.
std::string GroupDetailViewController::shareLink() const { return groupshare::link(*groupDetail_); }

std::string GroupDetailViewController::shareThumbnailURL() const { return groupDetail_ ? groupshare::thumbnailURL(*groupDetail_) : std::string(); }

void GroupDetailViewController::dismissMoreSheet() { popup::dismissPopupViewControllerAnimated(*this, true, nullptr); }

void GroupDetailViewController::moreActionButtonAction()
{
    if (!groupDetailViewModel_)
        return;
    auto sheet = std::make_shared<KVRGroupMoreViewController>(groupDetailViewModel_,
                                                              ui::weakAction(this, &GroupDetailViewController::dismissMoreSheet));
    sheet->inviteKvrFriendBlock = [weakSelf = weak_from_this()] {
        const auto self = std::static_pointer_cast<GroupDetailViewController>(weakSelf.lock());
        if (!self)
            return;
        // The sheet is dismissed before the invite screen is pushed.
        self->dismissMoreSheet();
        self->pushScreen(std::make_shared<InviteKvrFriendJoinGroupViewController>(self->groupDetail_));
    };
    const auto thumbnail = shareThumbnailURL();
    // Overwrites the picture kept from an earlier opening, and becomes null when the cache has
    // none; the null then selects the loading branch.
    shareImage_ = ui::WebImage::shared().cachedImage(thumbnail);
    if (shareImage_) {
        sheet->reloadTableViewWithImageIsNil(false);
        setShareBlocks(*sheet, kGroupShareCachedImage, nullptr);
    } else {
        // Until the load finishes, the sheet has no share blocks from this page; the callback
        // below adds them.
        sheet->reloadTableViewWithImageIsNil(true);
        const std::weak_ptr<ui::ViewController> weakSheet = sheet;
        ui::WebImage::shared().load(thumbnail, [weakSelf = weak_from_this(), weakSheet](ui::ImagePtr image, const std::string&) {
            const auto self = std::static_pointer_cast<GroupDetailViewController>(weakSelf.lock());
            const auto openSheet = std::static_pointer_cast<KVRGroupMoreViewController>(weakSheet.lock());
            // If the sheet was closed in the meantime there is nothing left to wire. The image
            // goes into the blocks and not into shareImage_, hence the given-image state.
            if (self && openSheet)
                self->setShareBlocks(*openSheet, kGroupShareGivenImage, image);
        });
    }
    sheet->groupSettingBlock = ui::weakAction(this, &GroupDetailViewController::openGroupSettings);
    popup::presentPopupViewController(*this, sheet, true, nullptr);
}

// Needs a loaded record, since the title and link are worked out here, when the blocks are made,
// and not at the tap. The raw this is used only by the outer lambda, which runs before this method
// returns; the stored blocks carry a weak pointer.
void GroupDetailViewController::setShareBlocks(KVRGroupMoreViewController& sheet, int shareImageState, const ui::ImagePtr& image)
{
    const auto shareTo = [this, shareImageState, image](int mode) {
        return [weakSelf = weak_from_this(), mode, shareImageState, image, title = shareTitle(), link = shareLink()] {
            if (const auto self = std::static_pointer_cast<GroupDetailViewController>(weakSelf.lock()))
                self->shareGroup(mode, shareImageState, image, title, link);
        };
    };
    sheet.inviteWeixinSessionBlock = shareTo(kGroupShareToSession);
    sheet.inviteWeixinTimelineBlock = shareTo(kGroupShareToTimeline);
}

// Picks the settings screen by relation. An outsider gets none, and the sheet is dismissed in
// every case.
void GroupDetailViewController::openGroupSettings()
{
    if (!groupDetailViewModel_)
        return;
    const auto relation = groupDetailViewModel_->groupRelationship();
    if (relation == GroupDetailViewModel::Member) {
        pushScreen(std::make_shared<GroupSettingsMemberViewController>(groupDetail_));
    } else if (relation == GroupDetailViewModel::Owner) {
        auto settings = std::make_shared<GroupSettingsUserViewController>(groupDetail_);
        // Reloads at once when a change is reported, unlike the member list, whose removals wait
        // until the page appears again.
        settings->done = [reload = ui::weakAction(this, &GroupDetailViewController::fetchGroupDetail)](bool changed) {
            if (changed)
                reload();
        };
        pushScreen(settings);
    }
    dismissMoreSheet();
}

void GroupDetailViewController::shareGroup(int mode, int shareImageState, ui::ImagePtr image, std::string title, std::string link)
{
    // The arguments move into the queued block, so it doesn't depend on the caller's copies, which
    // may be gone by the time it runs.
    gcd::async([weakSelf = weak_from_this(), mode, shareImageState, image = std::move(image), title = std::move(title),
                link = std::move(link)] {
        const auto self = std::static_pointer_cast<GroupDetailViewController>(weakSelf.lock());
        if (!self)
            return;
        const auto picture = shareImageState == kGroupShareCachedImage ? self->shareImage_ : image;
        // Checked before the sheet is dismissed, so a share without a picture, or with a mode such
        // as 3, leaves the sheet open and sends nothing.
        if (!picture || (mode != kGroupShareToSession && mode != kGroupShareToTimeline))
            return;
        self->dismissMoreSheet();
        KShareMethod::weixinShareWithTitle(title, "", picture, link, mode == kGroupShareToSession ? 0 : 1);
    });
}

} // namespace kvr
