// The buyer's order detail: its views, the order's fetch, the layout by state and the table.
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"

#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Money.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Views/OrderViews/OrderDetailScreens.h"
#include "Views/OrderViews/OrderFactCell.h"
#include "Views/OrderViews/OrderViewText.h"

#include "foundation/TextValue.h"
#include "ui/BarButtonItem.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <limits>

namespace kvr {
namespace {

const ui::Color kOrderDetailBackground = ui::Color::white(0.973);
const ui::Color kOrderDetailCaptionGrey = ui::Color::white(0.608);
const ui::Color kOrderDetailTheme = ui::Color::rgb(0, 185, 239);
// The smallest positive normal double: practically nothing, yet greater than zero. The header and
// footer callbacks return it, whereas heightForRow collapses a row with a plain 0.
const double kOrderDetailNoHeight = std::numeric_limits<double>::min();
constexpr double kOrderDetailSectionGap = 10;
constexpr double kOrderDetailStatusHeight = 30;
constexpr double kOrderDetailFetchMessageSeconds = 1.5;

// Server flags are optional text. Just the exact text "1" means yes; an absent flag, an empty one
// or "0" counts as no.
bool orderDetailYes(const std::optional<std::string>& flag) { return flag == "1"; }

} // namespace

// An appeal is tested first and so hides whatever the status says. `now` is passed in, which keeps
// the result a pure function of its arguments. Statuses without their own case, such as 0 and 4,
// end as kClosed.
UnfinishedOrderDetailViewController::LayoutCode UnfinishedOrderDetailViewController::layoutCodeFor(
    const PlayOrderViewModel& model, ns::Date now)
{
    if (orderDetailYes(model.is_shensu))
        return kAppealed;
    switch (ns::TextValue::intValue(model.status.value_or(""))) {
    case 1:
        return kWaitingForGod;
    case 2: {
        // The comparison is strict: with a begin time of 14:00 the order is kToBeServed at 13:59
        // and kInProgress from 14:00 on. When beginTimeOf yields no time, the order counts as in
        // progress too.
        const auto begin = orderview::beginTimeOf(model.beginTime.value_or(""));
        return begin && *begin > now ? kToBeServed : kInProgress;
    }
    case 3:
        return orderDetailYes(model.is_rate) ? kRated : kFinished;
    case 5:
        return kOverdue;
    default:
        return kClosed;
    }
}

// Leaves playOrderViewModel_ null, which is what makes viewDidLoad fetch the order by its id.
UnfinishedOrderDetailViewController::UnfinishedOrderDetailViewController(std::string orderId, std::string type)
    : orderId_(std::move(orderId)), type_(std::move(type))
{
}

// Passes an empty type and sets isFromChat_ afterwards, since neither constructor takes it.
std::shared_ptr<UnfinishedOrderDetailViewController> UnfinishedOrderDetailViewController::initWithOrderId(std::string orderId,
                                                                                                       bool isFromChat)
{
    auto detail = std::make_shared<UnfinishedOrderDetailViewController>(std::move(orderId), std::string());
    detail->isFromChat_ = isFromChat;
    return detail;
}

// `model` is read for the id and then moved from. Members initialise in declaration order, so
// orderId_ has to stay declared ahead of playOrderViewModel_. A null model gives an empty id while
// createdWithViewModel_ is still true; that is why viewDidLoad tests the pointer as well as the
// flag.
UnfinishedOrderDetailViewController::UnfinishedOrderDetailViewController(std::shared_ptr<PlayOrderViewModel> model)
    : orderId_(model ? model->id.value_or("") : ""), createdWithViewModel_(true), playOrderViewModel_(std::move(model))
{
}

// Does nothing when `from` has no navigation controller. isFromPlaceOrder is set before the push,
// so it already holds when the view loads.
void UnfinishedOrderDetailViewController::pushPaidOrder(ui::ViewController& from, std::string orderId, std::string type)
{
    auto* navigation = from.navigationController();
    if (!navigation)
        return;
    auto detail = std::make_shared<UnfinishedOrderDetailViewController>(std::move(orderId), std::move(type));
    detail->isFromPlaceOrder = true;
    navigation->pushViewController(detail, true);
}

// shared_from_this needs an existing shared_ptr owner, so the screen has to be created through
// make_shared and this must not be called from a constructor. The cast only restores the derived
// type.
std::shared_ptr<UnfinishedOrderDetailViewController> UnfinishedOrderDetailViewController::self()
{
    return std::static_pointer_cast<UnfinishedOrderDetailViewController>(shared_from_this());
}

// Cells and views are built before the order is applied, because applyViewModel writes into them
// straight away. A model handed in is shown without a request; otherwise the fetch starts here.
void UnfinishedOrderDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // Decided once, before a fetch could have answered: an order loaded by id gets the "Play with
    // details" title even if it turns out to be free, as detailArrived does not touch the title.
    const bool free = createdWithViewModel_ && playOrderViewModel_ && playOrderViewModel_->playOrder &&
                      orderDetailYes(playOrderViewModel_->playOrder->is_free);
    setTitle(localizedString(free ? "Invite Detail" : "Play with details"));
    // For these three entry types the left bar button is replaced, so going back runs through
    // backButtonAction.
    if (type_ == kTypePay || type_ == kTypeCreateOrder || type_ == kTypeRidiro)
        navigationItem().setLeftBarButtonItem(
            KvrNestUtility::getNaviBackBarButtonItem(ui::weakAction(this, &UnfinishedOrderDetailViewController::backButtonAction)));
    buildCells();
    buildViews();
    if (playOrderViewModel_)
        applyViewModel();
    else
        getPlayOrderDetail();
}

