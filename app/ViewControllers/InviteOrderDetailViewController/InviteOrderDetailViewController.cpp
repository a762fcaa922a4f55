/*
 * Shows one published order as a short table with a one-line note in a bar below it. The order
 * comes either from a fetch by `playOrderId` or from the view model given at construction.
 * `rows()` turns whichever is present into one set of texts, and the table methods read only those
 * texts, apart from one extra check on a fetched order. The countdown is installed once the order
 * has arrived and the screen is showing, whichever happens last, and is removed whenever the
 * screen goes away. `playOrderId` must therefore be set before the view loads.
 */
#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrTimeFormat.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kvr {
namespace {

const ui::Color kPublishedOrderBackground = ui::Color::white(0.973);
constexpr double kPublishedOrderRefusedSeconds = 0.5;

ui::TableViewCellPtr publishedOrderCell(const std::string& titleKey)
{
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1);
    cell->textLabel()->setText(localizedString(titleKey));
    cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    cell->textLabel()->setTextColor(ui::Color::white(0.29));
    cell->detailTextLabel()->setFont(ui::Font::systemFont(14));
    cell->detailTextLabel()->setTextColor(ui::Color::blackColor());
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->separatorInset = ui::EdgeInsets{};
    // Clipping hides the cell's labels when `heightForRow` collapses the row to 0.
    cell->setClipsToBounds(true);
    return cell;
}

// Any value other than "0" or "1", including a missing one, reads as no preference.
std::string publishedOrderGender(const std::optional<std::string>& gender)
{
    if (gender == "0")
        return "女";
    if (gender == "1")
        return "男";
    return "全部";
}

// Hours "2" with unit "h" give the formatted begin time followed by " 2h". Missing parts become
// empty text, but the space between them stays.
std::string publishedOrderTime(const std::optional<std::string>& begin, const std::optional<std::string>& hours,
                               const std::string& unit)
{
    return kvrtimeformat::convertToPublicOrderBeginTimeFormat(begin.value_or("")) + " " + hours.value_or("") + unit;
}

} // namespace

InviteOrderDetailViewController::InviteOrderDetailViewController(bool noTimeDown, bool /*isFree*/)
    : isNoTimeDown_(noTimeDown)
{
}

// `isNoTimeDown_` stays false here, yet nothing counts: this path never fetches, so `publicOrder_`
// stays null and neither caller reaches `installCountDown`.
InviteOrderDetailViewController::InviteOrderDetailViewController(std::shared_ptr<PlayOrderViewModel> model)
    : playOrderViewModel_(std::move(model))
{
}

void InviteOrderDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Details about playing"));
    // Must come before the lines below, which write to the label and reload the table made here.
    buildViews();
    // Only the text is set here; the label stays hidden until the order has arrived.
    if (isNoTimeDown_)
        waitMoreLabel_->setText(localizedString("Canceled"));
    if (playOrderViewModel_)
        showCancelledNote();
    else
        getRequestOrderDetail();
}

void InviteOrderDetailViewController::buildViews()
{
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(kPublishedOrderBackground);
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(kPublishedOrderBackground);
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    tableView_->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{0, 0, 0, 0.5}));
    // `shared_from_this` needs the controller to be owned by a shared pointer already, so this
    // can't move into a constructor.
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    view()->addSubview(tableView_);
    tableView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.bottom().equalToSuperview().offset(-kNoteBarHeight);
    });

    auto bar = std::make_shared<ui::View>();
    bar->setBackgroundColor(kPublishedOrderBackground);
    view()->addSubview(bar);
    bar->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(kNoteBarHeight);
    });
    waitMoreLabel_ = std::make_shared<ui::Label>();
    waitMoreLabel_->setFont(ui::Font::systemFont(14));
    waitMoreLabel_->setTextColor(ui::Color::grayColor());
    waitMoreLabel_->setTextAlignment(ui::TextAlignment::Center);
    waitMoreLabel_->setHidden(true);
    bar->addSubview(waitMoreLabel_);
    waitMoreLabel_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });

    // The five cells are built once and kept; `cellForRow` only refreshes their detail text, so no
    // reuse queue is involved.
    categoryNameTableViewCell_ = publishedOrderCell("Category");
    rankTableViewCell_ = publishedOrderCell("level");
    genderTableViewCell_ = publishedOrderCell("Gender");
    timeTableViewCell_ = publishedOrderCell("Time");
    addressTableViewCell_ = publishedOrderCell("Address");
}

void InviteOrderDetailViewController::showCancelledNote()
{
    waitMoreLabel_->setText(localizedString("Canceled"));
    waitMoreLabel_->setHidden(false);
    tableView_->reloadData();
}

// ---- The request ----

void InviteOrderDetailViewController::getRequestOrderDetail()
{
    auto request = std::make_shared<GetRequestOrderDetailRequest>(MySelfSingleton::sharedInstance().token(), playOrderId);
    request->start([arrived = ui::weakCall(this, &InviteOrderDetailViewController::detailArrived)](
                       const std::shared_ptr<net::Request>& finished) { arrived(KvrResult::of(*finished)); },
                   nullptr);
}

