/*
 * Drives the profile page's single table, which shows one of three tabs at a time: categories,
 * feeds or details. userProfileType_ picks the row count, cells, heights and tap handling, so
 * these methods must agree on what each row is. adjustTableViewContentOffsetWithCategoryTag
 * changes the tab, reloads the table and restores the scroll position. Filler rows pad the shorter
 * tabs so that the tab strip can still reach the top. Scrolling in turn drives the cover picture,
 * the navigation bar's colour and the title. Without a view model the table has no rows, which is
 * why the cell methods use it unchecked.
 */
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "KvrNestUtility.h"
#include "KvrServiceAccounts.h"
#include "Models/Upload/PictureUrl.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "ViewControllers/GodCategoryDetailViewController/GodCategoryDetailViewController.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "ViewControllers/UserProfileDetailViewController/FeedAndTimeTableViewCell.h"
#include "ViewControllers/UserProfileDetailViewController/GodCategoryAptitudeCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileNoNetworkRefreshView.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

/// The one-category filler is 102.3 rather than 102.5 below the row, as the page always had it.
constexpr double kOneCategoryFillerRow = 102.3;
constexpr double kTwoCategoriesRows = 205;
constexpr double kStripStaysOnTop = 179;
constexpr double kBarFadeDistance = 90;
constexpr double kTitleAppearsAt = 100;
constexpr double kNoFeedPictureWidth = 116;
constexpr double kNoFeedPictureHeight = 77;
constexpr long kNoFeedPictureTag = 4101;
constexpr double kIdentityGuideLeft = 10;
constexpr double kIdentityGuideWidth = 245;
constexpr double kIdentityGuideHeight = 128;

// A negative row becomes 0 before the cast; cast directly, -1 would turn into a huge index.
std::size_t rowIndex(ui::IndexPath path) { return static_cast<std::size_t>(std::max(0L, path.row)); }

std::shared_ptr<ui::TableViewCell> plainCell(ui::TableView& table, const char* identifier)
{
    // The identifier keeps the reuse pools apart: feedCell adds a picture to the cells it gets
    // here, and such a cell must not come back as a blank filler row.
    auto cell = table.dequeueReusableCell(identifier);
    if (!cell)
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::clearColor());
    return cell;
}

} // namespace

bool UserProfileDetailViewController::isOwnProfile() const
{
    // False as long as no profile is loaded. The comparison uses the session's user_token(), not
    // the token() that requests are sent with.
    return userProfileViewModel_ && userProfileViewModel_->userToken() == MySelfSingleton::sharedInstance().user_token();
}

// One's own profile hides the bottom bar, so its filler may use that space as well.
double UserProfileDetailViewController::bottomAllowance() const { return isOwnProfile() ? 0 : kBottomBarHeight; }

double UserProfileDetailViewController::fillerHeight(double content) const
{
    const double screenHeight = ui::Screen::main().bounds().height();
    // Content, filler and tab strip together fill the screen between the bars and the bottom
    // allowance. If 400 points remain after those deductions, content of 150 gets a filler of 250,
    // and content of 500 gets 0 instead of a negative height.
    return std::max(0.0, screenHeight - kBarsHeight - content - bottomAllowance() - kTabStripHeight);
}

void UserProfileDetailViewController::layOutTable(bool aboveBottomBar)
{
    const double screenWidth = ui::Screen::main().bounds().width();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    // With the bottom bar showing, the table ends at its upper edge, so the last row is not hidden
    // behind it.
    const double bottom = aboveBottomBar ? bounds.height() - kBottomBarHeight : bounds.height();
    // The height is held at 0 or more because the view may not have its final size yet. The table,
    // the bottom bar and the guide must all exist before this runs.
    tableView_->setFrame({0, top, screenWidth, std::max(0.0, bottom - top)});
    userProfileBottomView_->setFrame({0, bounds.height() - kBottomBarHeight, bounds.width(), kBottomBarHeight});
    identityAuthenticationGuideView_->setFrame({kIdentityGuideLeft, bounds.height() - kBottomBarHeight - kIdentityGuideHeight,
                                                kIdentityGuideWidth, kIdentityGuideHeight});
}

