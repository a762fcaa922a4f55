// The rating screens' shared steps: the table and its two rows, loading the order, the slides,
// sending the rating, the way back and the chat.
#include "ViewControllers/OrderRatingViewController/OrderRatingViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Navigation/OrderLinks.h"
#include "Resources/LocalizedString.h"

#include "foundation/Log.h"
#include "ui/Animations.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kRatingLoadRefusedSeconds = 1.5;
constexpr double kRatingRefusedSeconds = 1;
constexpr double kRatingSlideSeconds = 0.5;
/// The rows above the rating entry and the bars, taken from the screen's height.
constexpr double kRatingEntryHeightLess = 180 + 36 + 64;

/// How much of the keyboard's height the table moves up by.
double ratingKeyboardFactor()
{
    // A keyboard 255 high lifts the table by 150 on the 5.5-inch class, by 170 on the 4.7-inch
    // class and by the full 255 elsewhere.
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch5_5:
        return 1.7;
    case ui::DeviceSizeClass::Inch4_7:
        return 1.5;
    default:
        return 1.0;
    }
}

} // namespace

OrderRatingViewController::OrderRatingViewController(std::string title, std::string playOrderId)
    : title_(std::move(title)), playOrderId_(std::move(playOrderId))
{
}

// Works by exclusion: a size class that is neither of the two counts as small, whatever its real
// size.
bool OrderRatingViewController::isSmallPhone()
{
    const auto sizeClass = ui::Screen::main().sizeClass();
    return sizeClass != ui::DeviceSizeClass::Inch4_7 && sizeClass != ui::DeviceSizeClass::Inch5_5;
}

// ---- The views ----

void OrderRatingViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::whiteColor());
    setTitle(title_);
    // The table and both cells must exist before the request and the keyboard observer below,
    // because their callbacks reload the table or move it.
    buildTable();
    installBackItemIfNeeded();
    if (!hasViewModel() || loadsOrderAlways())
        getPlayOrderDetailRequest();
    // The screen owns the observer, so the plain this in its callback ends with the screen.
    // viewWillAppear uses the observer unchecked and relies on it being made here.
    keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, [this](const KeyboardObserver::Change& change) { keyboardChanged(change); });
}

void OrderRatingViewController::buildTable()
{
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
    tableView_->setBackgroundColor(ui::Color::clearColor());
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->separatorColor = ui::Color::clearColor();
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setScrollEnabled(tableScrolls());
    // shared_from_this needs a shared_ptr that already owns the screen, which is why the table is
    // built when the view loads and not in the constructor.
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    view()->addSubview(tableView_);
    // Comes after addSubview because the constraints refer to the table's superview.
    liftTable(0);

    // Both cells are made once and kept, so a reload gets the same two objects back instead of
    // fresh ones.
    rateUserInfoCell_ = std::make_shared<RateUserInfoCell>();
    rateUserInfoCell_->selectionStyle = ui::TableViewCellSelectionStyle::None;
    // The screen owns the cells and the cells keep these blocks. Binding them weakly avoids a
    // cycle that would keep the screen alive for good.
    rateUserInfoCell_->setAvatarTapActionBlock(ui::weakAction(this, &OrderRatingViewController::openProfile));
    rateUserInfoCell_->setJumpAddressDetailTapActionBlock(ui::weakAction(this, &OrderRatingViewController::openPlaceMap));
    rateUserInfoCell_->setSendMessageButtonActionBlock(ui::weakAction(this, &OrderRatingViewController::sendMessageAction));
    commentDetailTableViewCell_ = std::make_shared<CommentDetailTableViewCell>(ui::TableViewCellStyle::Default, "");
    commentDetailTableViewCell_->selectionStyle = ui::TableViewCellSelectionStyle::None;
    commentDetailTableViewCell_->setSubmitButtonActionBlock(
        ui::weakCall(this, &OrderRatingViewController::submitRateGodWithRateContentString));
    commentDetailTableViewCell_->setCommentLevelChangeActionBlock(ui::weakCall(this, &OrderRatingViewController::levelChanged));
}

void OrderRatingViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Observing lasts from appearing to disappearing, so a keyboard opened on a screen pushed
    // above this one does not move this table.
    keyboardObserver_->startObserving();
}

void OrderRatingViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    keyboardObserver_->stopObserving();
}

// Replaces the earlier constraints, so lifts do not add up: 100 and then 40 leaves 40. The bottom
// stays at the view's bottom, and a lifted table therefore grows taller by the lift. No layout is
// forced here; callers run layoutIfNeeded themselves, inside an animation when the move should
// slide.
void OrderRatingViewController::liftTable(double lift)
{
    tableLift_ = lift;
    tableView_->remakeConstraints([lift](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(-lift);
        make.left().right().bottom().equalToSuperview();
    });
}

void OrderRatingViewController::keyboardChanged(const KeyboardObserver::Change& change)
{
    // Keyboard and star slide write the same lift, so the later one wins. A height of 0 puts the
    // table back at the view's top.
    liftTable(change.height / ratingKeyboardFactor());
    view()->layoutIfNeeded();
}

// ---- The rows ----

std::shared_ptr<ui::TableViewCell> OrderRatingViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    // Fills both cells whichever row is asked for, so a reload brings the header and the entry to
    // the same state.
    fillRows(*rateUserInfoCell_, *commentDetailTableViewCell_);
    if (path.row == 0)
        return rateUserInfoCell_;
    return commentDetailTableViewCell_;
}

