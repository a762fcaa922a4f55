// The god's order detail: its views, the order's fetch, the state, the table and the decisions.
#include "ViewControllers/UnfinishedGodOrderDetailViewController/UnfinishedGodOrderDetailViewController.h"

#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "MySelfSingleton.h"
#include "Navigation/ChatOpening.h"
#include "Navigation/OrderLinks.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "ViewControllers/CancelOrderViewController/CancelOrderViewController.h"
#include "ViewControllers/RateDetailViewController/RateDetailViewController.h"
#include "Views/OrderViews/OrderDetailScreens.h"
#include "Views/OrderViews/GodOrderDetail.h"
#include "Views/OrderViews/OrderFactCell.h"
#include "Views/OrderViews/OrderViewText.h"

#include "foundation/TextValue.h"
#include "ui/AlertView.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <limits>

namespace kvr {
namespace {

// Shows one play order to the god and lets the god accept or refuse it while it waits for an
// answer. Loading builds the cells and views first, then takes either the model handed in or one
// fetched by order id; both ways end in `updateViewsByViewModel`, which sets the status line, the
// buttons and the table. A decision runs from `makeSureAction` through `approvePlayOrder` and
// `send` to `approvalArrived`. `godPlayOrderViewModel_` is the state they share, and it stays null
// until a fetch has succeeded, so the table and the tap handlers test it before use.
const ui::Color kGodDetailBackground = ui::Color::white(0.973);
// For a floating type `min()` is the smallest positive normal value, about 2.2e-308, not the most
// negative one. The height is therefore invisible and yet different from 0.
const double kGodDetailNoHeight = std::numeric_limits<double>::min();
constexpr double kGodDetailSectionGap = 10;
constexpr double kGodDetailStatusHeight = 30;
constexpr double kGodDetailFetchRefusedSeconds = 1.5;
constexpr double kGodDetailDecisionSeconds = 0.5;

// The order's codes arrive as optional text. A missing one is parsed like an empty one, so callers
// can compare numbers without testing for absence.
int godDetailNumber(const std::optional<std::string>& text) { return ns::TextValue::intValue(text.value_or("")); }

} // namespace

// Static and given `now` from outside, so the line can be worked out for a chosen moment without a
// screen.
std::optional<std::string> UnfinishedGodOrderDetailViewController::statusLineFor(const GodPlayOrderViewModel& model,
                                                                                  ns::Date now)
{
    switch (godDetailNumber(model.status)) {
    case 0:
        return "已取消";
    case 2: {
        // The comparison is strict: with a begin of 15:00, 14:59 gives "待服务" and 15:00 itself
        // already gives "进行中".
        const auto begin = orderview::beginTimeOf(model.beginTime.value_or(""));
        return begin && now < *begin ? "待服务" : "进行中";
    }
    case 4:
        return model.pre_status == PlayOrderPreStatus::kVoided ? "已作废" : "已取消";
    case 5:
        return "已过期";
    default:
        return std::nullopt;
    }
}

// Leaves the model null, which is what makes `viewDidLoad` take the fetching branch.
UnfinishedGodOrderDetailViewController::UnfinishedGodOrderDetailViewController(std::string orderId)
    : orderId_(std::move(orderId))
{
}

// The id is read before the model is moved away because `orderId_` is declared before
// `godPlayOrderViewModel_` in the class; members are initialised in declaration order. Swapping
// the two declarations would read the id from an already emptied pointer.
UnfinishedGodOrderDetailViewController::UnfinishedGodOrderDetailViewController(std::shared_ptr<GodPlayOrderViewModel> model)
    : orderId_(model ? model->id.value_or("") : ""), godPlayOrderViewModel_(std::move(model))
{
}

std::shared_ptr<UnfinishedGodOrderDetailViewController> UnfinishedGodOrderDetailViewController::self()
{
    // Works only while a `shared_ptr` owns the screen, so it must not be reached from a
    // constructor. The cast is needed because `shared_from_this` yields a pointer to a base class.
    return std::static_pointer_cast<UnfinishedGodOrderDetailViewController>(shared_from_this());
}

// ---- Load ----

void UnfinishedGodOrderDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("接单详情");
    // Cells and views must both exist before the model is applied: `updateViewsByViewModel`
    // dereferences the table, the label, the buttons and every cell without testing them.
    buildCells();
    buildViews();
    if (godPlayOrderViewModel_)
        updateViewsByViewModel(godPlayOrderViewModel_);
    else
        getPlayOrderDetailRequest();
}