void UserProfileDetailViewController::configUIWithIsMySelf(bool isMySelf, bool isGod)
{
    if (isMySelf) {
        // On one's own page only a god has something to share; otherwise the button is removed,
        // which also clears one set by an earlier call.
        navigationItem().setRightBarButtonItem(
            isGod ? KvrNestUtility::getNavBtn("gengduo.png", ui::weakAction(this, &UserProfileDetailViewController::editAndShareBarButtonItemAction))
                  : nullptr);
        userProfileBottomView_->setHidden(true);
        layOutTable(false);
    } else {
        navigationItem().setRightBarButtonItem(
            KvrNestUtility::getNavBtn("gengduo.png", ui::weakAction(this, &UserProfileDetailViewController::moreBarButtonItemAction)));
        userProfileBottomView_->setHidden(false);
        layOutTable(true);
    }
    // This has to come last: both branches above set the button, and a customer service account
    // shows none whichever branch ran.
    if (KvrServiceAccounts::isCustomerService(userToken_))
        navigationItem().setRightBarButtonItem(nullptr);
}

void UserProfileDetailViewController::adjustTableViewContentOffsetWithCategoryTag(long tag)
{
    // The offset is filed under the tab being left, so this must happen before userProfileType_
    // changes.
    const auto offset = tableView_->contentOffset();
    switch (userProfileType_) {
    case CategoriesTab: categoryContentOffset_ = offset; break;
    case FeedsTab: feedListContentOffset_ = offset; break;
    default: userDetailContentOffset_ = offset; break;
    }
    switch (tag) {
    case UserProfileSwitchTabView::kCategoryTag: userProfileType_ = CategoriesTab; break;
    case UserProfileSwitchTabView::kFeedTag: userProfileType_ = FeedsTab; break;
    case UserProfileSwitchTabView::kDetailTag: userProfileType_ = DetailsTab; break;
    // An unknown tag keeps the current tab, and the table is simply reloaded.
    default: break;
    }
    // Taken before the reload, so the decision below rests on where the old tab stood. The reload
    // must precede setContentOffset, because the new tab's rows decide how far the table can
    // scroll.
    lastContentOffset_ = offset;
    tableView_->reloadData();
    if (lastContentOffset_.y > kStripStaysOnTop) {
        // The header is scrolled away: the new tab comes back where it was left, the strip on top.
        const auto remembered = userProfileType_ == CategoriesTab ? categoryContentOffset_
                                : userProfileType_ == FeedsTab    ? feedListContentOffset_
                                                                  : userDetailContentOffset_;
        // Leaving a tab at 400, a new tab remembered at 50 opens at 179, with the strip just at
        // the top, and one remembered at 600 opens at 600. Had the old tab stood at 100, the
        // header would still be in view and the new tab would open at 100 whatever it remembered.
        tableView_->setContentOffset(remembered.y < kStripStaysOnTop ? ui::Point{0, kStripStaysOnTop} : remembered);
    } else {
        tableView_->setContentOffset(lastContentOffset_);
    }
    // Only the feeds load further pages, so the other tabs lose the footer.
    attachFeedsFooter(userProfileType_ == FeedsTab);
}

void UserProfileDetailViewController::attachFeedsFooter(bool attached)
{
    if (!attached) {
        tableView_->setRefreshFooter(nullptr);
        return;
    }
    // A footer already in place is kept, so repeated calls neither replace it nor attach
    // feedPages_ a second time.
    if (!tableView_->refreshFooter()) {
        tableView_->setRefreshFooter(
            spinnerOnlyFooter(ui::weakAction(this, &UserProfileDetailViewController::tableViewFooterRefresh)));
        feedPages_.attach(*tableView_);
    }
}

void UserProfileDetailViewController::hideIdentityGuide()
{
    if (identityAuthenticationGuideView_ && !identityAuthenticationGuideView_->isHidden())
        identityAuthenticationGuideView_->setHidden(true);
}

