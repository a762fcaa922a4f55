/*
 * Runs a user's profile page: it builds the views, fills them from a copy on disk if there is one,
 * and replaces that with the server's reply. getUserProfile starts each load and ends in
 * profileArrived or profileFailed, and both close the feed ticket taken at the start. The view
 * model is null until a cached copy or a reply fills it, and whether it is set decides if an error
 * leaves the page as it is or shows a placeholder. Tab choice, no-feed rule and table reload run
 * in that order, since each builds on the one before.
 */
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/KvrModelMapper.h"
#include "Models/Upload/PictureUrl.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"
#include "ui/TabBarController.h"
#include "ui/GestureRecognizer.h"
#include "ui/WebImage.h"
#include "ui/Window.h"

namespace kvr {
namespace {

constexpr const char* kUserProfilesFolder = ".userProfiles";
constexpr double kProfileErrorDuration = 0.5;

} // namespace

UserProfileDetailViewController::UserProfileDetailViewController(std::optional<std::string> userToken, bool isFromChat)
    : isFromChat_(isFromChat), userToken_(userToken.value_or(""))
{
    // The page has its own bar at the bottom.
    hidesBottomBarWhenPushed = true;
}

std::filesystem::path UserProfileDetailViewController::profileCachePath(const std::string& userToken)
{
    // A token from a link may hold "/" or ".."; the safe name keeps the file in its folder.
    return ns::DataRoot::documents() / kUserProfilesFolder / ("." + KvrNestUtility::safeFileName(userToken));
}

// Load.

void UserProfileDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    automaticallyAdjustsScrollViewInsets = false;
    // The profile brings the first page of feeds; the footer asks for page 1 on.
    feedPages_.pageArrived(feedPages_.beginRefresh(), false);
    view()->setBackgroundColor(ui::Color::white(0.973));
    // Any value other than "1" counts as not hidden.
    isAccountHidden_ = KvrNestCacheManager::defaultManager().getApplicationSettings().is_hidden_account == "1";
    isRewardHidden_ = isAccountHidden_;
    // The page owns the views and the views hold these callbacks, so a strong pointer here would
    // keep the page alive for good. shared_from_this also requires that a shared_ptr already owns
    // the page when its view loads.
    const std::weak_ptr<UserProfileDetailViewController> self =
        std::static_pointer_cast<UserProfileDetailViewController>(shared_from_this());

    userProfileBottomView_ = std::make_shared<UserProfileBottomView>();
    userProfileBottomView_->followUserButtonActionBlock = ui::weakCall(this, &UserProfileDetailViewController::followUserButtonAction);
    userProfileBottomView_->chatToUserButtonActionBlock = ui::weakCall(this, &UserProfileDetailViewController::chatToUserButtonAction);
    userProfileBottomView_->orderUserButtonActionBlock = ui::weakCall(this, &UserProfileDetailViewController::orderUserButtonAction);
    userProfileBottomView_->chooseOrderButtonTitleWith(isAccountHidden_);
    view()->addSubview(userProfileBottomView_);
    identityAuthenticationGuideView_ = std::make_shared<IdentityAuthenticationGuideView>();
    identityAuthenticationGuideView_->setHidden(true);
    identityAuthenticationGuideView_->setJumpToIdentityAuthenticationBlock(
        ui::weakAction(this, &UserProfileDetailViewController::jumpToIdentityAuthentication));
    view()->addSubview(identityAuthenticationGuideView_);