void UnfinishedGodOrderDetailViewController::buildViews()
{
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(kGodDetailBackground);
    tableView_ = orderdetail::installTable(*this, kGodDetailBackground, ui::Color::white(0.898));

    rejectButton_ = std::make_shared<ui::Button>();
    rejectButton_->setBackgroundColor(ui::Color::whiteColor());
    rejectButton_->setTitleColor(ui::Color::white(0.608));
    rejectButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    rejectButton_->addAction(ui::ControlEvent::TouchUpInside,
                             ui::weakAction(this, &UnfinishedGodOrderDetailViewController::rejectOperateAction));
    finishButton_ = std::make_shared<ui::Button>();
    finishButton_->setBackgroundColor(ui::Color::rgb(0, 185, 239));
    finishButton_->setTitleColor(ui::Color::whiteColor());
    finishButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    finishButton_->addAction(ui::ControlEvent::TouchUpInside,
                             ui::weakAction(this, &UnfinishedGodOrderDetailViewController::confirmOperateAction));
    view()->addSubview(rejectButton_);
    view()->addSubview(finishButton_);

    // Not added to the view here. `updateViewsByViewModel` hangs it under the table as the footer
    // when the state has a line to show, so it gets its size from this frame and not from
    // constraints.
    statusLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 0, ui::Screen::main().bounds().width(), kGodDetailStatusHeight});
    statusLabel_->setFont(ui::Font::systemFont(14));
    statusLabel_->setTextColor(ui::Color::grayColor());
    statusLabel_->setTextAlignment(ui::TextAlignment::Center);
    statusLabel_->setBackgroundColor(ui::Color::clearColor());
    // Comes last because it dereferences the table and both buttons. Until an order is applied the
    // buttons stay hidden and the table fills the whole view.
    layoutTableViewWithIsShowFinishButton(false);
}

void UnfinishedGodOrderDetailViewController::buildCells()
{
    playDetailsTableViewCell_ = std::make_shared<PlayDetailsTableViewCell>(ui::TableViewCellStyle::Default, "headerCell");
    playDetailsTableViewCell_->setClipsToBounds(true);
    playDetailsTableViewCell_->setHeaderImgTapActionBlock(
        ui::weakAction(this, &UnfinishedGodOrderDetailViewController::openBuyerProfile));
    playDetailsTableViewCell_->setBuyerChatGodActionBlock(
        ui::weakAction(this, &UnfinishedGodOrderDetailViewController::chatButtonAction));
    playDetailsTableViewCell_->setRateViewTapActionBlock(
        ui::weakAction(this, &UnfinishedGodOrderDetailViewController::openBuyerRatings));
    categoryTableViewCell_ = orderview::factCell("品类");
    timeTableViewCell_ = orderview::factCell("时间");
    addressTableViewCell_ = orderview::factCell("地址");
    feeForOrderDetailTableViewCell_ = std::make_shared<FeeForOrderDetailTableViewCell>();
}

// Runs again on each model update, so the constraints are remade rather than added to the earlier
// ones. With `show` true the buttons are 50 high, share the bottom edge and meet at the horizontal
// centre, and the table ends 50 above the bottom. With false both values are 0, which gives the
// strip back to the table.
void UnfinishedGodOrderDetailViewController::layoutTableViewWithIsShowFinishButton(bool show)
{
    rejectButton_->setTitle("拒绝");
    finishButton_->setTitle("确认");
    rejectButton_->setHidden(!show);
    finishButton_->setHidden(!show);
    const double height = show ? kButtonHeight : 0;
    rejectButton_->remakeConstraints([height](ui::ConstraintMaker& make) {
        make.left().bottom().equalToSuperview();
        make.right().equalTo(nullptr, ui::LayoutAttribute::CenterX);
        make.height().equalTo(height);
    });
    finishButton_->remakeConstraints([height](ui::ConstraintMaker& make) {
        make.right().bottom().equalToSuperview();
        make.left().equalTo(nullptr, ui::LayoutAttribute::CenterX);
        make.height().equalTo(height);
    });
    tableView_->remakeConstraints([show](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.bottom().equalToSuperview().offset(show ? -kButtonHeight : 0);
    });
}