void UnfinishedOrderDetailViewController::buildViews()
{
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(kOrderDetailBackground);
    tableView_ = orderdetail::installTable(*this, kOrderDetailBackground, ui::Color::white(0.898));
    // Provisional bottom edge that leaves room for the button bar. applyLayoutCode remakes it once
    // the order's state is known.
    tableView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.bottom().equalToSuperview().offset(-kBottomBarHeight);
    });

    finishButton_ = std::make_shared<ui::Button>();
    finishButton_->setTitle("完成");
    finishButton_->setTitleColor(ui::Color::whiteColor());
    finishButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Highlighted);
    finishButton_->setBackgroundColor(kOrderDetailTheme);
    finishButton_->setHidden(true);
    finishButton_->addAction(ui::ControlEvent::TouchUpInside,
                             ui::weakAction(this, &UnfinishedOrderDetailViewController::finishButtonAction));
    shensuButton_ = std::make_shared<ui::Button>();
    shensuButton_->setTitle("申诉");
    shensuButton_->setTitleColor(kOrderDetailCaptionGrey);
    shensuButton_->setTitleColor(kOrderDetailCaptionGrey, ui::ControlState::Highlighted);
    shensuButton_->setBackgroundColor(ui::Color::whiteColor());
    shensuButton_->setHidden(true);
    shensuButton_->addAction(ui::ControlEvent::TouchUpInside,
                             ui::weakAction(this, &UnfinishedOrderDetailViewController::shensuButtonAction));
    // The appeal button gets no constraints here; it stays hidden until applyLayoutCode places it
    // for an order in progress.
    view()->addSubview(shensuButton_);
    view()->addSubview(finishButton_);
    finishButton_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(kBottomBarHeight);
    });

    // Sized by a frame instead of constraints, as it becomes the table's footer. It stays hidden
    // until a state with a status line is applied.
    orderStatusLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 0, ui::Screen::main().bounds().width(), kOrderDetailStatusHeight});
    orderStatusLabel_->setFont(ui::Font::systemFont(14));
    orderStatusLabel_->setTextColor(ui::Color::white(0.5));
    orderStatusLabel_->setTextAlignment(ui::TextAlignment::Center);
    orderStatusLabel_->setBackgroundColor(kOrderDetailBackground);
    orderStatusLabel_->setHidden(true);
    tableView_->setTableFooterView(orderStatusLabel_);
}

// One cell per row, kept for the life of the screen instead of being dequeued. fillCells rewrites
// their texts and cellForRow hands out the same objects, so a value from an earlier fill remains
// until it is overwritten.
void UnfinishedOrderDetailViewController::buildCells()
{
    playDetailsTableViewCell_ = std::make_shared<PlayDetailsTableViewCell>(ui::TableViewCellStyle::Default, "headerCell");
    // The row height comes from the model; content reaching beyond it is cut off instead of drawn
    // over the next section.
    playDetailsTableViewCell_->setClipsToBounds(true);
    playDetailsTableViewCell_->setBuyerChatGodActionBlock(ui::weakAction(this, &UnfinishedOrderDetailViewController::chatWithGod));
    playDetailsTableViewCell_->setHeaderImgTapActionBlock(ui::weakAction(this, &UnfinishedOrderDetailViewController::openGodProfile));
    categoryTableViewCell_ = orderview::factCell("品类");
    timeTableViewCell_ = orderview::factCell("时间");
    addressTableViewCell_ = orderview::factCell("地点");
    feeForOrderDetailTableViewCell_ = std::make_shared<FeeForOrderDetailTableViewCell>();
    couponTableViewCell_ = orderview::factCell("优惠券");
    // No caption, because fillCells puts both "支付:" and the amount into the detail label.
    totalPriceTableViewCell_ = orderview::factCell("");
}