void UserProfileDetailViewController::openPhoto(const std::string& thumbnailURL, const ui::ImageViewPtr& from)
{
    hideIdentityGuide();
    std::string url = thumbnailURL;
    const std::string suffix = pictureurl::kThumbnailSuffix;
    // Every occurrence of the thumbnail suffix is cut out, which leaves the address of the full
    // picture. An address without the suffix passes unchanged.
    for (auto at = url.find(suffix); at != std::string::npos; at = url.find(suffix))
        url.erase(at, suffix.size());
    KvrNestUtility::showPhotoBrowserWithPhotoURLArray({std::any(url)}, 0, *this, from);
}

void UserProfileDetailViewController::openGroup(const std::shared_ptr<ui::View>& tapped)
{
    long index = 0;
    // Pictures and names carry their group's index on top of separate base tags: a picture tagged
    // kGroupPictureTag + 2 and a label tagged kGroupNameTag + 2 both open group 2. Any other kind
    // of view leaves the index at 0.
    if (std::dynamic_pointer_cast<ui::ImageView>(tapped))
        index = tapped->tag() - UserProfileExtraInfoView::kGroupPictureTag;
    else if (std::dynamic_pointer_cast<ui::Label>(tapped))
        index = tapped->tag() - UserProfileExtraInfoView::kGroupNameTag;
    const auto& groups = userProfileViewModel_->groupInUserDetailList;
    // The negative test must come before the cast, which would turn -1 into a very large number.
    // Empty entries in the list are ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= groups.size() || !groups[static_cast<std::size_t>(index)])
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(GroupDetailViewController::initWithGroup(groups[static_cast<std::size_t>(index)]->group), true);
}

// The table.

long UserProfileDetailViewController::numberOfRows(ui::TableView& table, long)
{
    if (!userProfileViewModel_) {
        // The retry view appears only once the first load is over, so a page that is still loading
        // stays blank instead of reporting a network problem.
        if (!isFirstLoad_) {
            const std::weak_ptr<UserProfileDetailViewController> self =
                std::static_pointer_cast<UserProfileDetailViewController>(shared_from_this());
            table.setBackgroundView(std::make_shared<UserProfileNoNetworkRefreshView>(table.frame(), [self] {
                if (const auto page = self.lock())
                    page->getUserProfile(false);
            }));
        }
        return 0;
    }
    // An empty view replaces the retry view that a failed load may have left behind.
    table.setBackgroundView(std::make_shared<ui::View>());
    switch (userProfileType_) {
    // The extra row is the filler below the categories.
    case CategoriesTab: return static_cast<long>(userProfileViewModel_->categoryDetailModelList.size()) + 1;
    // An empty list still yields one row, which feedCell uses for the placeholder picture.
    case FeedsTab: return std::max<long>(1, static_cast<long>(userProfileViewModel_->feedViewModelList.size()));
    default: return 2;
    }
}

std::shared_ptr<ui::TableViewCell> UserProfileDetailViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    switch (userProfileType_) {
    case CategoriesTab: return categoryCell(table, path);
    case FeedsTab: return feedCell(table, path);
    default: break;
    }
    // The details tab has two rows, the card at 0 and the filler at 1.
    if (path.row != 0)
        return plainCell(table, kFillerCellId);
    // The page owns this one cell instead of taking it from the reuse pool, so its blocks are set
    // once and only its contents are refreshed below.
    if (!userProfileExtraInfoTableViewCell_) {
        userProfileExtraInfoTableViewCell_ = std::make_shared<UserProfileExtraInfoTableViewCell>();
        const std::weak_ptr<UserProfileDetailViewController> self =
            std::static_pointer_cast<UserProfileDetailViewController>(shared_from_this());
        // The page owns the cell and the cell owns this block, so a strong pointer back to the
        // page would form a cycle.
        userProfileExtraInfoTableViewCell_->showAllGroupsBlock = [self] {
            if (const auto page = self.lock()) {
                // The flag also makes heightForRow choose the taller height, so the whole table is
                // reloaded and asks for height and contents again.
                page->isShowAllGroup_ = true;
                page->tableView_->reloadData();
            }
        };
        userProfileExtraInfoTableViewCell_->userDetailGroupTapBlock = ui::weakCall(this, &UserProfileDetailViewController::openGroup);
    }
    userProfileExtraInfoTableViewCell_->configWithUserProfileViewModel(*userProfileViewModel_, isShowAllGroup_);
    return userProfileExtraInfoTableViewCell_;
}

