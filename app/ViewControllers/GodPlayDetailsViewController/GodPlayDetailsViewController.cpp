/*
 * Shows one ended play order in a two-row table with a status bar below it. Both ways in, a ready
 * view model or a fetched notice, end in updateViewsByViewModel, which derives the bar, the
 * table's bottom gap and the rating row's visibility from the order and then reloads the table.
 * The table callbacks read godPlayOrderViewModel_ and hiddenCommentDetail_, so both must be
 * current before a reload. A rating made from here comes back through ratingDone, which swaps the
 * order in and sets isRate_, and the next appearance does the full redraw.
 */
#include "ViewControllers/GodPlayDetailsViewController/GodPlayDetailsViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "MySelfSingleton.h"
#include "Navigation/ChatOpening.h"
#include "Navigation/OrderLinks.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "Views/OrderViews/GodOrderDetail.h"
#include "Views/OrderViews/OrderDetailScreens.h"
#include "Views/OrderViews/OrderViewText.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <limits>

namespace kvr {
namespace {

constexpr double kGodPlayDetailsRefusedSeconds = 1.5;
// The smallest positive normal double: next to nothing on screen, yet still above zero.
const double kGodPlayDetailsNoHeight = std::numeric_limits<double>::min();

// A missing text is parsed like an empty one, so callers need no check of their own.
int godPlayDetailsNumber(const std::optional<std::string>& text) { return ns::TextValue::intValue(text.value_or("")); }

} // namespace

// Members are initialised in the order of their declaration, and orderId_ is declared before
// godPlayOrderViewModel_, so the id is read before the pointer is moved away. Declaring the
// pointer first would make this read a moved-from model.
GodPlayDetailsViewController::GodPlayDetailsViewController(std::shared_ptr<GodPlayOrderViewModel> model)
    : orderId_(model ? model->id.value_or("") : ""), createdWithViewModel_(true), godPlayOrderViewModel_(std::move(model))
{
}

// As above, orderId_ has to stay declared before yKvrMessage_, because the message is moved after
// its id is read. createdWithViewModel_ keeps its default of false.
GodPlayDetailsViewController::GodPlayDetailsViewController(std::shared_ptr<KvrMessage> message)
    : orderId_(message ? message->out_id.value_or("") : ""), yKvrMessage_(std::move(message))
{
}

std::shared_ptr<GodPlayDetailsViewController> GodPlayDetailsViewController::self()
{
    // Works only once a shared_ptr owns the screen, so it must not be called from a constructor.
    return std::static_pointer_cast<GodPlayDetailsViewController>(shared_from_this());
}

double GodPlayDetailsViewController::headerHeight(const GodPlayOrderViewModel& model)
{
    // A missing name counts as a place: only a name that is there and blank takes the short header.
    return model.playPoiName && orderview::isBlank(model.playPoiName) ? 407 : 437;
}

std::optional<std::string> GodPlayDetailsViewController::statusLineFor(const GodPlayOrderViewModel& model)
{
    // Status "4" needs pre_status as well: with kVoided it reads "已作废", with anything else "已取消".
    // A number outside 1 to 5, say "7", also reads "已取消".
    switch (godPlayDetailsNumber(model.status)) {
    case 1:
    case 2:
    case 3:
        return std::nullopt;
    case 4:
        if (model.pre_status == PlayOrderPreStatus::kVoided)
            return "已作废";
        return "已取消";
    case 5:
        return "已过期";
    default:
        return "已取消";
    }
}

// ---- Load ----

void GodPlayDetailsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    isRate_ = false;
    // Only a screen created with a view model can get the invitation title. For a notice the order
    // is not there yet, and the title is not set again when it arrives.
    const bool free = createdWithViewModel_ && godPlayOrderViewModel_ && godPlayOrderViewModel_->playOrder()->is_free == "1";
    setTitle(free ? localizedString("Invited Detail") : "接单详情");
    // The views must exist before an order is shown, since updateViewsByViewModel uses the table,
    // the bar and the rating cell without checking them.
    buildViews();
    if (yKvrMessage_)
        navigationItem().setLeftBarButtonItem(
            KvrNestUtility::getNaviBackBarButtonItem(ui::weakAction(this, &GodPlayDetailsViewController::backBarButtonItemAction)));
    if (godPlayOrderViewModel_)
        updateViewsByViewModel(godPlayOrderViewModel_);
    else
        getPlayOrderDetailRequest();
}