void InviteOrderDetailViewController::detailArrived(const KvrResult& reply)
{
    // After a refusal `publicOrder_` stays null, so the table has no rows, the note stays hidden
    // and a later appearance installs no countdown.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kPublishedOrderRefusedSeconds);
        return;
    }
    publicOrder_ = KvrModelMapper::modelFromJson<PublicOrder>(reply.result);
    if (!publicOrder_)
        publicOrder_ = std::make_shared<PublicOrder>(); // a reply without an order shows no rows
    // Applies to fetched orders only; for a given view model `rows()` reads that model's own
    // `is_online`.
    hideAddress_ = publicOrder_->is_online == "1";
    tableView_->reloadData();
    // If the reply comes while the screen is covered, `viewWillAppear` installs the countdown
    // later instead.
    if (shown_)
        installCountDown();
    waitMoreLabel_->setHidden(false);
}

// ---- The countdown ----

void InviteOrderDetailViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    shown_ = true;
    // On the first appearance the reply is usually still on its way, and `detailArrived` then does
    // the installing. On a return from another screen the order is already here.
    if (publicOrder_)
        installCountDown();
}

void InviteOrderDetailViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    shown_ = false;
    removeCountDown();
}

void InviteOrderDetailViewController::installCountDown()
{
    // A handler already held means the countdown is running; a second installation would overwrite
    // the id needed to remove the first.
    if (isNoTimeDown_ || countDownHandler_)
        return;
    countDownHandler_ = KvrNestCacheManager::defaultManager().installOrderTimeCountDownBlock(
        playOrderId.value_or(""),
        [countDown = ui::weakCall(this, &InviteOrderDetailViewController::countDown)](const std::string&, uint64_t seconds) {
            countDown(seconds);
        });
}

void InviteOrderDetailViewController::removeCountDown()
{
    if (countDownHandler_)
        KvrNestCacheManager::defaultManager().removeOrderTimeCountDownBlock(*countDownHandler_);
    // Clearing the id lets the next appearance install again.
    countDownHandler_.reset();
}

void InviteOrderDetailViewController::countDown(uint64_t remainSeconds)
{
    // Minutes are rounded down: 125 seconds read as 2 minutes, 60 as 1, and 59 switches to the
    // seconds note.
    if (remainSeconds >= 60)
        waitMoreLabel_->setText(wrapper::replaceAll(kMinutesNote, "%@", std::to_string(remainSeconds / 60)));
    else
        waitMoreLabel_->setText(wrapper::replaceAll(kSecondsNote, "%@", std::to_string(remainSeconds)));
    if (remainSeconds > 0)
        return;
    // The countdown has ended: the opener's cancel runs once.
    if (const auto cancel = std::exchange(orderCancelBlock, nullptr))
        cancel();
    if (auto* navigation = navigationController())
        navigation->popToRootViewController(true);
}

// ---- The table ----

std::optional<InviteOrderDetailViewController::Rows> InviteOrderDetailViewController::rows() const
{
    if (publicOrder_) {
        const auto& order = *publicOrder_;
        return Rows{order.play_category_name.value_or(""), order.search_level.value_or(""),
                    publishedOrderGender(order.request_god_gender),
                    publishedOrderTime(order.begin_time, order.hours, order.unit.value_or("")),
                    order.play_poi_name.value_or(""), hideAddress_};
    }
    if (playOrderViewModel_) {
        const auto& model = *playOrderViewModel_;
        // Stands in for a model without a play order, leaving category and begin time empty while
        // the other texts still come from the model.
        static const PlayOrder kNoOrder;
        const auto& order = model.playOrder ? *model.playOrder : kNoOrder;
        return Rows{order.play_category_name.value_or(""), model.search_level.value_or(""),
                    publishedOrderGender(model.request_god_gender),
                    publishedOrderTime(order.begin_time, model.hours, model.unit), model.playPoiName.value_or(""),
                    model.is_online == "1"};
    }
    return std::nullopt;
}

long InviteOrderDetailViewController::numberOfRows(ui::TableView&, long)
{
    const auto shown = rows();
    if (!shown)
        return 0;
    // A fetched order needs both its category and the category's name, otherwise the table is
    // empty. This also covers the blank order made in `detailArrived`. A given view model isn't
    // checked this way.
    if (publicOrder_ && (publicOrder_->play_category.value_or("").empty() || shown->category.empty()))
        return 0;
    // The address is the last row, so leaving it out for an online order doesn't shift the other
    // indexes.
    return shown->online ? 4 : 5;
}

std::shared_ptr<ui::TableViewCell> InviteOrderDetailViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    const auto shown = rows().value_or(Rows{});
    // The order of this list fixes the row numbers: `heightForRow` relies on the level being row
    // 1, and `numberOfRows` on the address being row 4.
    const std::pair<ui::TableViewCellPtr, std::string> filled[] = {
        {categoryNameTableViewCell_, shown.category}, {rankTableViewCell_, shown.level}, {genderTableViewCell_, shown.gender},
        {timeTableViewCell_, shown.time},         {addressTableViewCell_, shown.address}};
    // The clamp keeps the index within the five entries whatever row is asked for.
    const auto& [cell, value] = filled[std::clamp<long>(path.row, 0, 4)];
    cell->detailTextLabel()->setText(value);
    return cell;
}

std::optional<double> InviteOrderDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // An empty level keeps its row at no height instead of being dropped, so the row count and the
    // later indexes stay the same.
    if (path.row == 1 && rows().value_or(Rows{}).level.empty())
        return 0;
    return kRowHeight;
}

std::optional<double> InviteOrderDetailViewController::heightForFooter(ui::TableView&, long)
{
    // This is the smallest positive normal double, not a negative number: a footer that takes
    // practically no space without being exactly 0.
    return std::numeric_limits<double>::min();
}

} // namespace kvr