std::shared_ptr<ui::TableViewCell> UserProfileDetailViewController::categoryCell(ui::TableView& table, ui::IndexPath path)
{
    const auto& categories = userProfileViewModel_->categoryDetailModelList;
    const auto row = rowIndex(path);
    // The row after the last category is the filler. An empty entry gets a blank cell too, though
    // heightForRow still gives it a full category row.
    if (row >= categories.size() || !categories[row])
        return plainCell(table, kFillerCellId);
    auto cell = std::dynamic_pointer_cast<GodCategoryAptitudeCell>(table.dequeueReusableCell(kCategoryCellId));
    if (!cell)
        cell = std::make_shared<GodCategoryAptitudeCell>(ui::TableViewCellStyle::Default, kCategoryCellId);
    cell->configWithCategoryDetailViewModel(*categories[row]);
    const std::weak_ptr<UserProfileDetailViewController> self =
        std::static_pointer_cast<UserProfileDetailViewController>(shared_from_this());
    // Copied into the block so that a later tap does not depend on a category list that a refresh
    // may have replaced. The block is set anew on every use, so a recycled cell opens the photo of
    // its present row.
    const auto imageURL = categories[row]->imageURL;
    cell->avatarImageViewTapBlock = [self, imageURL](const ui::ImageViewPtr& tapped) {
        if (const auto page = self.lock())
            page->openPhoto(imageURL, tapped);
    };
    return cell;
}

std::shared_ptr<ui::TableViewCell> UserProfileDetailViewController::feedCell(ui::TableView& table, ui::IndexPath path)
{
    const auto& feeds = userProfileViewModel_->feedViewModelList;
    const auto row = rowIndex(path);
    if (feeds.empty()) {
        auto cell = plainCell(table, kNoFeedCellId);
        // The tag finds the picture in a recycled cell, so it is added only once; its frame is set
        // on every pass.
        auto picture = cell->contentView()->viewWithTag(kNoFeedPictureTag);
        if (!picture) {
            picture = std::make_shared<ui::ImageView>(ui::Image::named("userprofileFeed"));
            picture->setTag(kNoFeedPictureTag);
            cell->contentView()->addSubview(picture);
        }
        const auto screen = ui::Screen::main().bounds();
        // Centres the picture in what the cover, bottom bar and tab strip leave free. With 400
        // points left the centre is at 200 and the picture's top at 200 - 38.5 = 161.5.
        const double centreY = (screen.height() - UserProfileHeaderView::kCoverHeight - kBottomBarHeight - kTabStripHeight) / 2;
        picture->setFrame({screen.width() / 2 - kNoFeedPictureWidth / 2, centreY - kNoFeedPictureHeight / 2, kNoFeedPictureWidth,
                           kNoFeedPictureHeight});
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<FeedAndTimeTableViewCell>(table.dequeueReusableCell(kFeedCellId));
    if (!cell)
        cell = std::make_shared<FeedAndTimeTableViewCell>(ui::TableViewCellStyle::Default, kFeedCellId);
    // A row past the end or an empty entry is returned without being configured; heightForRow
    // gives it no height, so it is not seen.
    if (row < feeds.size() && feeds[row]) {
        cell->configWithViewModel(*feeds[row], isRewardHidden_, feeds[row]->isRewardEnable);
        cell->commentButtonActionBlock = ui::weakCall(this, &UserProfileDetailViewController::commentButtonAction);
        cell->rewardButtonActionBlock = ui::weakCall(this, &UserProfileDetailViewController::rewardButtonAction);
        cell->loveButtonActionBlock = ui::weakCall(this, &UserProfileDetailViewController::loveFeedButtonAction);
    }
    return cell;
}

std::optional<double> UserProfileDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // Zero rather than no value, in case a height is asked for before the profile has arrived.
    if (!userProfileViewModel_)
        return 0.0;
    const auto row = rowIndex(path);
    switch (userProfileType_) {
    case CategoriesTab: {
        const auto count = userProfileViewModel_->categoryDetailModelList.size();
        if (row < count)
            return kCategoryRowHeight;
        // One and two categories use fixed sums, larger counts multiply the row height, and a
        // count of 0 leaves the whole area to the filler.
        const double rows = count == 1 ? kOneCategoryFillerRow : count == 2 ? kTwoCategoriesRows : kCategoryRowHeight * static_cast<double>(count);
        return fillerHeight(rows);
    }
    case FeedsTab: {
        const auto& feeds = userProfileViewModel_->feedViewModelList;
        // The placeholder is the only row, so it takes all the space that is left.
        if (feeds.empty())
            return fillerHeight(0);
        // The row shows no comment preview, so it leaves no room for one under its buttons.
        return row < feeds.size() && feeds[row] ? feeds[row]->feedCellHeightWithoutComments() + 12 : 0;
    }
    default: {
        // Both rows start from the same height, so when the group list expands the filler shrinks
        // by as much, down to 0.
        const double details = isShowAllGroup_ ? userProfileViewModel_->extraInfoCellHeight
                                               : userProfileViewModel_->extraInfoHiddenGroupCellHeight;
        return row == 0 ? details : fillerHeight(details);
    }
    }
}