// ---- The order ----

void UnfinishedOrderDetailViewController::getPlayOrderDetail()
{
    send(std::make_shared<GetPlayOrderDetailRequest>(MySelfSingleton::sharedInstance().token(), orderId_),
         &UnfinishedOrderDetailViewController::detailArrived);
}

// Shared path for requests: shows the spinner, starts the request and passes the parsed reply to
// the member function `arrived`. Both callbacks capture a shared_ptr to the screen, so view() is
// still there when the answer comes late. The failure callback just takes the spinner down and
// does not call `arrived`.
void UnfinishedOrderDetailViewController::send(const std::shared_ptr<net::Request>& request,
                                               void (UnfinishedOrderDetailViewController::*arrived)(const KvrResult&))
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    // The reply is handled also after the user left: the request keeps the screen until then.
    request->start(
        [screen = self(), arrived](const std::shared_ptr<net::Request>& finished) {
            // Has to come before `arrived`: hiding removes all HUDs of the view, so in the reverse
            // order an error text shown by detailArrived would vanish at once.
            ui::ProgressHUD::hideAllForView(*screen->view(), true);
            ((*screen).*arrived)(KvrResult::of(*finished));
        },
        [screen = self()](const std::shared_ptr<net::Request>&) { ui::ProgressHUD::hideAllForView(*screen->view(), true); });
}

// A refused reply shows the server's message briefly and leaves playOrderViewModel_ as it was. On
// the first fetch that is null, so numberOfRows keeps reporting 0 and the table stays empty.
void UnfinishedOrderDetailViewController::detailArrived(const KvrResult& reply)
{
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOrderDetailFetchMessageSeconds);
        return;
    }
    playOrderViewModel_ = PlayOrderViewModel::buyerDetail(reply.result);
    applyViewModel();
}

// Needs the views built and a model with its playOrder set. Everything optional is hidden first
// because applyLayoutCode mostly just reveals, so leftovers of an earlier state would remain
// otherwise. The reload comes last, so that row heights are asked for with the new model and
// filled cells.
void UnfinishedOrderDetailViewController::applyViewModel()
{
    finishButton_->setHidden(true);
    shensuButton_->setHidden(true);
    orderStatusLabel_->setHidden(true);
    applyLayoutCode(layoutCodeFor(*playOrderViewModel_, ns::Date::now()));
    fillCells();
    tableView_->reloadData();
}

// Turns the state into visible parts. kToBeServed shows both the status line and the finish
// button; kInProgress shows the finish button and perhaps the appeal button; kFinished and kRated
// show neither line nor buttons; the remaining states show the status line alone.
void UnfinishedOrderDetailViewController::applyLayoutCode(LayoutCode code)
{
    layoutCode_ = code;
    const auto& model = *playOrderViewModel_;
    const bool buttons = code == kToBeServed || code == kInProgress;
    const bool statusLine = code != kInProgress && code != kFinished && code != kRated;
    if (statusLine) {
        orderStatusLabel_->setText(model.order_status_desc.value_or(""));
        orderStatusLabel_->setHidden(false);
    }
    if (buttons)
        finishButton_->setHidden(false);
    if (code == kInProgress) {
        const bool appeal = orderDetailYes(model.is_can_shenshu);
        shensuButton_->setHidden(!appeal);
        // With an appeal allowed the two buttons meet at the centre: on a 320 wide view, appeal
        // takes 0 to 160 and finish 160 to 320. Otherwise finish spans the full width. Remaking
        // drops the full-width constraints from buildViews, which would conflict with the split.
        finishButton_->remakeConstraints([appeal](ui::ConstraintMaker& make) {
            make.right().bottom().equalToSuperview();
            make.height().equalTo(kBottomBarHeight);
            if (appeal)
                make.left().equalTo(nullptr, ui::LayoutAttribute::CenterX);
            else
                make.left().equalToSuperview();
        });
        shensuButton_->remakeConstraints([](ui::ConstraintMaker& make) {
            make.left().bottom().equalToSuperview();
            make.right().equalTo(nullptr, ui::LayoutAttribute::CenterX);
            make.height().equalTo(kBottomBarHeight);
        });
    }
    // Without buttons the offset is 0 and the table also takes the strip the bar would have used.
    tableView_->remakeConstraints([buttons](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.bottom().equalToSuperview().offset(buttons ? -kBottomBarHeight : 0);
    });
    // The else branch matters when an order is applied again: it removes a menu button left from
    // when cancelling was still possible.
    if (orderDetailYes(model.is_can_cancel))
        navigationItem().setRightBarButtonItem(ui::BarButtonItem::withImage(
            ui::Image::named("gengduo.png"), ui::weakAction(this, &UnfinishedOrderDetailViewController::moreButtonAction)));
    else
        navigationItem().setRightBarButtonItem(nullptr);
}

