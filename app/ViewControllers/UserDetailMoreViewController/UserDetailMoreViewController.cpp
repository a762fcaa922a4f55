/*
 * Offers the actions on one user as a table of prebuilt rows, with an unfollow button in the
 * footer of section 1. `follow_` is read from the user detail on load and cleared by an accepted
 * unfollow; row heights and footers depend on it, so a change shows after `reloadData`. Rows that
 * do not apply get height 0 instead of being left out, which keeps the row numbers fixed.
 * Black-listing and unfollowing ask first, send a request, and delete the stored alias once the
 * server accepts. `done` receives `follow_` when the screen disappears.
 */
#include "ViewControllers/UserDetailMoreViewController/UserDetailMoreViewController.h"

#include "AliasManagerMethod.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "ViewControllers/FollowersViewController/FollowersViewController.h"
#include "ViewControllers/ShareFriendViewController/ShareFriendViewController.h"
#include "ViewControllers/UnfriendAndReportViewController/UnfriendAndReportViewController.h"
#include "ViewControllers/UserRemarkViewController/UserRemarkViewController.h"

#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <limits>

namespace kvr {
namespace {

// Smallest positive normal double (about 2.2e-308): nothing to see, yet not equal to 0.
constexpr double kUserMoreNoHeight = std::numeric_limits<double>::min();
constexpr double kUserMoreShortFooter = 5;
constexpr double kUserMoreButtonFooter = 52;
constexpr double kUserMoreButtonInset = 8;
constexpr double kUserMoreRepliedSeconds = 0.5;
// Zero-based place in the navigation stack, so the third screen from the bottom.
constexpr std::size_t kUserMoreNewFriendsPosition = 2;

// The answer arrives through `tapped` instead of a delegate, hence the empty weak pointer. Callers
// take index 1 as Confirm.
void userMoreAlert(const std::string& title, const std::string& message, std::function<void(long)> tapped)
{
    auto alert = std::make_shared<ui::AlertView>(title, message, std::weak_ptr<ui::AlertViewDelegate>(), localizedString("Cancel"),
                                                 std::vector<std::string>{localizedString("Confirm")});
    blockalert::showAlertViewWithBlock(*alert, std::move(tapped));
}

} // namespace

UserDetailMoreViewController::UserDetailMoreViewController(std::shared_ptr<UserDetail> userDetail) : userDetail_(std::move(userDetail)) {}

UserDetailMoreViewController::~UserDetailMoreViewController() = default;

// Load.

void UserDetailMoreViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    setTitle(localizedString("More"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    buildViews();
    // The data source is already set here, so table callbacks can run without a user detail; that
    // is why `heightForRow` and `didSelectRow` test the pointer themselves. The return keeps the
    // line below from dereferencing null.
    if (!userDetail_) {
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    // Must be set before the reload, since the heights and footers read it.
    follow_ = userDetail_->is_followed == "1";
    tableView_->reloadData();
}

void UserDetailMoreViewController::buildViews()
{
    // Weak, because the screen owns the table and the table must not own the screen in return.
    // `shared_from_this` needs the screen to be held by a shared pointer already.
    const std::weak_ptr<UserDetailMoreViewController> self = std::static_pointer_cast<UserDetailMoreViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    view()->addSubview(tableView_);

    remarkCell_ = makeRow("Remark", ui::TableViewCellStyle::Default);
    shareToFriendCell_ = makeRow("Share card to friend", ui::TableViewCellStyle::Default);
    shareCell_ = makeRow("Share", ui::TableViewCellStyle::Value1);
    shareCell_->detailTextLabel()->setText("Weibo,WeChat");
    shareCell_->detailTextLabel()->setTextColor(ui::Color::lightGrayColor());
    shareCell_->detailTextLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    unfriendCell_ = makeRow("Unfriend", ui::TableViewCellStyle::Default);
    unfriendAndReportCell_ = makeRow("Unfriend And Report", ui::TableViewCellStyle::Default);

    footerView_ = std::make_shared<ui::View>();
    unfollowButton_ = std::make_shared<ui::Button>();
    unfollowButton_->setBackgroundColor(ui::Color::redColor());
    unfollowButton_->setTitle(localizedString("Unfollow"));
    unfollowButton_->setTitleColor(ui::Color::whiteColor());
    unfollowButton_->setCornerRadius(5);
    unfollowButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &UserDetailMoreViewController::unfollowButtonAction));
    // Last: the table asks for its rows as soon as it has its data source.
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
}

// `key` serves twice: as the cell's identifier and as the string-table key of its text.
std::shared_ptr<ui::TableViewCell> UserDetailMoreViewController::makeRow(const char* key, ui::TableViewCellStyle style) const
{
    auto cell = std::make_shared<ui::TableViewCell>(style, key);
    cell->textLabel()->setText(localizedString(key));
    cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    cell->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
    // Without clipping, the text and arrow of a row with height 0 could still be drawn over its
    // neighbours.
    cell->setClipsToBounds(true);
    return cell;
}

void UserDetailMoreViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    // Disappearing includes being covered by a screen pushed from here, so `done` can run more
    // than once and must tolerate the same value again.
    if (done)
        done(follow_);
}