// ---- The order ----

void UnfinishedGodOrderDetailViewController::send(const std::shared_ptr<net::Request>& request,
                                                  std::function<void(const KvrResult&)> arrived)
{
    // The spinner goes up before the request starts, and both callbacks take it down. Only the
    // first callback runs `arrived`; the second removes the spinner and leaves the order and the
    // buttons as they were.
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    // The reply is handled also after the user left: the request keeps the screen until then.
    request->start(
        [screen = self(), arrived](const std::shared_ptr<net::Request>& finished) {
            ui::ProgressHUD::hideAllForView(*screen->view(), true);
            arrived(KvrResult::of(*finished));
        },
        [screen = self()](const std::shared_ptr<net::Request>&) { ui::ProgressHUD::hideAllForView(*screen->view(), true); });
}

void UnfinishedGodOrderDetailViewController::getPlayOrderDetailRequest()
{
    // The bare `this` stays valid because `send` stores this function in the same callback as its
    // owning `screen` pointer.
    send(std::make_shared<GetPlayOrderDetailRequest>(MySelfSingleton::sharedInstance().token(), orderId_),
         [this](const KvrResult& reply) { detailArrived(reply); });
}

void UnfinishedGodOrderDetailViewController::detailArrived(const KvrResult& reply)
{
    // A refused fetch keeps the current model. On a first load that is null, so the table stays
    // without rows under the server's message.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kGodDetailFetchRefusedSeconds);
        return;
    }
    godPlayOrderViewModel_ = orderview::godOrderDetail(reply.result);
    updateViewsByViewModel(godPlayOrderViewModel_);
}

// `fillCells` and the table methods read `godPlayOrderViewModel_`, not the parameter, so a caller
// has to store the model in the member before passing it here.
void UnfinishedGodOrderDetailViewController::updateViewsByViewModel(const std::shared_ptr<GodPlayOrderViewModel>& model)
{
    if (!model)
        return;
    toConfirmOrderStatus_ = godDetailNumber(model->status) == 1;
    // The footer is cleared first so that a state without a line, such as "1" or "3", doesn't keep
    // the line of the state before it.
    tableView_->setTableFooterView(nullptr);
    if (const auto line = statusLineFor(*model, ns::Date::now())) {
        statusLabel_->setText(*line);
        statusLabel_->setHidden(false);
        tableView_->setTableFooterView(statusLabel_);
    }
    layoutTableViewWithIsShowFinishButton(toConfirmOrderStatus_);
    fillCells();
    // Reloading comes after the cells are filled and the flag is set, so the table asks for rows
    // and heights when everything already belongs to the new model.
    tableView_->reloadData();
}

// Only the exact text "1" makes an order free; without a model the answer is false. A free order
// loses its fee row and the gap that could follow it.
bool UnfinishedGodOrderDetailViewController::isFree() const
{
    return godPlayOrderViewModel_ && godPlayOrderViewModel_->playOrder()->is_free == "1";
}

// ---- The table ----

void UnfinishedGodOrderDetailViewController::fillCells()
{
    // Requires a model; `updateViewsByViewModel` returns early on null before it gets here.
    auto& model = *godPlayOrderViewModel_;
    auto& order = *model.playOrder();
    // The replacement is written into the order itself, since the optional is dereferenced below
    // when the category cell gets its text.
    if (!order.play_category_name)
        order.play_category_name = "";
    playDetailsTableViewCell_->configWithGodPlayOrderViewModel(model, toConfirmOrderStatus_);
    categoryTableViewCell_->detailTextLabel()->setText(*order.play_category_name);
    // Joins the formatted begin time, a space, the hours and the unit: hours "2" with unit "小时"
    // end the line in " 2小时".
    timeTableViewCell_->detailTextLabel()->setText(
        DateFormatterUtil::formatterOrderListCellBeginTime(order.begin_time.value_or("")) + " " + model.hours.value_or("") +
        model.unit);
    addressTableViewCell_->detailTextLabel()->setText(model.playPoiName.value_or(""));
    // This decides only whether the arrow is drawn. `didSelectRow` opens the map without looking
    // at the order type.
    if (model.order_type == PlayOrderType::kShownFinished)
        addressTableViewCell_->setAccessoryView(nullptr);
    else
        addressTableViewCell_->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
    feeForOrderDetailTableViewCell_->configWithGodPlayOrderViewModel(model);
}