void GodPlayDetailsViewController::buildViews()
{
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::whiteColor());
    tableView_ = orderdetail::installTable(*this, ui::Color::whiteColor(), ui::Color::clearColor());

    bottomView_ = std::make_shared<ui::View>();
    bottomView_->setBackgroundColor(ui::Color::whiteColor());
    orderStatusLabel_ = std::make_shared<ui::Label>();
    orderStatusLabel_->setFont(ui::Font::systemFont(14));
    orderStatusLabel_->setTextColor(ui::Color::grayColor());
    orderStatusLabel_->setTextAlignment(ui::TextAlignment::Center);
    orderStatusLabel_->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(bottomView_);
    bottomView_->addSubview(orderStatusLabel_);
    bottomView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(kBottomBarHeight);
    });
    orderStatusLabel_->makeConstraints([](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.bottom().equalToSuperview().offset(-20);
    });
    // A first layout that leaves room for the whole bar; updateViewsByViewModel replaces it once
    // there is an order.
    layoutTable(kBottomBarHeight);

    // Both cells are built once and kept, not dequeued, so their state can be set outside
    // cellForRow. The screen owns the cell and the cell owns its blocks, so the actions hold the
    // screen weakly to avoid an ownership cycle.
    rateUserInfoCell_ = std::make_shared<RateUserInfoCell>();
    rateUserInfoCell_->selectionStyle = ui::TableViewCellSelectionStyle::None;
    rateUserInfoCell_->setAvatarTapActionBlock(ui::weakAction(this, &GodPlayDetailsViewController::openBuyerProfile));
    rateUserInfoCell_->setJumpAddressDetailTapActionBlock(ui::weakAction(this, &GodPlayDetailsViewController::openPlaceMap));
    rateUserInfoCell_->setSendMessageButtonActionBlock(ui::weakAction(this, &GodPlayDetailsViewController::sendMessageAction));
    commentDetailTableViewCell_ = std::make_shared<CommentDetailTableViewCell>(ui::TableViewCellStyle::Default, "");
    commentDetailTableViewCell_->selectionStyle = ui::TableViewCellSelectionStyle::None;
}

void GodPlayDetailsViewController::layoutTable(double bottomGap)
{
    // Remaking drops the earlier constraints, so repeated calls with another gap do not pile up
    // conflicting ones.
    tableView_->remakeConstraints([bottomGap](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.bottom().equalToSuperview().offset(-bottomGap);
    });
}

void GodPlayDetailsViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    redrawAfterRating();
}

void GodPlayDetailsViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    redrawAfterRating();
}

// Called from both appearance callbacks: a rating reported after viewWillAppear is still caught by
// viewDidAppear. Clearing the flag makes the second call do nothing when the first has already
// redrawn.
void GodPlayDetailsViewController::redrawAfterRating()
{
    if (!isRate_ || !godPlayOrderViewModel_)
        return;
    updateViewsByViewModel(godPlayOrderViewModel_);
    isRate_ = false;
}

// ---- The order ----

void GodPlayDetailsViewController::getPlayOrderDetailRequest()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<GetPlayOrderDetailRequest>(MySelfSingleton::sharedInstance().token(), orderId_);
    // The reply is handled also after the user left: the request keeps the screen until then.
    request->start([screen = self()](const std::shared_ptr<net::Request>& finished) { screen->detailArrived(KvrResult::of(*finished)); },
                   [screen = self()](const std::shared_ptr<net::Request>& failed) {
                       ui::ProgressHUD::hideAllForView(*screen->view(), true);
                       KVR_LOGW("god play details failed to load: {}", failed->responseString());
                   });
}

void GodPlayDetailsViewController::detailArrived(const KvrResult& reply)
{
    // The progress HUD goes first, because hiding all HUDs after the refusal text was shown would
    // take that text away too.
    ui::ProgressHUD::hideAllForView(*view(), true);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kGodPlayDetailsRefusedSeconds);
        return;
    }
    godPlayOrderViewModel_ = orderview::godOrderDetail(reply.result);
    const auto& model = *godPlayOrderViewModel_;
    updateViewsByViewModel(godPlayOrderViewModel_);
    orderdetail::noteOrderState(yKvrMessage_.get(), model);
    // The wish to jump survives a refused reply and an order that does not qualify; it is cleared
    // once a fetched order is finished and unrated.
    if (shouldJumpToGodRate && model.status == PlayOrderStatus::kFinished && !model.godIsRate()) {
        confirmOperateAction();
        shouldJumpToGodRate = false;
    }
}

// Two cases traced: status "3" with god_is_rate "1" gives no line, a hidden bar, gap 0 and a
// visible rating row. Status "5" gives "已过期", a visible bar, gap 44 and a hidden rating row.
void GodPlayDetailsViewController::updateViewsByViewModel(const std::shared_ptr<GodPlayOrderViewModel>& model)
{
    if (!model)
        return;
    // Scrolling depends on the god's rating text being there, not on the order's state.
    tableView_->setScrollEnabled(!model->god_rate_content.value_or("").empty());
    const auto line = statusLineFor(*model);
    bottomView_->setHidden(!line);
    orderStatusLabel_->setText(line.value_or(""));
    // With the bar 50 high and the gap 44, the table's bottom edge lies 6 points below the bar's
    // top edge.
    layoutTable(line ? kStatusBarTableGap : 0);
    const bool rated = godPlayDetailsNumber(model->playOrder()->god_is_rate) == 1;
    hiddenCommentDetail_ = !(model->status == PlayOrderStatus::kFinished && rated);
    commentDetailTableViewCell_->setHidden(hiddenCommentDetail_);
    commentDetailTableViewCell_->setUserInteractionEnabled(false);
    commentDetailTableViewCell_->hiddenCommentConfirmButtonAndShensuButtonWith(true);
    // Must come last: heightForRow reads hiddenCommentDetail_ during the reload.
    tableView_->reloadData();
}