// The table.

std::shared_ptr<ui::TableViewCell> UserDetailMoreViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    // Rows are recognised elsewhere by comparing the returned pointer with the members, so the
    // order of the rows is defined here alone. The array holds pointers to the members, which
    // avoids copying the shared pointers; a row outside 0 to 3 falls back to the last cell.
    if (path.section == 0)
        return remarkCell_;
    const std::shared_ptr<ui::TableViewCell>* rows[] = {&shareToFriendCell_, &shareCell_, &unfriendCell_, &unfriendAndReportCell_};
    return path.row >= 0 && path.row < 4 ? *rows[path.row] : unfriendAndReportCell_;
}

std::optional<double> UserDetailMoreViewController::heightForRow(ui::TableView& table, ui::IndexPath path)
{
    // For a user who is neither followed nor a god, the remark and share rows get 0 and the other
    // three `kRowHeight`.
    const auto cell = cellForRow(table, path);
    if (cell == remarkCell_)
        return follow_ ? kRowHeight : 0;
    if (cell == shareCell_)
        return userDetail_ && userDetail_->is_god == "1" ? kRowHeight : 0;
    return kRowHeight;
}

std::optional<double> UserDetailMoreViewController::heightForHeader(ui::TableView&, long) { return kUserMoreNoHeight; }

std::optional<double> UserDetailMoreViewController::heightForFooter(ui::TableView&, long section)
{
    // While following: 5 below section 0 and 52 below section 1, room for the button. Otherwise
    // practically nothing and 5.
    if (section == 0)
        return follow_ ? kUserMoreShortFooter : kUserMoreNoHeight;
    return follow_ ? kUserMoreButtonFooter : kUserMoreShortFooter;
}

std::shared_ptr<ui::View> UserDetailMoreViewController::viewForFooter(ui::TableView& table, long section)
{
    // Must agree with `heightForFooter`, which reserves the button's height under the same
    // condition.
    if (section != 1 || !follow_)
        return nullptr;
    for (const auto& subview : footerView_->subviews())
        subview->removeFromSuperview();
    const double width = table.bounds().width();
    footerView_->setFrame({{0, 0}, {width, kUserMoreButtonFooter}});
    // The inset applies on all four sides: a table 320 wide gives a button of 304 × 36 at (8, 8).
    // The width is read at every call, so a reload picks up a changed table width.
    unfollowButton_->setFrame({{kUserMoreButtonInset, kUserMoreButtonInset},
                               {width - 2 * kUserMoreButtonInset, kUserMoreButtonFooter - 2 * kUserMoreButtonInset}});
    footerView_->addSubview(unfollowButton_);
    return footerView_;
}

void UserDetailMoreViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    const auto cell = cellForRow(table, path);
    if (userDetail_) {
        if (cell == remarkCell_)
            push(std::make_shared<UserRemarkViewController>(userDetail_->token.value_or(""), userDetail_->nickname.value_or("")));
        else if (cell == shareToFriendCell_)
            push(ShareFriendViewController::initWithShareToFriend(userDetail_));
        else if (cell == shareCell_)
            shareGod();
        else if (cell == unfriendCell_)
            askToBlackList();
        else if (cell == unfriendAndReportCell_)
            push(UnfriendAndReportViewController::initWithUserDetail(userDetail_));
    }
    // Runs for every tap, also without a user detail, so the row does not stay highlighted.
    table.deselectRow(path, true);
}