    // Screens pushed from here show a bare back arrow.
    navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("", nullptr));

    const double screenWidth = ui::Screen::main().bounds().width();
    userProfileHeaderView_ = std::make_shared<UserProfileHeaderView>(ui::Rect{0, 0, screenWidth, kHeaderHeight});
    // Taps on the header stay off until a request has ended; a cached profile alone doesn't turn
    // them on.
    userProfileHeaderView_->setUserInteractionEnabled(false);
    // The page may be gone, or still without a profile, when the tap comes, so both are checked on
    // each tap.
    userProfileHeaderView_->photoImageViewTapActionBlock = [self](const ui::ImageViewPtr& tapped) {
        if (const auto page = self.lock(); page && page->userProfileViewModel_)
            page->openPhoto(page->userProfileViewModel_->avatarImageURL, tapped);
    };
    userProfileHeaderView_->backgroundImageViewTapActionBlock = [self](const ui::ImageViewPtr& tapped) {
        if (const auto page = self.lock(); page && page->userProfileViewModel_)
            page->openPhoto(page->userProfileViewModel_->coverImageURL, tapped);
    };
    userProfileHeaderView_->loveGodBlock = ui::weakAction(this, &UserProfileDetailViewController::loveGod);
    userProfileSwitchTabView_ = std::make_shared<UserProfileSwitchTabView>();
    userProfileSwitchTabView_->changeCategoryBlock = [self](long tag) {
        if (const auto page = self.lock()) {
            page->hideIdentityGuide();
            page->adjustTableViewContentOffsetWithCategoryTag(tag);
        }
    };

    tableView_ = std::make_shared<ui::TableView>(view()->bounds());
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setScrollDelegate(self);
    tableView_->setClipsToBounds(false);
    tableView_->separatorColor = ui::Color::clearColor();
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setTableHeaderView(userProfileHeaderView_);
    // Index 0 puts the table beneath the bottom bar and the identity guide, which were added
    // earlier.
    view()->insertSubview(tableView_, 0);
    layOutTable(true);
    // The bar waits for a server reply, which tells whether the user is a god and is followed. The
    // cached profile doesn't bring it up.
    userProfileBottomView_->setHidden(true);

    getUserProfile(false);
    if (auto* navigation = navigationController())
        navigation->navigationBar().setOverlayColor(ui::Color::clearColor());
    showCachedProfile();

    if (auto* tabs = dynamic_cast<MainTabBarController*>(tabBarController()))
        tabs->setTouristLoginBlock([self] {
            if (const auto page = self.lock())
                page->getUserProfile(true);
        });
}

void UserProfileDetailViewController::showCachedProfile()
{
    // With the error code, a failed check doesn't throw but counts as no cache.
    std::error_code error;
    const auto path = profileCachePath(userToken_);
    if (!std::filesystem::exists(path, error))
        return;
    auto cached = ns::KeyedArchiver::unarchiveObjectWithFile<UserProfileViewModel>(path);
    // Another kind of object has no profile inside; the page then waits for the server.
    if (!cached || !cached->userProfile) {
        KVR_LOGW("the profile cache of this user holds no profile and is ignored");
        return;
    }
    userProfileViewModel_ = std::make_shared<UserProfileViewModel>(std::move(*cached));
    // The tab comes before the no-feed rule, which may override it, and the reload comes last so
    // the rows match the final tab.
    applyDefaultTab();
    userProfileHeaderView_->configWithUserProfileViewModel(*userProfileViewModel_);
    applyNoFeedRule();
    tableView_->reloadData();
}

void UserProfileDetailViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController())
        navigation->navigationBar().setShadowImage(ui::Image::filled(ui::Color::clearColor()));
    // Lowered before the scroll handler is called by hand, so that the handler runs with the flag
    // down; viewWillDisappear raises it again.
    dontChangeNavigationBarColor_ = false;
    if (tableView_)
        scrollViewDidScroll(*tableView_);
    view()->bringSubviewToFront(identityAuthenticationGuideView_.get());
}

void UserProfileDetailViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    hideIdentityGuide();
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setOverlayColor(themeColor().withAlpha(0));
        navigation->navigationBar().resetOverlay();
    }
    dontChangeNavigationBarColor_ = true;
    // The black guide hangs on the window and not on this page's view, so it would stay over the
    // next screen if it weren't taken off here.
    if (blackGuideView_ && blackGuideView_->superview())
        blackGuideView_->removeFromSuperview();
}