std::optional<double> UserProfileDetailViewController::heightForHeader(ui::TableView&, long)
{
    // Without a profile the strip is hidden and its header takes the least height there is.
    return userProfileViewModel_ ? kTabStripHeight : 0.01;
}

std::shared_ptr<ui::View> UserProfileDetailViewController::viewForHeader(ui::TableView&, long)
{
    // The same strip is returned for every tab and only hidden, so it keeps its state across
    // reloads.
    userProfileSwitchTabView_->setHidden(!userProfileViewModel_);
    return userProfileSwitchTabView_;
}

void UserProfileDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    hideIdentityGuide();
    table.deselectRow(path, true);
    if (!userProfileViewModel_)
        return;
    const auto row = rowIndex(path);
    // With no feeds the size is 0, so a tap on the placeholder falls through and is dropped by the
    // tab check below.
    if (userProfileType_ == FeedsTab && row < userProfileViewModel_->feedViewModelList.size()) {
        openFeed(path.row);
        return;
    }
    const auto& categories = userProfileViewModel_->categoryDetailModelList;
    // This also drops taps on the filler, whose index equals the number of categories.
    if (userProfileType_ != CategoriesTab || row >= categories.size())
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(
            std::make_shared<GodCategoryDetailViewController>(userProfileViewModel_, path.row, categories[row]), true);
}

void UserProfileDetailViewController::scrollViewWillBeginDragging(ui::ScrollView&) { hideIdentityGuide(); }

void UserProfileDetailViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const double y = scrollView.contentOffset().y;
    auto* navigation = navigationController();
    if (y < 0) {
        // Pulled down: the cover stretches with the pull.
        const double width = ui::Screen::main().bounds().width();
        // At y = -50 the top edge moves up by 50 and the height grows by 50, so the lower edge of
        // the cover stays where it was and only the picture stretches.
        userProfileHeaderView_->backgroundImageView()->setFrame(
            {0, y - kBarsHeight, width, UserProfileHeaderView::kCoverHeight - y});
        // dontChangeNavigationBarColor_ holds back the colour only; further down the title still
        // follows the scrolling.
        if (navigation && !dontChangeNavigationBarColor_)
            navigation->navigationBar().setOverlayColor(themeColor().withAlpha(0));
        return;
    }
    // The colour fades in over the first 90 points: y = 45 gives an alpha of 0.5, and from 90 on
    // it stays at 1.
    if (navigation && !dontChangeNavigationBarColor_)
        navigation->navigationBar().setOverlayColor(themeColor().withAlpha(std::min(y / kBarFadeDistance, 1.0)));
    // The name shows only above 100 points, after the bar has become fully coloured, and is
    // cleared again on the way back.
    setTitle(y > kTitleAppearsAt && userProfileViewModel_ ? userProfileViewModel_->nickNameText : "");
}

} // namespace kvr