void UserDetailMoreViewController::push(const ui::ViewControllerPtr& screen)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

// Black list.

void UserDetailMoreViewController::askToBlackList()
{
    // `confirm` holds the screen weakly, so an answer given after the screen is gone does nothing.
    userMoreAlert(localizedString("Tip"), localizedString("Blacklist Tip"), [confirm = ui::weakAction(this, &UserDetailMoreViewController::blackList)](long index) {
        if (index == 1)
            confirm();
    });
}

void UserDetailMoreViewController::blackList()
{
    // The progress display goes up before the request starts; both the reply and the failure
    // handler take it down.
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<UnfriendRequest>(MySelfSingleton::sharedInstance().token(), userDetail_->token);
    const std::weak_ptr<UserDetailMoreViewController> weak = std::static_pointer_cast<UserDetailMoreViewController>(shared_from_this());
    // The failure is logged even when the screen no longer exists; only hiding the progress
    // display needs it alive.
    request->start(ui::weakCall(this, &UserDetailMoreViewController::blackListArrived), [weak](const std::shared_ptr<net::Request>& failed) {
        KVR_LOGE("Black-listing failed with HTTP status {}", failed->responseStatusCode());
        if (const auto self = weak.lock())
            ui::ProgressHUD::hideAllForView(*self->view(), true);
    });
}

void UserDetailMoreViewController::blackListArrived(const std::shared_ptr<net::Request>& request)
{
    // Has to come first: hiding all displays later would also remove the message shown below in
    // the same view.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    // An answered request may still be a refusal. Then the server's message shows for half a
    // second and the alias stays.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kUserMoreRepliedSeconds);
        return;
    }
    AliasManagerMethod::deleteAliasToAliasPlistFile(MySelfSingleton::sharedInstance().token(), userDetail_->token.value_or(""));
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Unfriend Success"), kUserMoreRepliedSeconds);
}

// Unfollowing.

void UserDetailMoreViewController::unfollowButtonAction()
{
    const std::weak_ptr<UserDetailMoreViewController> weak = std::static_pointer_cast<UserDetailMoreViewController>(shared_from_this());
    userMoreAlert("", localizedString("Are you sure to unfollow the user?"), [weak](long index) {
        const auto self = weak.lock();
        if (!self)
            return;
        self->flagNewFriends();
        if (index == 1)
            self->unfollow();
    });
}

// Marks the followers screen for a refresh if it sits at the expected place in the stack. A stack
// of two has indexes 0 and 1, so the size test must precede the access to index 2; the cast skips
// a different kind of screen there.
void UserDetailMoreViewController::flagNewFriends()
{
    auto* navigation = navigationController();
    if (!navigation || navigation->viewControllers().size() <= kUserMoreNewFriendsPosition)
        return;
    if (const auto newFriends = std::dynamic_pointer_cast<FollowersViewController>(navigation->viewControllers()[kUserMoreNewFriendsPosition]))
        newFriends->setShouldRefresh(true);
}

void UserDetailMoreViewController::unfollow()
{
    auto request = std::make_shared<UnFollowUserRequest>(MySelfSingleton::sharedInstance().token(), userDetail_->token);
    // The failure handler captures nothing and so can outlive the screen. `follow_` stays true and
    // the button remains for another try.
    request->start(ui::weakCall(this, &UserDetailMoreViewController::unfollowArrived), [](const std::shared_ptr<net::Request>& failed) {
        KVR_LOGE("Unfollowing failed with HTTP status {}", failed->responseStatusCode());
    });
}

void UserDetailMoreViewController::unfollowArrived(const std::shared_ptr<net::Request>& request)
{
    // A refusal changes nothing: alias, `follow_` and table stay as they were.
    if (!KvrResult::of(*request).succeeded())
        return;
    AliasManagerMethod::deleteAliasToAliasPlistFile(MySelfSingleton::sharedInstance().token(), userDetail_->token.value_or(""));
    // Cleared before the reload, which then collapses the remark row and drops the button's
    // footer. `done` will report false from now on.
    follow_ = false;
    tableView_->reloadData();
}

} // namespace kvr
