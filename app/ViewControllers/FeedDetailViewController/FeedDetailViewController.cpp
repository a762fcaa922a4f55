/*
 * Fills a table from three pieces of shared state: the feed's model, loveList_ and dataSource_.
 * Two independent loads write them, one for the feed and one batch for lovers and comments, and
 * either may answer first. The table's data source methods then turn them into the content row,
 * the love row and the comment rows. User actions change the same state, mostly after the server
 * has agreed, and reload the table to show it. The views have to exist before a load starts,
 * because the answers go straight to the table.
 */
#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"

#include "FeedInfinityLoves.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/FeedRequests.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "Models/Upload/PictureUrl.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailCommentsCell.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailContentCell.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailLoveListCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"

#include "foundation/Log.h"
#include "media/MoviePlayerViewController.h"
#include "net/BatchRequest.h"
#include "ui/Animations.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kFeedDetailHudSeconds = 0.5;
constexpr double kFeedDetailContentSeparatorLeft = -10;
constexpr double kFeedDetailSeparatorLeft = 57;
// The content and love rows come first, so comment i sits in row i + 2. numberOfRows in the header
// adds the same 2, and the two have to change together.
constexpr long kFeedDetailFirstCommentRow = 2;

} // namespace

// A missing id becomes an empty string. No model is set, which is what makes viewDidLoad request
// the feed.
FeedDetailViewController::FeedDetailViewController(std::optional<std::string> feedId) : feedId_(feedId.value_or("")), indexPath_{0, 0} {}

// feedId_ is declared before feedsListViewModel_, so the id is read from model before the pointer
// is moved away. Swapping those two members would read a moved-from pointer. A null model or a
// model without a feed gives an empty id.
FeedDetailViewController::FeedDetailViewController(std::shared_ptr<FeedsListViewModel> model, ui::IndexPath indexPath)
    : feedId_(model && model->feed ? model->feed->id.value_or("") : ""), feedsListViewModel_(std::move(model)), indexPath_(indexPath)
{
}

std::shared_ptr<FeedDetailViewController> FeedDetailViewController::self()
{
    // Works only while a shared_ptr owns the screen, so it cannot be called from the constructors.
    return std::static_pointer_cast<FeedDetailViewController>(shared_from_this());
}

const std::shared_ptr<FeedDetailUserInLoveListViewModel>& FeedDetailViewController::myselfInLoveListViewModel()
{
    if (!myselfInLoveListViewModel_) {
        auto& session = MySelfSingleton::sharedInstance();
        auto myself = std::make_shared<UserInLoveList>();
        myself->avatar = session.avatar();
        myself->nickname = session.nickname();
        myself->user_token = session.user_token();
        // The view model computes its avatar address in its constructor, so the avatar has to be
        // filled in before the lover is wrapped.
        myselfInLoveListViewModel_ = std::make_shared<FeedDetailUserInLoveListViewModel>(std::move(myself));
    }
    return myselfInLoveListViewModel_;
}

// The view.

void FeedDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Feed Detail"));
    popup::setUseBlurForPopup(*this, false);
    view()->setBackgroundColor(ui::Color::white(0.973));
    // The views come first: the keyboard handlers lay out the input bar and the load answers
    // reload the table, and both would otherwise meet null pointers.
    buildViews();
    keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, ui::weakCall(this, &FeedDetailViewController::keyboardChanged),
                                                           ui::weakCall(this, &FeedDetailViewController::keyboardChangeEnded));
    // A screen opened from a list already has its feed, so only one opened by id fetches it here.
    // Lovers and comments are fetched in both cases.
    if (!feedsListViewModel_)
        getFeedDetailRequest();
    getFeedLoveAndCommentRequest();
    // The cast gives null when the screen is not inside a MainTabBarController, and the block is
    // then not set.
    if (auto* tabs = dynamic_cast<MainTabBarController*>(tabBarController()))
        tabs->setTouristLoginBlock(ui::weakCall(this, &FeedDetailViewController::getFeedDetailRequest));
}

