/*
 * Drives one store's seat reservation from loading the areas to showing the result. viewDidLoad
 * builds the views and asks for the areas; the reply fills dataSource_ and reloads the table, and
 * configuring the area row yields the first choice. That choice lives in currentId_, which the
 * area cell's block updates on a tap and reserveSeat sends. The confirm button leads through local
 * checks and an alert to the request, whose reply ends in a message or in the pushed detail
 * screen.
 */
#include "ViewControllers/OccupySeatViewController/OccupySeatViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/StoreRequests.h"
#include "Models/KvrModelMapper.h"
#include "Models/ReserveViewModel.h"
#include "Money.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/OccupySeatViewController/AreaTableViewCell.h"
#include "ViewControllers/OccupySeatViewController/StoreCallAlert.h"
#include "ViewControllers/PlaceDetailedViewController/PlaceDetailedViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"

#include "foundation/Log.h"
#include "foundation/PrintableText.h"
#include "ui/ConstraintMaker.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kOccupyButtonHeight = 48;
constexpr double kOccupyRowHeight = 60;
constexpr double kOccupyAreaRowHeight = 250;
constexpr double kOccupyAreaRowHeightLarge = 280;
constexpr double kOccupyFooterHeight = 20;
constexpr double kOccupyRefusedSeconds = 1.5;
constexpr double kOccupyCheckSeconds = 1;
// The last of the four rows. cellForRow builds it in its default branch, so a new row needs
// changes there, here and in numberOfRows.
constexpr long kOccupyAreaRow = 3;

ui::Color occupyThemeColor() { return ui::Color::rgb(0, 185, 239); }

/// The reservation "ReserveSeat" made, from its reply's "result" and the store it was made in;
/// none without an object holding an "id".
std::shared_ptr<Reserve> occupyReservationMade(const nlohmann::json& result, const VURNShopViewModel& store)
{
    // A reply can succeed and still hold no usable reservation, so the caller must be ready for
    // null.
    const auto made = KvrModelMapper::modelFromJson<Reserve>(result);
    if (!made || !made->id)
        return nullptr;
    auto reserve = std::make_shared<Reserve>();
    reserve->id = made->id;
    reserve->storename = made->storename;
    reserve->storeaddress = made->storeaddress;
    reserve->store_tel = made->store_tel;
    reserve->region_name = made->region_name;
    reserve->seat_no = made->seat_no;
    reserve->begin_time = made->begin_time;
    // The store's id and position come from the store on screen, not from the reply, so the detail
    // has them whatever the server sends back.
    reserve->store_id = store.id;
    reserve->lat = store.lat;
    reserve->lng = store.lng;
    return reserve;
}

} // namespace

// A null store is replaced by a view model over an empty VURNShop, which lets the other methods
// use vURNShopViewModel_ without a null check.
OccupySeatViewController::OccupySeatViewController(std::shared_ptr<const VURNShopViewModel> vURNShopViewModel)
    : vURNShopViewModel_(vURNShopViewModel ? std::move(vURNShopViewModel)
                                           : std::make_shared<const VURNShopViewModel>(std::make_shared<const VURNShop>()))
{
}

// ---- Building ----

void OccupySeatViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    setTitle(localizedString("Placeholder"));
    view()->setBackgroundColor(ui::Color::whiteColor());
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    // shared_from_this needs the screen to be held by a shared_ptr already, so it can be used here
    // but not in the constructor.
    tableView_->setDataSource(std::static_pointer_cast<OccupySeatViewController>(shared_from_this()));
    tableView_->setDelegate(std::static_pointer_cast<OccupySeatViewController>(shared_from_this()));
    view()->addSubview(tableView_);
    occupySeatButton_ = std::make_shared<ui::Button>();
    occupySeatButton_->setBackgroundColor(occupyThemeColor());
    occupySeatButton_->setTitle(localizedString("Confirm the seat"));
    occupySeatButton_->setTitleColor(ui::Color::whiteColor());
    occupySeatButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &OccupySeatViewController::placeholdButtonAction));
    view()->addSubview(occupySeatButton_);
    // Comes after the table is made, because buildFooter hands its view to tableView_.
    buildFooter();
    // Comes last so that the table exists by the time a reply reloads it or a message is shown
    // over the view.
    getShopSeat();
}