// The section count is 3 even before an order has arrived, so the empty state is expressed here,
// by giving each section no rows.
long UnfinishedGodOrderDetailViewController::numberOfRows(ui::TableView&, long section)
{
    if (!godPlayOrderViewModel_)
        return 0;
    switch (section) {
    case 0: return 1;
    case 1: return 3;
    default: return isFree() ? 0 : 1;
    }
}

// The cells are single objects kept by the screen, not reused ones: each stands for one fixed row
// and is filled in `fillCells`. The row order must match the indexes used in `heightForRow` and
// `didSelectRow`.
std::shared_ptr<ui::TableViewCell> UnfinishedGodOrderDetailViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.section == 0)
        return playDetailsTableViewCell_;
    if (path.section == 2)
        return feeForOrderDetailTableViewCell_;
    switch (path.row) {
    case 0: return categoryTableViewCell_;
    case 1: return timeTableViewCell_;
    default: return addressTableViewCell_;
    }
}

std::optional<double> UnfinishedGodOrderDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    if (!godPlayOrderViewModel_)
        return 0;
    const auto& model = *godPlayOrderViewModel_;
    if (path.section == 0)
        return model.playDetailsTableViewCellHeight;
    if (path.section == 2)
        return model.feeForOrderCellHeight;
    // An online order hides its place row by height alone. The section still has 3 rows, so the
    // indexes of the others don't shift.
    return path.row == 2 && model.is_online == "1" ? 0 : kFactRowHeight;
}

std::optional<double> UnfinishedGodOrderDetailViewController::heightForHeader(ui::TableView&, long section)
{
    return section == 0 ? kGodDetailSectionGap : kGodDetailNoHeight;
}

// The first two sections end in a gap of 10. The last has one only if either rating flag is 1 and
// the fee row exists: `god_is_rate` "1" gives 10 on a paid order and practically nothing on a free
// one.
std::optional<double> UnfinishedGodOrderDetailViewController::heightForFooter(ui::TableView&, long section)
{
    if (section < 2)
        return kGodDetailSectionGap;
    if (!godPlayOrderViewModel_)
        return kGodDetailNoHeight;
    const auto& model = *godPlayOrderViewModel_;
    const bool rated = godDetailNumber(model.is_rate) == 1 || godDetailNumber(model.playOrder()->god_is_rate) == 1;
    return rated && !isFree() ? kGodDetailSectionGap : kGodDetailNoHeight;
}

void UnfinishedGodOrderDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    if (path.section == 0)
        openBuyerProfile();
    else if (path.section == 1 && path.row == 2)
        openPlaceMap();
    // Runs for every row, also those that open nothing, so that none stays highlighted.
    table.deselectRow(path, true);
}

// ---- Accepting and refusing ----

void UnfinishedGodOrderDetailViewController::confirmOperateAction()
{
    if (godPlayOrderViewModel_)
        makeSureAction("1");
}

void UnfinishedGodOrderDetailViewController::rejectOperateAction()
{
    if (godPlayOrderViewModel_)
        makeSureAction("0");
}

// Tests the status in the model and not `toConfirmOrderStatus_`, which is refreshed only by
// `updateViewsByViewModel` and so doesn't follow the change made in `approvalArrived`. Any `agree`
// other than "1" takes the refusing path.
void UnfinishedGodOrderDetailViewController::makeSureAction(const std::string& agree)
{
    if (!godPlayOrderViewModel_ || godDetailNumber(godPlayOrderViewModel_->status) != 1)
        return;
    // The local copy ties the question to the order it was asked about, even if the member is
    // replaced before the god answers.
    const auto model = godPlayOrderViewModel_;
    if (agree == "1") {
        auto alert = std::make_shared<ui::AlertView>("提示", kAcceptQuestion, std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                     std::vector<std::string>{"确定"});
        // The open question doesn't keep the screen alive. If the screen has gone by the time of
        // the answer, nothing is sent; index 1 is "确定".
        const std::weak_ptr<UnfinishedGodOrderDetailViewController> weak = self();
        blockalert::showAlertViewWithBlock(*alert, [weak, model](long buttonIndex) {
            if (const auto screen = weak.lock(); screen && buttonIndex == 1)
                screen->approvePlayOrder(model->id, "1");
        });
        return;
    }
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto reasons = std::make_shared<GodCancelOrderViewController>(model);
    reasons->setCancelOrderReasonActionBlock(ui::weakCall(this, &UnfinishedGodOrderDetailViewController::refuseWithReason));
    navigation->pushViewController(reasons, true);
}