void FeedDetailViewController::buildViews()
{
    const double width = ui::Screen::main().bounds().width();
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{0, 0, 0, 0};
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setDataSource(self());
    tableView_->setDelegate(self());
    view()->addSubview(tableView_);

    inputBar_ = KvrCommentInputBar::initWithFrame({0, 0, width, KvrCommentInputBar::kDefaultHeight});
    // The text handed to the block is ignored, since sendButtonAction reads the text view itself.
    inputBar_->sendBlock = [send = ui::weakCall(this, &FeedDetailViewController::sendButtonAction)](const std::string&) { send(); };
    view()->addSubview(inputBar_);
    // Sets the opening placeholder through the input bar, so it has to follow the bar's creation.
    clearReplyTarget();

    auto more = KvrNestUtility::getNavBtn("gengduo", ui::weakAction(this, &FeedDetailViewController::moreBarButtonAction));
    more->customView()->setAccessibilityLabel("gengduo");
    navigationItem().setRightBarButtonItem(more);
}

// Stacks table, input bar and keyboard from top to bottom. With a view 600 high, a keyboard of 250
// and a bar of 50, barTop is 300, so the bar starts at 300 and the table is 300 high. The bar's
// height is taken from its current frame, so a bar that has changed its height keeps it.
void FeedDetailViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double barHeight = inputBar_->frame().height();
    const double barTop = bounds.height() - keyboardHeight_ - barHeight;
    inputBar_->setFrame({0, barTop, bounds.width(), barHeight});
    // The table fills the view above the input bar, under the navigation bar, whose room is in its insets.
    tableView_->setFrame({0, 0, bounds.width(), std::max(0.0, barTop)});
}

void FeedDetailViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Observing runs from here until viewWillDisappear, so a keyboard raised while another screen
    // is in front does not move this screen's bar.
    keyboardObserver_->startObserving();
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
}

void FeedDetailViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    if (shouldShowKeyBoard) {
        // Cleared before the keyboard is raised, so coming back from a pushed profile does not
        // raise it again.
        shouldShowKeyBoard = false;
        inputBar_->inputCommentTextView()->becomeFirstResponder();
    }
}

void FeedDetailViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    keyboardObserver_->stopObserving();
    if (updateLove)
        updateLove(indexPath_, feedsListViewModel_ && feedsListViewModel_->isLoved());
    // loveFeedAction adds repeated loves to the pending ones instead of requesting them one by
    // one; this call follows when the screen goes away.
    KvrNestUtility::sendInfinityLoveRequest();
}

// The loads.

void FeedDetailViewController::getFeedDetailRequest()
{
    KvrNestUtility::showHudWithTextInView(hudView(), true, "");
    auto request = std::make_shared<GetDongTailDetailRequest>(MySelfSingleton::sharedInstance().token(), feedId_);
    // Both handlers hold the screen weakly, so a slow request does not keep a closed screen alive.
    // A request without an answer only removes the spinner and leaves the current model in place.
    request->start(ui::weakCall(this, &FeedDetailViewController::feedArrived), [weak = weak_from_this()](const std::shared_ptr<net::Request>&) {
        if (const auto screen = weak.lock())
            KvrNestUtility::hideHudInView(screen->view().get());
    });
}

void FeedDetailViewController::feedArrived(const std::shared_ptr<net::Request>& request)
{
    // Hidden before the reply is examined, so the early returns below cannot leave the spinner up.
    KvrNestUtility::hideHudInView(hudView());
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(hudView(), true, reply.msg, kFeedDetailHudSeconds);
        return;
    }
    const auto feed = KvrModelMapper::modelFromJson<Feed>(reply.result);
    if (!feed) {
        KVR_LOGW("a feed detail answered without a feed: {}", reply.result.type_name());
        return;
    }
    // Replaces the model instead of updating it. After a refresh of a screen opened from a list,
    // the two no longer share a model. Lovers and comments that arrived earlier become visible
    // with this reload, as their rows were 0 high until now.
    feedsListViewModel_ = std::make_shared<FeedsListViewModel>(feed);
    tableView_->reloadData();
}

void FeedDetailViewController::getFeedLoveAndCommentRequest()
{
    const auto& token = MySelfSingleton::sharedInstance().token();
    // The order matters: loveAndCommentsArrived reads the lovers from position 0 and the comments
    // from position 1. If the batch fails, both lists stay as they were.
    auto batch = std::make_shared<net::BatchRequest>(std::vector<std::shared_ptr<net::Request>>{
        std::make_shared<GetFeedLoveListRequest>(token, feedId_), std::make_shared<GetFeedCommentsRequest>(token, feedId_)});
    batch->start(ui::weakCall(this, &FeedDetailViewController::loveAndCommentsArrived), [](const std::shared_ptr<net::BatchRequest>&) {});
}