std::optional<double> OrderRatingViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // On a screen 667 high the entry row gets 667 − 280 = 387.
    return path.row == 0 ? kHeaderRowHeight : ui::Screen::main().bounds().height() - kRatingEntryHeightLess;
}

void OrderRatingViewController::didSelectRow(ui::TableView&, ui::IndexPath)
{
    commentDetailTableViewCell_->textViewResignFirstResponder();
}

void OrderRatingViewController::levelChanged(unsigned score)
{
    // Reads the old score, so it has to run before the new one is stored. Going from 0 to 3 stars
    // slides the table, going from 3 to 5 does not.
    if (isSmallPhone() && rateScore_ == 0) {
        liftTable(firstStarSlide());
        ui::Animations::animate(kRatingSlideSeconds, [this] { view()->layoutIfNeeded(); });
    }
    rateScore_ = score;
    // The reload runs fillRows again, which can then read the new score through rateScore().
    tableView_->reloadData();
}

// The score stays set after the table slides back, so picking another star later does not lift it
// again. Before a first star, or on the two larger classes, only the text entry loses the focus.
void OrderRatingViewController::scrollViewDidEndDecelerating(ui::ScrollView&)
{
    commentDetailTableViewCell_->textViewResignFirstResponder();
    if (!isSmallPhone() || rateScore_ == 0)
        return;
    liftTable(0);
    ui::Animations::animate(kRatingSlideSeconds, [this] { view()->layoutIfNeeded(); });
}

// ---- Loading the order ----

void OrderRatingViewController::getPlayOrderDetailRequest()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<GetPlayOrderDetailRequest>(MySelfSingleton::sharedInstance().token(), playOrderId_);
    // The reply is handled also after the user left: the request keeps the screen until then.
    const auto screen = std::static_pointer_cast<OrderRatingViewController>(shared_from_this());
    request->start([screen](const std::shared_ptr<net::Request>& finished) { screen->detailArrived(KvrResult::of(*finished)); },
                   [screen](const std::shared_ptr<net::Request>& failed) {
                       // A failed transfer removes the spinner and leaves the rows as they were;
                       // the response goes to the log only.
                       ui::ProgressHUD::hideAllForView(*screen->view(), true);
                       KVR_LOGE("the order to rate did not load: {}", failed->responseString());
                   });
}

void OrderRatingViewController::detailArrived(const KvrResult& reply)
{
    // Has to come before the refusal text, since it clears every HUD on the view and would take
    // that message away too.
    ui::ProgressHUD::hideAllForView(*view(), true);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kRatingLoadRefusedSeconds);
        return;
    }
    if (!reply.result.is_object()) {
        KVR_LOGW("the order to rate came without an order: {}", reply.result.dump());
        return;
    }
    // The side must have the order before the reload, because the reload calls fillRows to show
    // it.
    takeLoadedOrder(KvrModelMapper::modelFromJson<PlayOrder>(reply.result));
    tableView_->reloadData();
}

// ---- Rating ----

void OrderRatingViewController::submitRateGodWithRateContentString(const std::string& text)
{
    commentDetailTableViewCell_->textViewResignFirstResponder();
    // The score is sent as plain digits, so 4 stars go out as "4".
    auto request = ratingRequest(text, std::to_string(rateScore_));
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    const std::weak_ptr<OrderRatingViewController> weak = std::static_pointer_cast<OrderRatingViewController>(shared_from_this());
    request->start(
        [weak, text](const std::shared_ptr<net::Request>& finished) {
            if (const auto screen = weak.lock())
                screen->ratingArrived(text, KvrResult::of(*finished));
        },
        [weak](const std::shared_ptr<net::Request>& failed) {
            if (const auto screen = weak.lock())
                ui::ProgressHUD::hideAllForView(*screen->view(), true);
            // Stands outside the check, so the failure is logged even when the screen has gone.
            KVR_LOGE("the rating was not sent: HTTP {}", failed->responseStatusCode());
        });
}

void OrderRatingViewController::ratingArrived(const std::string& text, const KvrResult& reply)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kRatingRefusedSeconds);
        return;
    }
    // Reached on success only. From here the side decides what is written and how the screen is
    // left.
    ratingAccepted(text);
}

void OrderRatingViewController::showRatedNotice(std::function<void()> afterwards)
{
    KvrNestUtility::showTextHudInView(view().get(), true, kRatedNotice, kRatingRefusedSeconds, std::move(afterwards));
}

void OrderRatingViewController::backBarButtonItemAction()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // Searches from the bottom, so with targets at positions 1 and 3 the screen goes back to 1.
    // The return after the pop keeps the single step back below from running as well.
    for (const auto& below : navigation->viewControllers()) {
        if (below && isBackTarget(*below)) {
            navigation->popToViewController(below.get(), false);
            return;
        }
    }
    navigation->popViewController(true);
}

// ---- The other party ----

void OrderRatingViewController::openProfile() { OrderLinks::pushProfile(*this, chatPartner().token); }

void OrderRatingViewController::openPlaceMap()
{
    // Without an order there are no facts, and a tap on the address does nothing.
    if (const auto* order = facts())
        OrderLinks::pushPlaceMap(*this, *order);
}

void OrderRatingViewController::sendMessageAction()
{
    // The flag is only ever raised here, so a true set by the opener stays. It must be settled
    // before chatWithGodAction, which passes it on to choose between going back and opening a
    // chat.
    if (ChatOpening::chatLiesBelowTop(*this, 1))
        isFromChat = true;
    chatWithGodAction();
}

void OrderRatingViewController::chatWithGodAction() { ChatOpening::returnToChatOrOpen(*this, isFromChat, chatPartner()); }

} // namespace kvr