// With keepTab the tab on show survives the reload, apart from the no-feed rule; without it the
// default tab is chosen again.
void UserProfileDetailViewController::getUserProfile(bool keepTab)
{
    auto request = std::make_shared<GetUserProfileRequest>(MySelfSingleton::sharedInstance().token(), userToken_);
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    // A new feed list replaces the pages loaded so far: their late replies are dropped.
    const auto feeds = feedPages_.beginRefresh();
    // The request may outlast the page, so the callbacks hold it weakly and do nothing once it is
    // gone. The casts hold because the pointer comes from this very object.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    request->start(
        [weak, keepTab, feeds](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<UserProfileDetailViewController&>(*self).profileArrived(done, keepTab, feeds);
        },
        [weak, feeds](const std::shared_ptr<net::Request>&) {
            if (const auto self = weak.lock())
                static_cast<UserProfileDetailViewController&>(*self).profileFailed(feeds);
        });
}

// Replies.

void UserProfileDetailViewController::profileArrived(const std::shared_ptr<net::Request>& request, bool keepTab,
                                                     const KvrPagedLoad::Ticket& feeds)
{
    // An earlier profileFailed without a profile may have switched scrolling off.
    tableView_->setScrollEnabled(true);
    KvrNestUtility::hideHudInView(view().get());
    const auto reply = KvrResult::of(*request);
    // A refused reply gives null without its result being read, so it leaves through the same
    // branch as a profile that could not be mapped.
    auto profile = reply.succeeded() ? KvrModelMapper::modelFromJson<UserProfile>(reply.result) : nullptr;
    if (!profile) {
        // The ticket has to be closed on this path too, although the request itself went through.
        feedPages_.pageFailed(feeds);
        if (userProfileViewModel_) {
            // Whatever shows stays.
            KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kProfileErrorDuration);
            return;
        }
        // A user the service refuses to show (one it does not know): nothing would ever fill the
        // page, so the refusal shows and the page goes, on the header's dark ground that the bar's
        // white back item reads on.
        userProfileHeaderView_->configWithPlaceholder();
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kProfileErrorDuration, [weakSelf = weak_from_this()] {
            const auto self = weakSelf.lock();
            if (auto* navigation = self ? self->navigationController() : nullptr)
                navigation->popViewController(true);
        });
        return;
    }
    userProfileHeaderView_->setUserInteractionEnabled(true);
    isFirstLoad_ = false;
    userProfileViewModel_ = std::make_shared<UserProfileViewModel>(profile);
    userProfileBottomView_->setHidden(false);
    userProfileBottomView_->updateButtonsLayoutWithIsGod(userProfileViewModel_->isGod, userProfileViewModel_->isFollowed);
    userProfileHeaderView_->configWithUserProfileViewModel(*userProfileViewModel_);
    // The feeds lie beside the profile's own fields in the result, and a missing key is passed on
    // as a null value. They must be in the model before applyNoFeedRule tests them and before the
    // model is archived.
    userProfileViewModel_->changeFeedList(KvrModelMapper::modelsFromJson<Feed>(reply.result.value("dongtai_list", nlohmann::json())));
    feedPages_.pageArrived(feeds, false);
    view()->bringSubviewToFront(userProfileBottomView_.get());
    auto& session = MySelfSingleton::sharedInstance();
    // The page counts as the user's own when the session's user token equals the one the page was
    // opened with.
    configUIWithIsMySelf(session.user_token() == userToken_, session.is_god() == "1");
    if (!keepTab)
        applyDefaultTab();
    // Runs with keepTab as well, so a user who is no god and has no feeds ends up on the detail
    // tab either way.
    applyNoFeedRule();
    // The rows are those of the tab now shown.
    tableView_->reloadData();
    // Needs the final tab, because the guide belongs to the categories tab only.
    showGuideIfDue();
    // Saved last, with the feeds in place, so that showCachedProfile can also judge the no-feed
    // rule. The name comes from the reply's token while reading uses userToken_, so the copy is
    // found again only when the two are equal.
    ns::KeyedArchiver::archiveRootObject(*userProfileViewModel_, profileCachePath(userProfileViewModel_->userToken()));
    prefetchShareAvatar();
}