void OccupySeatViewController::buildFooter()
{
    // The footer is sized by hand from the screen width; no constraints stretch it or its label
    // later.
    const double width = ui::Screen::main().bounds().width();
    footView_ = std::make_shared<ui::View>(ui::Rect{0, 0, width, kOccupyFooterHeight});
    footLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 0, width, kOccupyFooterHeight});
    footLabel_->setText(localizedString("Occupy Fee"));
    footLabel_->setFont(ui::Font::systemFont(13));
    footLabel_->setTextColor(ui::Color::rgb(232, 137, 33));
    footLabel_->setTextAlignment(ui::TextAlignment::Center);
    footView_->addSubview(footLabel_);
    tableView_->setTableFooterView(footView_);
}

void OccupySeatViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    // The table stops where the button begins: in a view 600 high it takes 552 and the button the
    // last 48, so the final row is not covered.
    tableView_->setFrame({0, 0, bounds.width(), bounds.height() - kOccupyButtonHeight});
    occupySeatButton_->setFrame({0, bounds.height() - kOccupyButtonHeight, bounds.width(), kOccupyButtonHeight});
}

// ---- The areas ----

void OccupySeatViewController::getShopSeat()
{
    auto request = std::make_shared<GetShopSeatRequest>(MySelfSingleton::sharedInstance().token(), vURNShopViewModel_->id);
    // The success handler holds the screen weakly and does nothing once it is gone. The failure
    // handler needs just the store's name for its log line, so it copies that and leaves the
    // screen out.
    request->start(
        [weak = std::weak_ptr<OccupySeatViewController>(std::static_pointer_cast<OccupySeatViewController>(shared_from_this()))](
            const std::shared_ptr<net::Request>& done) {
            if (auto screen = weak.lock())
                screen->shopSeatArrived(KvrResult::of(*done));
        },
        [storeName = vURNShopViewModel_->vurnShopNameText](const std::shared_ptr<net::Request>& failed) {
            KVR_LOGW("the seat areas got no answer: {}  {}", ns::printable(failed->responseString()), ns::printable(storeName));
        });
}

void OccupySeatViewController::shopSeatArrived(const KvrResult& reply)
{
    // A refusal shows the server's message and leaves the list and the table as they were.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOccupyRefusedSeconds);
        return;
    }
    // Adds to the list without clearing it, which fits the single request made when the view
    // loads. Asking again would need the list emptied first, or the areas would appear twice.
    for (const auto& seat : KvrModelMapper::modelsFromJson<ShopSeat>(reply.result))
        dataSource_.push_back(std::make_shared<ShopSeatViewModel>(seat));
    // Both the height of the area row and its tiles depend on dataSource_, so the table has to ask
    // for them again.
    tableView_->reloadData();
}

// ---- The rows ----

std::shared_ptr<ui::TableViewCell> OccupySeatViewController::storeCell()
{
    // Made once and kept in shopCell_, since the store does not change while the screen lives.
    if (shopCell_)
        return shopCell_;
    shopCell_ = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "");
    auto name = std::make_shared<ui::Label>();
    name->setText(vURNShopViewModel_->vurnShopNameText);
    name->setFont(KvrNestUtility::getFontForDeviceSize());
    name->setTextColor(ui::Color::white(0.29));
    auto address = std::make_shared<ui::Label>();
    address->setText(vURNShopViewModel_->vurnShopAddressText);
    address->setFont(ui::Font::systemFont(12));
    address->setTextColor(ui::Color::white(0.538));
    // Both labels join the content view before any constraints are made, because the address is
    // placed relative to the name.
    shopCell_->contentView()->addSubview(name);
    shopCell_->contentView()->addSubview(address);
    name->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(20);
        make.top().equalToSuperview().offset(10);
        make.right().equalToSuperview();
    });
    address->makeConstraints([&name](ui::ConstraintMaker& make) {
        make.left().equalTo(name, ui::LayoutAttribute::Left);
        make.top().equalTo(name, ui::LayoutAttribute::Bottom).offset(5);
        make.right().equalToSuperview();
    });
    shopCell_->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
    shopCell_->accessoryView()->setFrame({0, 0, 8, 13});
    return shopCell_;
}