// ---- The table ----

void UnfinishedOrderDetailViewController::fillCells()
{
    const auto& model = *playOrderViewModel_;
    const auto& order = *model.playOrder;
    playDetailsTableViewCell_->configWithModel(model);
    categoryTableViewCell_->detailTextLabel()->setText(order.play_category_name.value_or(""));
    // Begin time, a space, then the hours directly followed by the unit: hours "2" and unit "h"
    // would end in " 2h". Missing hours leave the unit standing alone.
    timeTableViewCell_->detailTextLabel()->setText(
        DateFormatterUtil::formatterOrderListCellBeginTime(order.begin_time.value_or("")) + " " +
        model.hours.value_or("") + model.unit);
    addressTableViewCell_->detailTextLabel()->setText(model.playPoiName.value_or(""));
    // The cell is kept between fills, so the arrow must be cleared explicitly. It is decoration
    // only: didSelectRow calls openPlaceMap whatever the order type is.
    if (model.order_type == "3")
        addressTableViewCell_->setAccessoryView(nullptr);
    else
        addressTableViewCell_->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
    feeForOrderDetailTableViewCell_->configWithPlayOrderViewModel(model);
    // Filled even without a reduction; heightForRow then gives the row no height, so a "-0.00元"
    // does not show. A reduction of "5" reads "-5.00元".
    couponTableViewCell_->detailTextLabel()->setText("-" + Money::fromText(model.reduce_money).fixedText(2) + "元");
    ui::AttributedString paid;
    paid.append({"支付:", ui::Font::systemFont(13), kOrderDetailCaptionGrey});
    paid.append({" "});
    paid.append({model.totalPriceText, ui::Font::systemFont(15), kOrderDetailTheme});
    totalPriceTableViewCell_->detailTextLabel()->setAttributedText(paid);
}

// No rows until there is a model, since cellForRow would hand out unfilled cells and heightForRow
// reads the model unchecked.
long UnfinishedOrderDetailViewController::numberOfRows(ui::TableView&, long section)
{
    if (!playOrderViewModel_)
        return 0;
    return section == 0 ? 1 : 3;
}

std::shared_ptr<ui::TableViewCell> UnfinishedOrderDetailViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    // Section and row are folded into one key, so section 1, row 2 becomes 12. This is unambiguous
    // while a section has fewer than ten rows. The default serves key 22, the total.
    switch (path.section * 10 + path.row) {
    case 0: return playDetailsTableViewCell_;
    case 10: return categoryTableViewCell_;
    case 11: return timeTableViewCell_;
    case 12: return addressTableViewCell_;
    case 20: return feeForOrderDetailTableViewCell_;
    case 21: return couponTableViewCell_;
    default: return totalPriceTableViewCell_;
    }
}

// Rows are hidden by a height of 0 instead of being left out, which keeps the row numbers fixed
// for cellForRow and didSelectRow. An online order loses its place row, a free one all three fee
// rows, and the coupon row appears only for a reduction above zero.
std::optional<double> UnfinishedOrderDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& model = *playOrderViewModel_;
    if (path.section == 0)
        return model.playDetailsTableViewCellHeight;
    if (path.section == 1)
        return path.row == 2 && orderDetailYes(model.is_online) ? 0 : kFactRowHeight;
    if (orderDetailYes(model.playOrder->is_free))
        return 0;
    if (path.row == 0)
        return model.feeForOrderCellHeight;
    if (path.row == 1)
        return Money::fromText(model.reduce_money) > Money() ? kFactRowHeight : 0;
    return kFactRowHeight;
}

std::optional<double> UnfinishedOrderDetailViewController::heightForHeader(ui::TableView&, long section)
{
    return section == 0 ? kOrderDetailSectionGap : kOrderDetailNoHeight;
}

// The first two sections are followed by a gap. The last gets one only when the order is rated and
// not free; a free order's fee rows are collapsed, so there is nothing to set off.
std::optional<double> UnfinishedOrderDetailViewController::heightForFooter(ui::TableView&, long section)
{
    if (section < 2)
        return kOrderDetailSectionGap;
    const auto& model = *playOrderViewModel_;
    return orderDetailYes(model.is_rate) && !orderDetailYes(model.playOrder->is_free) ? kOrderDetailSectionGap
                                                                                       : kOrderDetailNoHeight;
}

// Just the place row opens something. Deselecting runs for the other rows too, so that a tap
// leaves no lasting highlight.
void UnfinishedOrderDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    if (path.section == 1 && path.row == 2)
        openPlaceMap();
    table.deselectRow(path, true);
}

} // namespace kvr