// ---- The table ----

std::shared_ptr<ui::TableViewCell> GodPlayDetailsViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    // No null check is needed as long as numberOfRows returns 0 without an order, so the table has
    // no row to ask for.
    const auto& model = *godPlayOrderViewModel_;
    if (path.row == 0) {
        rateUserInfoCell_->configGodPlayOrderViewModel(model, model.godIsRate(), false);
        return rateUserInfoCell_;
    }
    commentDetailTableViewCell_->configWithGodPlayOrderViewModel(godPlayOrderViewModel_, 2);
    return commentDetailTableViewCell_;
}

std::optional<double> GodPlayDetailsViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& model = *godPlayOrderViewModel_;
    if (path.row == 0)
        return headerHeight(model);
    // The rating row is not removed when hidden; it stays as the second row with height 0.
    return hiddenCommentDetail_ ? 0 : model.commentDetailsTableViewCellHeight;
}

std::optional<double> GodPlayDetailsViewController::heightForHeader(ui::TableView&, long) { return kGodPlayDetailsNoHeight; }

std::optional<double> GodPlayDetailsViewController::heightForFooter(ui::TableView&, long) { return kGodPlayDetailsNoHeight; }

void GodPlayDetailsViewController::didSelectRow(ui::TableView& table, ui::IndexPath path) { table.deselectRow(path, false); }

// ---- The rating ----

void GodPlayDetailsViewController::confirmOperateAction()
{
    auto* navigation = navigationController();
    if (!navigation || !godPlayOrderViewModel_)
        return;
    const auto& model = *godPlayOrderViewModel_;
    // Checked here as well as in detailArrived, because this method is public and can be called
    // for an order in any state.
    if (model.status != PlayOrderStatus::kFinished || godPlayDetailsNumber(model.playOrder()->god_is_rate) == 1)
        return;
    // The true is isFromKVRMessage, which makes the rating's back item lead to the order-status
    // channel too.
    auto rating = std::make_shared<GodRateBuyerViewController>(godPlayOrderViewModel_, true);
    // The rating's done reaches this screen even when the rating goes straight back to the channel.
    rating->setDone([screen = self()](bool rated, const std::shared_ptr<GodPlayOrderViewModel>& rated_model) {
        screen->ratingDone(rated, rated_model);
    });
    navigation->pushViewController(rating, true);
}

void GodPlayDetailsViewController::ratingDone(bool rated, const std::shared_ptr<GodPlayOrderViewModel>& model)
{
    if (!rated || !model)
        return;
    godPlayOrderViewModel_ = model;
    model->updateGodPlayOrderViewModel();
    isRate_ = true;
    // Redraws the rows only. The bar, the scrolling and hiddenCommentDetail_ keep their old values
    // until isRate_ triggers updateViewsByViewModel.
    tableView_->reloadData();
    if (done)
        done("orderRate");
    // Marks the notice's own order, so whoever holds the same message sees the rating without
    // another fetch.
    if (yKvrMessage_ && yKvrMessage_->play_order_model)
        yKvrMessage_->play_order_model->god_is_rate = "1";
    // The member is emptied before the block runs, so the block cannot run twice, even if it leads
    // back here.
    if (const auto reload = std::exchange(shouldReloadUnevaluateCellBlock, nullptr))
        reload();
}

// ---- Going back ----

void GodPlayDetailsViewController::backBarButtonItemAction()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    const auto& stack = navigation->viewControllers();
    // Searches from the bottom of the stack, so the lowest channel wins if there are several.
    // Going there skips the screens in between without animation; otherwise a single animated step
    // back is made.
    const auto channel = std::find_if(stack.begin(), stack.end(), [](const auto& screen) {
        return dynamic_cast<const MessageOrderStatusViewController*>(screen.get()) != nullptr;
    });
    if (channel != stack.end())
        navigation->popToViewController(channel->get(), false);
    else
        navigation->popViewController(true);
}

// ---- The buyer, the place and the chat ----

void GodPlayDetailsViewController::openBuyerProfile()
{
    if (godPlayOrderViewModel_)
        OrderLinks::pushProfile(*this, godPlayOrderViewModel_->userToken);
}

void GodPlayDetailsViewController::openPlaceMap()
{
    if (godPlayOrderViewModel_)
        OrderLinks::pushPlaceMap(*this, *godPlayOrderViewModel_);
}

void GodPlayDetailsViewController::sendMessageAction()
{
    // Only ever raises the flag: an isFromChat set by the opener stays set even when no chat is
    // found below.
    if (ChatOpening::chatLiesBelowTop(*this, 1))
        isFromChat = true;
    chatWithGodAction();
}

void GodPlayDetailsViewController::chatWithGodAction()
{
    // An order is required only when isFromChat is false; a screen that came from the chat passes
    // this check before its order has arrived.
    if (!isFromChat && !godPlayOrderViewModel_)
        return;
    ChatOpening::returnToChatOrOpen(*this, isFromChat, OrderLinks::buyerOf(godPlayOrderViewModel_.get()));
}

} // namespace kvr