std::shared_ptr<ui::TableViewCell> OccupySeatViewController::valueCell(std::shared_ptr<ui::TableViewCell>& cell, const std::string& key)
{
    // The cell is a reference to the caller's field, so the first call fills contactShopCell_ or
    // timeCell_ and later calls hand back the same row. The title is set once; the caller sets the
    // detail text each time.
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "cell");
        cell->textLabel()->setText(localizedString(key));
        cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        cell->textLabel()->setTextColor(ui::Color::white(0.29));
        cell->detailTextLabel()->setFont(ui::Font::systemFont(14));
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> OccupySeatViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    switch (path.row) {
    case 0:
        return storeCell();
    case 1: {
        auto cell = valueCell(contactShopCell_, "Contact phone number");
        cell->detailTextLabel()->setText(vURNShopViewModel_->tel);
        cell->detailTextLabel()->setTextColor(ui::Color::blackColor());
        return cell;
    }
    case 2: {
        auto cell = valueCell(timeCell_, "Time");
        cell->detailTextLabel()->setText(localizedString("Now"));
        cell->detailTextLabel()->setTextColor(occupyThemeColor());
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        return cell;
    }
    default:
        break;
    }
    // The cast gives null when the queue has nothing to offer, and a new cell is then made.
    auto cell = std::dynamic_pointer_cast<AreaTableViewCell>(table.dequeueReusableCell(AreaTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<AreaTableViewCell>();
    // Must run before current_region_id is read below, as this is what pre-selects an area. Before
    // the areas have arrived the list is empty and nothing is chosen.
    cell->configWithDataSource(dataSource_);
    // Takes over the cell's pre-selection just while the screen has no choice. The row can be
    // configured again on a reload or when it scrolls back, and that must not replace an area the
    // user tapped.
    if (currentId_.value_or("").empty() && !cell->current_region_id.value_or("").empty())
        currentId_ = cell->current_region_id;
    // The screen holds the table and the table its cells, so the block keeps a weak reference to
    // avoid a ring. It is set on every pass because a reused cell may carry an older block.
    cell->chooseSeatAreaBlock = [weak = std::weak_ptr<OccupySeatViewController>(
                                     std::static_pointer_cast<OccupySeatViewController>(shared_from_this()))](const std::string& regionId) {
        if (auto screen = weak.lock())
            screen->currentId_ = regionId;
    };
    return cell;
}

std::optional<double> OccupySeatViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.row != kOccupyAreaRow)
        return kOccupyRowHeight;
    // As tall as the class asks, and never too short for every row of tiles.
    const double minimum = ui::Screen::main().sizeClass() == ui::DeviceSizeClass::Inch5_5 ? kOccupyAreaRowHeightLarge : kOccupyAreaRowHeight;
    // The tiles themselves are placed with the sizes held by each ShopSeatViewModel. Those must
    // agree with the metrics used here, or the last prices would not fit the row.
    return AreaTableViewCell::fittingHeight(dataSource_.size(), AreaTileMetrics::forMainScreen(), minimum);
}

void OccupySeatViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    // Works with the table's own zero inset to let the separators run from edge to edge.
    cell.separatorInset = ui::EdgeInsets{};
}

void OccupySeatViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    // Clears the highlight for every row, including the time and area rows, which do nothing more.
    table.deselectRow(path, true);
    if (path.row == 0) {
        if (auto* navigation = navigationController())
            navigation->pushViewController(std::make_shared<SimpleMapViewController>(
                                               SimpleMapTypePlace, vURNShopViewModel_->vurnShopNameText,
                                               vURNShopViewModel_->vurnShopAddressText, vURNShopViewModel_->lat, vURNShopViewModel_->lng),
                                           true);
    } else if (path.row == 1) {
        offerStoreCall(vURNShopViewModel_->tel);
    }
}