void FeedDetailViewController::loveAndCommentsArrived(const std::shared_ptr<net::BatchRequest>& batch)
{
    const auto& members = batch->requestArray();
    // The two answers are judged separately, so a refused one leaves its own list untouched while
    // the other is still replaced.
    if (const auto lovers = KvrResult::of(*members.at(0)); lovers.succeeded()) {
        loveList_.clear();
        for (const auto& lover : KvrModelMapper::modelsFromJson<UserInLoveList>(lovers.result))
            loveList_.push_back(std::make_shared<FeedDetailUserInLoveListViewModel>(lover));
    }
    if (const auto comments = KvrResult::of(*members.at(1)); comments.succeeded()) {
        dataSource_.clear();
        // Inserting at the front reverses the reply: c3, c2, c1 is stored as c1, c2, c3.
        // commentAnswered adds a new comment at the end of this reversed order.
        for (const auto& comment : KvrModelMapper::modelsFromJson<Comment>(comments.result))
            dataSource_.insert(dataSource_.begin(), std::make_shared<CommentInFeedDetailViewModel>(comment));
    }
    // Until the feed is known there is no picture to share.
    if (feedsListViewModel_) {
        // Fetched ahead of use and kept in shareImage_. The cast passes a null pointer through, so
        // a closed screen is skipped.
        ui::WebImage::shared().load(thumbnailURL(), [weak = weak_from_this()](ui::ImagePtr image, const std::string&) {
            if (const auto screen = std::static_pointer_cast<FeedDetailViewController>(weak.lock()))
                screen->shareImage_ = std::move(image);
        });
    }
    reloadIfShown();
}

void FeedDetailViewController::reloadIfShown()
{
    // Before the feed is known the rows are 0 high and a reload would show nothing; feedArrived
    // reloads once it is.
    if (feedsListViewModel_)
        tableView_->reloadData();
}

void FeedDetailViewController::requestFailed(const char* what, const std::shared_ptr<net::Request>& request)
{
    KvrNestUtility::hideHudInView(hudView());
    KVR_LOGW("{} got no answer (HTTP {})", what, request->responseStatusCode());
}

// The table.

std::shared_ptr<ui::TableViewCell> FeedDetailViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // Cells are reused, so what depends on the row or the current feed is set again on each pass.
    // The blocks capture the screen weakly because the screen owns the table that holds the cells,
    // and a strong capture would close an ownership cycle.
    if (path.row == 0) {
        auto cell = std::dynamic_pointer_cast<FeedDetailContentCell>(table.dequeueReusableCell(FeedDetailContentCell::kReuseIdentifier));
        if (!cell)
            cell = std::make_shared<FeedDetailContentCell>(ui::TableViewCellStyle::Default, FeedDetailContentCell::kReuseIdentifier);
        if (feedsListViewModel_)
            cell->configWithViewModel(*feedsListViewModel_);
        cell->feedUserAvatarImageViewTapActionBlock = [weak = weak_from_this()] {
            // The model is looked up at the time of the tap, so a feed replaced by a refresh is
            // the one used. Passing true lets a follow made on the profile come back to this
            // screen.
            if (const auto screen = std::static_pointer_cast<FeedDetailViewController>(weak.lock()); screen && screen->feedsListViewModel_)
                screen->showProfile(screen->feedsListViewModel_->feed->user_token, true);
        };
        cell->feedImageViewTapActionBlock = ui::weakCall(this, &FeedDetailViewController::feedPictureTapped);
        cell->feedLoveButtonActionBlock = [weak = weak_from_this()](ui::Button& button) {
            if (const auto screen = std::static_pointer_cast<FeedDetailViewController>(weak.lock()))
                screen->loveFeedAction(button);
        };
        cell->followActionBlock = ui::weakCall(this, &FeedDetailViewController::followAction);
        return cell;
    }
    if (path.row == 1) {
        auto cell = std::dynamic_pointer_cast<FeedDetailLoveListCell>(table.dequeueReusableCell(FeedDetailLoveListCell::kReuseIdentifier));
        if (!cell)
            cell = std::make_shared<FeedDetailLoveListCell>(ui::TableViewCellStyle::Default, FeedDetailLoveListCell::kReuseIdentifier);
        cell->configWithFeedDetailLoveListArray(loveList_);
        cell->avatarImageViewTapBlock = [weak = weak_from_this()](std::size_t index) {
            const auto screen = std::static_pointer_cast<FeedDetailViewController>(weak.lock());
            // The list may have changed since the cell was configured, so the index is checked
            // against the current one.
            if (screen && index < screen->loveList_.size())
                screen->showProfile(screen->loveList_[index]->userInLoveList->user_token, false);
        };
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<FeedDetailCommentsCell>(table.dequeueReusableCell(FeedDetailCommentsCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<FeedDetailCommentsCell>(ui::TableViewCellStyle::Default, FeedDetailCommentsCell::kReuseIdentifier);
        // The same picture serves every comment cell, so it is set once on creation. Whether it
        // shows depends on the row and is therefore set below for reused cells too.
        cell->commentImageView()->setImage(ui::Image::named(kCommentSectionImage));
    }
    cell->commentImageView()->setHidden(path.row != kFeedDetailFirstCommentRow);
    const auto index = static_cast<std::size_t>(path.row - kFeedDetailFirstCommentRow);
    if (index < dataSource_.size()) {
        const auto comment = dataSource_[index];
        cell->configWithCommentInFeedDetailViewModel(*comment);
        // The token is copied into the block, so the tap opens this comment's writer even if an
        // insertion or deletion has shifted the rows.
        cell->userAvatarImageViewTapActionBlock = [weak = weak_from_this(), token = comment->comment->replyer_token] {
            if (const auto screen = std::static_pointer_cast<FeedDetailViewController>(weak.lock()))
                screen->showProfile(token, false);
        };
    }
    return cell;
}

std::optional<double> FeedDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    if (!feedsListViewModel_)
        return 0.0;
    if (path.row == 0)
        return feedsListViewModel_->feedCellHeightWithoutComments();
    // An empty love row collapses to 0 instead of being left out, which keeps the comments
    // starting at row 2.
    if (path.row == 1)
        return isShowLoveList() ? kLoveRowHeight : 0.0;
    // Rows 0 and 1 have returned above, so the subtraction cannot go negative and wrap in the
    // unsigned cast. With three comments, row 4 gives index 2, the last one.
    const auto index = static_cast<std::size_t>(path.row - kFeedDetailFirstCommentRow);
    return index < dataSource_.size() ? dataSource_[index]->commentCellHeight : 0.0;
}

void FeedDetailViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path)
{
    // The negative inset moves the left end of the content row's line beyond the cell's edge; the
    // other rows start theirs at 57.
    cell.separatorInset = {0, path.row == 0 ? kFeedDetailContentSeparatorLeft : kFeedDetailSeparatorLeft, 0, 0};
}

void FeedDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // Kept signed for the check: rows 0 and 1 give -2 and -1 and are turned away, so only comment
    // rows react.
    const auto index = path.row - kFeedDetailFirstCommentRow;
    if (index < 0 || static_cast<std::size_t>(index) >= dataSource_.size())
        return;
    commentTapped(dataSource_[static_cast<std::size_t>(index)]);
}

void FeedDetailViewController::scrollViewWillBeginDragging(ui::ScrollView&)
{
    view()->endEditing(true);
    // Dragging drops the reply target but does not clear the typed text, so sending it afterwards
    // comments on the feed itself.
    clearReplyTarget();
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
}

// The keyboard: the bar rides on it and the table shrinks with it.

void FeedDetailViewController::keyboardChanged(const KeyboardObserver::Change& change)
{
    keyboardHeight_ = change.height;
    view()->setNeedsLayout();
    // Forces the layout now instead of on the next pass, so bar and table take their new places as
    // part of this keyboard change.
    view()->layoutIfNeeded();
}

void FeedDetailViewController::keyboardChangeEnded(const KeyboardObserver::Change& change)
{
    // Height 0 means the keyboard has gone, and the table then stays where it is. Otherwise the
    // last row is scrolled into view: three comments make rows 0 to 4, and 3 + 1 is row 4. Without
    // comments the target is the love row.
    if (change.height != 0)
        tableView_->scrollToRow({0, static_cast<long>(dataSource_.size()) + 1}, ui::TableViewScrollPosition::Bottom, true);
}

// Loves, follows and profiles.

bool FeedDetailViewController::mainTabBarControllerShowLoginViewController() { return MainTabBarController::showLoginForVisitor(*this); }