// A profile already on show, cached or loaded, stays and its header takes taps again. Without one
// the placeholder appears, and scrolling and header taps stay off until a later reply is mapped to
// a profile.
void UserProfileDetailViewController::profileFailed(const KvrPagedLoad::Ticket& feeds)
{
    feedPages_.pageFailed(feeds);
    KvrNestUtility::hideHudInView(view().get());
    isFirstLoad_ = false;
    if (userProfileViewModel_) {
        userProfileHeaderView_->setUserInteractionEnabled(true);
    } else {
        userProfileHeaderView_->configWithPlaceholder();
        tableView_->setScrollEnabled(false);
        userProfileHeaderView_->setUserInteractionEnabled(false);
    }
    tableView_->reloadData();
}

// Sets the table's tab and the switch's buttons together so that they can't disagree: categories
// for a god, feeds for anyone else. The feeds footer is attached only for the feeds tab. The view
// model must be set.
void UserProfileDetailViewController::applyDefaultTab()
{
    const bool god = userProfileViewModel_->isGod;
    userProfileType_ = god ? CategoriesTab : FeedsTab;
    userProfileSwitchTabView_->configSwitchButtonImage(god ? UserProfileSwitchTabView::kCategoryTag : UserProfileSwitchTabView::kFeedTag,
                                                       god ? 3 : 2);
    attachFeedsFooter(userProfileType_ == FeedsTab);
}

// Moves a user without feeds to the detail tab by running the switch's own action with the detail
// button. It has to follow applyDefaultTab, which would choose the empty feeds tab again. A god is
// left alone, since his default tab is the categories.
void UserProfileDetailViewController::applyNoFeedRule()
{
    if (userProfileViewModel_->feedViewModelList.empty() && !userProfileViewModel_->isGod)
        userProfileSwitchTabView_->changeCategoryAction(*userProfileSwitchTabView_->userDetailButton());
}

void UserProfileDetailViewController::showGuideIfDue()
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    const auto* onTop = ui::currentViewController();
    // Due only on another user's profile that has categories, with the categories tab open and the
    // guide not yet recorded as shown. The check of the top controller matters because the reply
    // can come after another screen has covered this page.
    const bool due = !userProfileViewModel_->categoryDetailModelList.empty() && userProfileType_ == CategoriesTab && !isOwnProfile() &&
                     dynamic_cast<const UserProfileDetailViewController*>(onTop) && !defaults.boolForKey(kGodAptitudeGuideKey);
    const auto window = ui::Application::shared().keyWindow();
    // Without a key window the flag stays unset, so the guide gets another chance after a later
    // reply.
    if (!due || !window)
        return;
    // Built once and used again; a tap or leaving the page only takes it off the window.
    if (!blackGuideView_) {
        blackGuideView_ = std::make_shared<BlackGuideView>(ui::Screen::main().bounds());
        blackGuideView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            ui::weakAction(this, &UserProfileDetailViewController::blackGuideViewTapAction)));
    }
    auto& application = ui::Application::shared();
    application.beginIgnoringInteractionEvents();
    window->addSubview(blackGuideView_);
    // Recorded as soon as the guide is up, not when it is tapped away, so later visits don't show
    // it again.
    defaults.setBool(true, kGodAptitudeGuideKey);
    application.endIgnoringInteractionEvents();
}

void UserProfileDetailViewController::blackGuideViewTapAction()
{
    if (blackGuideView_)
        blackGuideView_->removeFromSuperview();
}

void UserProfileDetailViewController::prefetchShareAvatar() const
{
    // The share sheets look for the small avatar in the image cache.
    const auto avatar = userProfileViewModel_->userProfile->avatar.value_or("");
    // The callback is empty because only the cached image matters here. A user without an avatar
    // is skipped, as the suffix alone would make no address.
    if (!avatar.empty())
        ui::WebImage::shared().load(avatar + pictureurl::kSmallAvatarSuffix, [](const ui::ImagePtr&, const std::string&) {});
}

// The visitor gate.

bool UserProfileDetailViewController::mainTabBarControllerShowLoginViewController()
{
    return MainTabBarController::showLoginForVisitor(*this);
}

} // namespace kvr