void UnfinishedGodOrderDetailViewController::refuseWithReason(const std::string& reason)
{
    // Stored before the call, because `approvePlayOrder` takes the reason from this member and not
    // from a parameter.
    cancelReason_ = reason;
    approvePlayOrder(godPlayOrderViewModel_->id, "0");
}

void UnfinishedGodOrderDetailViewController::approvePlayOrder(const std::optional<std::string>& orderId, const std::string& agree)
{
    // Only a refusal carries its reason: an acceptance after a refusal that did not go through
    // must not send the refusal's reason with it.
    const auto reason = agree == "0" ? cancelReason_ : std::nullopt;
    // `agree` is captured by value: the reply arrives after this call has returned, when the
    // caller's string may no longer exist.
    send(std::make_shared<ApprovePlayOrderRequest>(MySelfSingleton::sharedInstance().token(), orderId, agree, reason),
         [this, agree](const KvrResult& reply) { approvalArrived(agree, reply); });
}

void UnfinishedGodOrderDetailViewController::approvalArrived(const std::string& agree, const KvrResult& reply)
{
    // A decision the server turns down leaves the model's status alone, so the order still counts
    // as waiting and the god can decide again.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kGodDetailDecisionSeconds);
        return;
    }
    const bool accepted = agree == "1";
    // The status changes before the opener is told, so a callback that reads the model finds the
    // decision in it. An opener that handed its own model in shares this very object.
    godPlayOrderViewModel_->updateStatus(accepted ? PlayOrderStatus::kConfirmed : PlayOrderStatus::kCancelled);
    // Binds a reference to one of the two members without copying it; an empty one is skipped.
    if (const auto& block = accepted ? jieDanBlock : rejectOrderBlock)
        block();
    if (done)
        done(accepted ? "orderComplete" : "orderCancel");
    // The screen is popped from the notice's completion, not at once, so that the god can read it.
    // The owning `screen` pointer keeps the object alive until then, and without a navigation
    // controller nothing is popped.
    KvrNestUtility::showTextHudInView(view().get(), true, accepted ? kAcceptedNotice : kRefusedNotice, kGodDetailDecisionSeconds,
                                      [screen = self()] {
                                          if (auto* navigation = screen->navigationController())
                                              navigation->popViewController(true);
                                      });
}

// ---- The buyer, the place and the chat ----

void UnfinishedGodOrderDetailViewController::openBuyerProfile()
{
    if (godPlayOrderViewModel_)
        OrderLinks::pushProfile(*this, godPlayOrderViewModel_->userToken);
}

void UnfinishedGodOrderDetailViewController::openBuyerRatings()
{
    auto* navigation = navigationController();
    if (!navigation || !godPlayOrderViewModel_)
        return;
    const auto& model = *godPlayOrderViewModel_;
    navigation->pushViewController(std::make_shared<RateDetailViewController>(model.user_id.value_or(""), model.user_comment_rate),
                                   true);
}

void UnfinishedGodOrderDetailViewController::openPlaceMap()
{
    if (godPlayOrderViewModel_)
        OrderLinks::pushPlaceMap(*this, *godPlayOrderViewModel_);
}

void UnfinishedGodOrderDetailViewController::chatButtonAction()
{
    // The flag is only ever raised here, so a true value set by the opener survives when no chat
    // is found.
    if (ChatOpening::chatLiesBelowTop(*this, 1))
        isFromChat = true;
    chatWithGodAction();
}

void UnfinishedGodOrderDetailViewController::chatWithGodAction()
{
    // Going back to an existing chat needs no order, so a missing model stops only the case where
    // a new chat would have to be opened.
    if (!isFromChat && !godPlayOrderViewModel_)
        return;
    // The pointer may be null here when `isFromChat` is set.
    ChatOpening::returnToChatOrOpen(*this, isFromChat, OrderLinks::buyerOf(godPlayOrderViewModel_.get()));
}

} // namespace kvr