void FeedDetailViewController::loveFeedAction(ui::Button& loveButton)
{
    // The login check comes first, so a visitor is sent to log in even while the feed is still
    // loading.
    if (mainTabBarControllerShowLoginViewController() || !feedsListViewModel_)
        return;
    // The button's picture, not the model, decides which kind of tap this is. The first love is
    // shown at once, without waiting for the request's outcome, and puts the viewer at the front
    // of the strip. Later taps only add a pending love and play the effect, so the viewer is not
    // inserted again.
    if (!FeedDetailContentCell::showsLovedImage(loveButton)) {
        loveButton.setImage(ui::Image::named(FeedDetailContentCell::kLovedImage), ui::ControlState::Normal);
        std::make_shared<FeedLoveRequest>(MySelfSingleton::sharedInstance().token(), feedsListViewModel_->feed->id)->start();
        loveList_.insert(loveList_.begin(), myselfInLoveListViewModel());
        // Set before the reload, because the content row is configured from the model.
        feedsListViewModel_->setFeedLoved(true);
        tableView_->reloadData();
        return;
    }
    feedloves::addPendingLove(feedsListViewModel_->feed->id.value_or(""));
    feedsListViewModel_->setFeedLoved(true);
    tableView_->reloadData();
    KvrNestUtility::addInfinityLoveEffectInViewController(*this, loveButton);
}

void FeedDetailViewController::followAction()
{
    if (mainTabBarControllerShowLoginViewController() || !feedsListViewModel_)
        return;
    KvrNestUtility::showHudWithTextInView(hudView(), true, "");
    auto request = std::make_shared<FollowUserRequest>(MySelfSingleton::sharedInstance().token(), feedsListViewModel_->feed->user_token);
    // Unlike a love, a follow is not shown in advance: the button and model change in
    // followAnswered, once the server has accepted it.
    request->start(ui::weakCall(this, &FeedDetailViewController::followAnswered), [weak = weak_from_this()](const std::shared_ptr<net::Request>& failed) {
        if (const auto screen = std::static_pointer_cast<FeedDetailViewController>(weak.lock()))
            screen->requestFailed("following the author", failed);
    });
}

void FeedDetailViewController::followAnswered(const std::shared_ptr<net::Request>& request)
{
    KvrNestUtility::hideHudInView(hudView());
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(hudView(), true, reply.msg, kFeedDetailHudSeconds);
        return;
    }
    setFollowed(true);
}

// The common end of a follow made here and of a follow or unfollow made on the author's profile.
// It keeps the model, the button and the opener's block in step.
void FeedDetailViewController::setFollowed(bool followed)
{
    if (!feedsListViewModel_)
        return;
    feedsListViewModel_->changeIsFollowed(followed);
    // Changes the button in place without a table reload. If the table returns no content cell for
    // row 0, only the model takes the change.
    if (const auto content = std::dynamic_pointer_cast<FeedDetailContentCell>(tableView_->cellForRow({0, 0})))
        content->followButton()->setHidden(followed);
    if (followOrUnFollowCompleteBlock)
        followOrUnFollowCompleteBlock(followed);
}

void FeedDetailViewController::showProfile(const std::optional<std::string>& userToken, bool author)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto profile = std::make_shared<UserProfileDetailViewController>(userToken);
    // The follow button here concerns the author alone, so profiles opened from the love strip or
    // a comment do not report back.
    if (author) {
        const std::weak_ptr<FeedDetailViewController> weak = self();
        profile->followSuccessBlock = [weak] {
            if (const auto screen = weak.lock())
                screen->setFollowed(true);
        };
        profile->unfollowSuccessBlock = [weak] {
            if (const auto screen = weak.lock())
                screen->setFollowed(false);
        };
    }
    navigation->pushViewController(profile, true);
}

void FeedDetailViewController::feedPictureTapped()
{
    if (!feedsListViewModel_)
        return;
    // Type 1 plays the video; every other type opens the picture.
    if (feedsListViewModel_->feedType == 1) {
        presentViewController(std::make_shared<media::MoviePlayerViewController>(feedsListViewModel_->feedVideoURL), true);
        return;
    }
    const auto content = std::dynamic_pointer_cast<FeedDetailContentCell>(tableView_->cellForRow({0, 0}));
    const auto picture = pictureurl::fullPictureUrl(feedsListViewModel_->feedImageURL, ui::Screen::main().bounds().width());
    // The content cell may be absent, in which case the browser gets no source image view.
    KvrNestUtility::showPhotoBrowserWithPhotoURLArray({std::any(picture)}, 0, *this, content ? content->feedImageView() : nullptr);
}

// Comments.