// ---- Reserving ----

void OccupySeatViewController::placeholdButtonAction()
{
    // The checks form one chain, so the user sees the first failure alone: without a card, the
    // balance is not mentioned. They read the values held in MySelfSingleton and send nothing.
    auto& myself = MySelfSingleton::sharedInstance();
    std::string refusal;
    if (myself.cardno().empty())
        refusal = "请绑定会员卡";
    else if (Money::fromText(myself.cash_balance()) < Money::fromText("30"))
        refusal = "余额不足30,无法占座";
    else if (currentId_.value_or("").empty())
        refusal = "请选择区域";
    if (!refusal.empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, refusal, kOccupyCheckSeconds);
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("提示", "确认占座", std::static_pointer_cast<OccupySeatViewController>(shared_from_this()),
                                                 localizedString("Cancel"), std::vector<std::string>{"确定"});
    // clickedButtonAtIndex tells this alert by its tag, so the tag is set before the alert can be
    // answered.
    alert->setTag(kConfirmAlertTag);
    alert->show();
}

void OccupySeatViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex)
{
    // Index 1 is "确定", the first button after cancel. Adding another button ahead of it would
    // shift the index.
    if (alert.tag() == kConfirmAlertTag && buttonIndex == 1)
        reserveSeat();
}

void OccupySeatViewController::reserveSeat()
{
    // The spinner goes up before the request starts, and both reserveArrived and reserveFailed
    // take it down. Any new way out of the request has to do the same.
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    // currentId_ was found non-empty before the alert was shown, so an area is known by now.
    auto request = std::make_shared<ReserveSeatRequest>(MySelfSingleton::sharedInstance().token(), vURNShopViewModel_->id, currentId_);
    // One weak reference serves both handlers. If the screen is closed while the request runs, its
    // reply opens nothing.
    const auto weak = std::weak_ptr<OccupySeatViewController>(std::static_pointer_cast<OccupySeatViewController>(shared_from_this()));
    request->start(
        [weak](const std::shared_ptr<net::Request>& done) {
            if (auto screen = weak.lock())
                screen->reserveArrived(KvrResult::of(*done));
        },
        [weak](const std::shared_ptr<net::Request>&) {
            if (auto screen = weak.lock())
                screen->reserveFailed();
        });
}

void OccupySeatViewController::reserveFailed()
{
    // No answer removes the spinner without a message; the user can press the confirm button
    // again.
    KvrNestUtility::hideHudInView(view().get());
}

void OccupySeatViewController::reserveArrived(const KvrResult& reply)
{
    // Comes before the reply is looked at, so that none of the exits below leaves the spinner up.
    KvrNestUtility::hideHudInView(view().get());
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kOccupyCheckSeconds);
        return;
    }
    const auto reserve = occupyReservationMade(reply.result, *vURNShopViewModel_);
    // Without an id there is no reservation to open, so the screen stays as it is and only the log
    // tells of it.
    if (!reserve) {
        KVR_LOGW("a seat was reserved without a reservation id in the reply: nothing to show");
        return;
    }
    // Built before the message is shown and kept alive by the completion block that pushes it.
    auto detail = std::make_shared<PlaceDetailedViewController>(std::make_shared<ReserveViewModel>(reserve), [] {}, [] {});
    KvrNestUtility::showTextHudInView(
        view().get(), true, "占座成功", kOccupyCheckSeconds,
        [weak = std::weak_ptr<OccupySeatViewController>(std::static_pointer_cast<OccupySeatViewController>(shared_from_this())), detail] {
            // The navigation controller is looked up when the message ends, not when it starts, as
            // the user may have left the screen meanwhile. In that case nothing is pushed.
            if (auto screen = weak.lock())
                if (auto* navigation = screen->navigationController())
                    navigation->pushViewController(detail, true);
        });
}

} // namespace kvr