void FeedDetailViewController::commentTapped(const std::shared_ptr<CommentInFeedDetailViewModel>& comment)
{
    const auto& textView = inputBar_->inputCommentTextView();
    // Tapping one's own comment offers to delete it, while tapping someone else's starts a reply.
    if (comment->comment->replyer_token == MySelfSingleton::sharedInstance().user_token()) {
        textView->resignFirstResponder();
        auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {localizedString("Delete Comment")}, std::nullopt);
        sheet->setSelectedButtonIndex([weak = std::weak_ptr(self()), weakComment = std::weak_ptr(comment)](long index) {
            const auto screen = weak.lock();
            const auto chosen = weakComment.lock();
            // Index 1 is the delete button. The sheet may outlive the screen or the comment, so
            // both are held weakly and checked before deleting.
            if (index == 1 && screen && chosen)
                screen->deleteComment(chosen);
        });
        // Drops a reply begun earlier to another comment, so the next text sent is not attached to
        // it.
        clearReplyTarget();
        KvrNestUtility::showKvrActionSheet(sheet);
        return;
    }
    textView->setPlaceholder(localizedString("Replay") + comment->userNameText);
    // sendButtonAction sends this id with the text. A comment without an id leaves it empty, which
    // addresses the feed.
    replyId_ = comment->comment->id.value_or("");
    textView->becomeFirstResponder();
}

void FeedDetailViewController::clearReplyTarget()
{
    // Without a reply target the box invites a comment on the feed, as the feed list's bar does.
    inputBar_->inputCommentTextView()->setPlaceholder(localizedString("对这张图说点什么"));
    replyId_.clear();
}

void FeedDetailViewController::deleteComment(const std::shared_ptr<CommentInFeedDetailViewModel>& comment)
{
    KvrNestUtility::showHudWithTextInView(hudView(), true, localizedString("Processing"));
    auto request = std::make_shared<DeleteDongTaiReplyRequest>(MySelfSingleton::sharedInstance().token(), comment->comment->id);
    const std::weak_ptr<FeedDetailViewController> weak = self();
    const std::weak_ptr<CommentInFeedDetailViewModel> weakComment = comment;
    request->start(
        [weak, weakComment](const std::shared_ptr<net::Request>& done) {
            const auto screen = weak.lock();
            if (!screen)
                return;
            KvrNestUtility::hideHudInView(screen->hudView());
            const auto reply = KvrResult::of(*done);
            if (!reply.succeeded()) {
                KvrNestUtility::showTextHudInView(screen->hudView(), true, reply.msg, kFeedDetailHudSeconds);
                return;
            }
            const auto gone = weakComment.lock();
            // Entries are matched by pointer, not by id. If a reload has replaced the list
            // meanwhile, the old entry is gone, the lock gives null and nothing is erased.
            std::erase(screen->dataSource_, gone);
            screen->tableView_->reloadData();
        },
        [weak](const std::shared_ptr<net::Request>& failed) {
            if (const auto screen = weak.lock())
                screen->requestFailed("deleting a comment", failed);
        });
}

void FeedDetailViewController::sendButtonAction()
{
    if (mainTabBarControllerShowLoginViewController())
        return;
    const auto text = inputBar_->inputCommentTextView()->text();
    // Trimming serves only to refuse blank input; the text is sent as typed.
    if (zv::trim(text).empty())
        return;
    KvrNestUtility::showHudWithTextInView(hudView(), true, "");
    auto request = std::make_shared<CommentFeedRequest>(MySelfSingleton::sharedInstance().token(), feedId_, replyId_, text);
    request->start(ui::weakCall(this, &FeedDetailViewController::commentAnswered), [weak = weak_from_this()](const std::shared_ptr<net::Request>& failed) {
        if (const auto screen = std::static_pointer_cast<FeedDetailViewController>(weak.lock()))
            screen->requestFailed("a comment", failed);
    });
}

void FeedDetailViewController::commentAnswered(const std::shared_ptr<net::Request>& request)
{
    KvrNestUtility::hideHudInView(hudView());
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(hudView(), true, reply.msg, kFeedDetailHudSeconds);
        // The text and the reply target are left alone on a refusal, so the viewer can send again
        // without retyping.
        return;
    }
    if (commentFeedSuccessBlock)
        commentFeedSuccessBlock();
    // Added from the server's reply, not from the typed text, and at the end, where the newest
    // comment belongs in this list.
    dataSource_.push_back(std::make_shared<CommentInFeedDetailViewModel>(KvrModelMapper::modelFromJson<Comment>(reply.result)));
    tableView_->reloadData();
    view()->endEditing(true);
    inputBar_->inputCommentTextView()->setText("");
    // Has to come after a successful send, or the next comment would still answer the same person.
    clearReplyTarget();
    inputBar_->resetInputBar();
}

} // namespace kvr
