/*
 * Shows one reservation in a two-section table whose footer is either the held-seat panel with its
 * clock or a plain completed label. viewDidLoad picks the footer from the status. Two requests
 * change the screen later: a cancel, which stops the clock first and restarts it on refusal or
 * failure, and a refetch, which ends the clock, swaps in a new view model and reloads the table.
 * The rows read reserveViewModel_ afresh each time, so replacing it and reloading updates them.
 * Request and alert callbacks hold the screen weakly and do nothing once it is gone.
 */
#include "ViewControllers/PlaceDetailedViewController/PlaceDetailedViewController.h"

#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/StoreRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AccountedRecordViewController/AccountedRecordViewController.h"
#include "ViewControllers/OccupySeatViewController/StoreCallAlert.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"

#include "foundation/DateFormatter.h"
#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <cmath>
#include <limits>

namespace kvr {
namespace {

constexpr double kPlaceStoreRowHeight = 63;
constexpr double kPlaceRowHeight = 44;
constexpr double kPlaceStatusViewHeight = 300;
constexpr double kPlaceFinishLabelHeight = 20;
constexpr double kPlaceHudSeconds = 1;
constexpr char kPlaceCompletedStatus[] = "2";

ui::Color placeDarkGreyColor() { return ui::Color::white(0.225); }

/// Seconds since 1970 of a server time "yyyy-MM-dd HH:mm:ss" in the device's zone; 0 when unreadable.
double placeSecondsOf(const std::optional<std::string>& text)
{
    // A missing text is parsed as an empty string, so absent and malformed times share one path.
    const auto date = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text.value_or(""));
    return date ? date->timeIntervalSince1970() : 0;
}

// Needed beside placeSecondsOf because its 0 cannot tell an unreadable time from a real 1970 one;
// prepareClock has to know which it got.
bool placeTimeReadable(const std::optional<std::string>& text)
{
    return text && ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(*text).has_value();
}

// Drops the fraction and clamps to the 32-bit range before the cast, because converting an
// out-of-range double to an integer is undefined behaviour. So 3.9 gives 3, 1e12 gives 2147483647,
// and NaN or infinity gives 0.
std::int32_t placeInt32(double seconds)
{
    const double whole = std::trunc(seconds);
    if (!std::isfinite(whole))
        return 0;
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(whole, kLow, kHigh));
}

ui::LabelPtr placeLabel(const std::string& text, double fontSize, ui::Color color, ui::TextAlignment alignment)
{
    auto label = ui::Label::make(ui::Font::systemFont(fontSize), color, alignment);
    label->setText(text);
    return label;
}

} // namespace

// A null model is replaced by a view model built from no record, so reserveViewModel_ is never
// null and the other methods dereference it without a check.
PlaceDetailedViewController::PlaceDetailedViewController(std::shared_ptr<ReserveViewModel> reserveModel,
                                                         std::function<void()> cancelOccupyBlock,
                                                         std::function<void()> getReserveNeedRefreshActionBlock)
    : reserveViewModel_(reserveModel ? std::move(reserveModel) : std::make_shared<ReserveViewModel>(nullptr)),
      cancelOccupyBlock_(std::move(cancelOccupyBlock)),
      getReserveNeedRefreshActionBlock_(std::move(getReserveNeedRefreshActionBlock))
{
}

// Relies on shared_from_this, so the screen must already be owned by a shared_ptr; for that reason
// it can't be called from the constructor.
std::shared_ptr<PlaceDetailedViewController> PlaceDetailedViewController::self()
{
    return std::static_pointer_cast<PlaceDetailedViewController>(shared_from_this());
}

// A record without a status counts as still held, since the missing value compares as an empty
// string.
bool PlaceDetailedViewController::isCompleted() const
{
    return reserveViewModel_->status.value_or("") == kPlaceCompletedStatus;
}

// ---- Building ----

void PlaceDetailedViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    setTitle(localizedString("Accounted for a record"));
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->setDataSource(self());
    tableView_->setDelegate(self());
    view()->addSubview(tableView_);
    // A completed reservation gets only the label: no panel, no clock and no cancel button are
    // built, so secLabel_ stays null on this path.
    if (isCompleted()) {
        buildFinishLabel();
        tableView_->setTableFooterView(finishLabel_);
        return;
    }
    buildOccupyStatusView();
    tableView_->setTableFooterView(occupyStatusView_);
    // The order matters: startTimer ticks once straight away, and that tick writes to secLabel_
    // and reads startTime_ and the offset, so the panel and prepareClock must come first.
    prepareClock();
    startTimer();
}

void PlaceDetailedViewController::buildFinishLabel()
{
    finishLabel_ = placeLabel(localizedString("Completed"), 14, ui::Color::rgb(128, 128, 128), ui::TextAlignment::Center);
    finishLabel_->setFrame({0, 0, ui::Screen::main().bounds().width(), kPlaceFinishLabelHeight});
}

void PlaceDetailedViewController::buildOccupyStatusView()
{
    const double width = ui::Screen::main().bounds().width();
    occupyStatusView_ = std::make_shared<ui::View>(ui::Rect{0, 0, width, kPlaceStatusViewHeight});
    seatLabel_ = placeLabel("占座中...", 14, ui::Color{0.157, 0.74, 0.088, 1}, ui::TextAlignment::Center);
    seatLabel_->setFrame({0, 10, width, 17});
    secLabel_ = placeLabel("", 14, ui::Color::blackColor(), ui::TextAlignment::Center);
    secLabel_->setFrame({0, seatLabel_->frame().maxY(), width, 17});
    footLabel_ = placeLabel(localizedString("Occupy Fee"), 13, ui::Color::rgb(232, 137, 33), ui::TextAlignment::Left);
    constexpr double kFootLabelWidth = 312;
    // The label is centred 20 points right of the middle to leave room for the icon. On a
    // 320-point screen its x is 160 + 20 - 156 = 24, and the 10-point icon starts at 24 - 2 - 10 =
    // 12.
    footLabel_->setFrame({width / 2 + 20 - kFootLabelWidth / 2, secLabel_->frame().maxY() + 10, kFootLabelWidth, 16});
    footImg_ = std::make_shared<ui::ImageView>(ui::Image::named("iconfont-attixing"));
    footImg_->setFrame({footLabel_->frame().minX() - 2 - 10, footLabel_->frame().midY() - 5, 10, 10});
    cancelButton_ = std::make_shared<ui::Button>(ui::Rect{(width - 300) / 2, footLabel_->frame().maxY() + 20, 300, 40});
    cancelButton_->setTitle("取消占座");
    cancelButton_->setTitleColor(placeDarkGreyColor());
    cancelButton_->setBorderWidth(1);
    cancelButton_->setBorderColor(placeDarkGreyColor());
    cancelButton_->setCornerRadius(5);
    cancelButton_->setClipsToBounds(true);
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &PlaceDetailedViewController::cancelButtonAction));
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{seatLabel_, secLabel_, footLabel_, footImg_, cancelButton_})
        occupyStatusView_->addSubview(part);
}

// ---- The clock ----

void PlaceDetailedViewController::prepareClock()
{
    const auto& reserve = *reserveViewModel_;
    // A record that carries the server's clock was read at that clock when it arrived.
    const ns::Date reference = placeTimeReadable(reserve.serverCurrentime) ? reserve.receivedAt : ns::Date::now();
    // Both server times are parsed in the device's zone, so an error in that zone enters the
    // offset and startTime_ alike and cancels out in timePass. With a device time of 12:00:10 for
    // a server time of 12:00:00 the offset is 10 seconds. The fraction is dropped.
    serverLocalTimeSpan_ = static_cast<std::int64_t>(std::trunc(reference.timeIntervalSince1970() - placeSecondsOf(reserve.serverCurrentime)));
    startTime_ = ns::Date(placeSecondsOf(reserve.createTime));
}

// Starts nothing when the screen has left the stack, the reservation is completed or a timer
// already runs, so the cancel replies can call it without checking and two timers never run
// together. The direct timePass refreshes the label without waiting for the timer.
void PlaceDetailedViewController::startTimer()
{
    if (leftStack_ || isCompleted() || timer_)
        return;
    timer_ = gcd::Timer::create(1, 1, ui::weakCall(this, &PlaceDetailedViewController::timePass));
    timer_->resume();
    timePass();
}

// Can be called repeatedly or with no timer. Resetting the pointer after cancelling is what makes
// isTicking false and lets startTimer create a new timer.
void PlaceDetailedViewController::back()
{
    if (timer_)
        timer_->cancel();
    timer_.reset();
}

// A null parent means the screen is being removed. leftStack_ is set for good, so a cancel reply
// that arrives late can't start the clock again through startTimer.
void PlaceDetailedViewController::willMoveToParentViewController(ui::ViewController* parent)
{
    ui::ViewController::willMoveToParentViewController(parent);
    if (parent)
        return;
    leftStack_ = true;
    back();
}

// Splits the seconds into units and pads each to two digits by testing the total: up to 35999
// seconds the hour has one digit and gets a zero. 3725 is 1 hour, 2 minutes and 5 seconds and
// gives "01小时02分05秒", while 36000 gives "10小时00分00秒".
std::string PlaceDetailedViewController::heldTimeText(std::int32_t secs)
{
    if (secs < 0)
        secs = 0;
    const int hours = secs / 3600;
    const int minutes = (secs % 3600) / 60;
    const int seconds = secs % 60;
    const std::string hourPiece = secs <= 35999 ? "0" : "";
    const std::string minutePiece = secs % 3600 <= 599 ? "0" : "";
    const std::string secondPiece = secs % 60 <= 9 ? "0" : "";
    if (secs >= 3600)
        return hourPiece + std::to_string(hours) + "小时" + minutePiece + std::to_string(minutes) + "分" + secondPiece +
               std::to_string(seconds) + "秒";
    // From here the time is under an hour, so the hour piece is left out, and under a minute the
    // minutes are too: 65 gives "01分05秒".
    if (secs < 60)
        return secondPiece + std::to_string(seconds) + "秒";
    return minutePiece + std::to_string(minutes) + "分" + secondPiece + std::to_string(seconds) + "秒";
}

// Recomputes the whole span from the dates instead of counting ticks, so late ticks or a stopped
// clock lose no time. With an offset of 10, a start at 11:55:00 and a device time of 12:01:10, 370
// - 10 = 360 seconds show as "06分00秒".
void PlaceDetailedViewController::timePass()
{
    const double elapsed = ns::Date::now().timeIntervalSinceDate(startTime_) - static_cast<double>(serverLocalTimeSpan_);
    secLabel_->setText(heldTimeText(placeInt32(elapsed)));
}

// ---- Cancelling ----

void PlaceDetailedViewController::cancelButtonAction()
{
    auto alert = std::make_shared<ui::AlertView>("提示", "取消占座", std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"确定"});
    // Index 1 is the "确定" button; the cancel button, or any other index, leaves the reservation
    // and the clock untouched.
    alert->showWithBlock([weak = std::weak_ptr<PlaceDetailedViewController>(self())](long buttonIndex) {
        if (auto screen = weak.lock(); screen && buttonIndex == 1)
            screen->cancelOccupyRequest();
    });
}

void PlaceDetailedViewController::cancelOccupyRequest()
{
    // The clock stands still while the request runs. cancelArrived on a refusal and cancelFailed
    // both start it again, and after a success it stays stopped.
    back();
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<ReserveCancelRequest>(MySelfSingleton::sharedInstance().token(), reserveViewModel_->id);
    const auto weak = std::weak_ptr<PlaceDetailedViewController>(self());
    request->start(
        [weak](const std::shared_ptr<net::Request>& done) {
            if (auto screen = weak.lock())
                screen->cancelArrived(KvrResult::of(*done));
        },
        [weak](const std::shared_ptr<net::Request>&) {
            if (auto screen = weak.lock())
                screen->cancelFailed();
        });
}

// The progress HUD is hidden before any message is shown, because hiding all HUDs afterwards would
// take the message down too. A refusal shows the server's text and resumes the clock.
void PlaceDetailedViewController::cancelArrived(const KvrResult& reply)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kPlaceHudSeconds);
        startTimer();
        return;
    }
    // The owner is told as soon as the server confirms, before the success message and the pop, so
    // it learns of the cancel even if the screen is closed meanwhile.
    if (cancelOccupyBlock_)
        cancelOccupyBlock_();
    KvrNestUtility::showTextHudInView(view().get(), true, "取消成功", kPlaceHudSeconds,
                                      [weak = std::weak_ptr<PlaceDetailedViewController>(self())] {
                                          auto screen = weak.lock();
                                          if (!screen)
                                              return;
                                          screen->back();
                                          // By the time this block runs another screen may be on
                                          // top; popping without the check would remove that one
                                          // instead of this.
                                          if (auto* navigation = screen->navigationController(); navigation && navigation->topViewController() == screen)
                                              navigation->popViewController(true);
                                      });
}

// No message is shown here. The clock resumes at the right value because timePass works from
// dates.
void PlaceDetailedViewController::cancelFailed()
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    startTimer();
}

// ---- The push ----

void PlaceDetailedViewController::getClientShowAlertView()
{
    if (auto* navigation = navigationController()) {
        const auto& stack = navigation->viewControllers();
        // The size test comes first because it guards the index: in a stack of three, this screen
        // must be at 2 and the records list at 1. If another screen covers this one, the list is
        // not refreshed.
        const bool recordsBelow = stack.size() >= 2 && stack.back().get() == this &&
                                  dynamic_cast<AccountedRecordViewController*>(stack[stack.size() - 2].get()) != nullptr;
        if (recordsBelow && getReserveNeedRefreshActionBlock_)
            getReserveNeedRefreshActionBlock_();
    }
    auto alert = std::make_shared<ui::AlertView>("提示", "您已开卡上机，占座完成", std::weak_ptr<ui::AlertViewDelegate>(), "确定");
    // The button index is ignored, so closing the alert leads to the refetch whichever index is
    // reported.
    alert->showWithBlock([weak = std::weak_ptr<PlaceDetailedViewController>(self())](long) {
        if (auto screen = weak.lock())
            screen->getReserveOrderRequest();
    });
}

void PlaceDetailedViewController::getReserveOrderRequest()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    auto request = std::make_shared<GetReserveOrderRequest>(MySelfSingleton::sharedInstance().token(), reserveViewModel_->id);
    const auto weak = std::weak_ptr<PlaceDetailedViewController>(self());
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

void PlaceDetailedViewController::reserveArrived(const KvrResult& reply)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kPlaceHudSeconds);
        return;
    }
    // The type check is needed because value() throws on JSON that is not an object.
    const auto reserve = reply.result.is_object() ? KvrModelMapper::modelFromJson<Reserve>(reply.result.value("reserve", nlohmann::json()))
                                                  : nullptr;
    // Leaving here, before anything is changed, keeps the old record, footer and running clock
    // together.
    if (!reserve) {
        KVR_LOGW("the reservation came back without its record: the screen stays");
        return;
    }
    // From here the held form is taken down. The finish label is built only if absent, so a second
    // push reuses it.
    back();
    if (occupyStatusView_)
        occupyStatusView_->setHidden(true);
    if (!finishLabel_)
        buildFinishLabel();
    tableView_->setTableFooterView(finishLabel_);
    // The new model must be in place before reloadData, since the row count and the cells are both
    // taken from it.
    reserveViewModel_ = std::make_shared<ReserveViewModel>(reserve);
    tableView_->reloadData();
}

void PlaceDetailedViewController::reserveFailed()
{
    ui::ProgressHUD::hideAllForView(*view(), true);
}

// ---- The rows ----

long PlaceDetailedViewController::numberOfRows(ui::TableView&, long section)
{
    if (section == 0)
        return 2;
    // The held form ends after the time and the seat; the duration and fee rows exist only for a
    // completed reservation.
    return isCompleted() ? 4 : 2;
}

std::optional<double> PlaceDetailedViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    return path.section == 0 && path.row == 0 ? kPlaceStoreRowHeight : kPlaceRowHeight;
}

std::shared_ptr<ui::TableViewCell> PlaceDetailedViewController::valueCell(ui::TableView& table, const std::string& key,
                                                                      const std::string& reuseIdentifier)
{
    auto cell = table.dequeueReusableCell(reuseIdentifier);
    if (!cell)
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, reuseIdentifier);
    cell->textLabel()->setText(localizedString(key));
    cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    cell->textLabel()->setTextColor(ui::Color::white(0.29));
    cell->detailTextLabel()->setFont(ui::Font::systemFont(14));
    // A dequeued cell may have last shown the two-coloured seat text, which has to be cleared
    // before another row sets plain text.
    cell->detailTextLabel()->setAttributedText(std::nullopt);
    // Selection is reset here because the phone row shares the "valueCell" identifier and turns it
    // on; a reused cell would otherwise keep it.
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    return cell;
}

std::shared_ptr<ui::TableViewCell> PlaceDetailedViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    const auto& reserve = *reserveViewModel_;
    if (path.section == 0 && path.row == 0) {
        // The store row is built once and kept in a member instead of going through the reuse
        // queue. Its texts are set outside this block, so a reload shows the new record.
        if (!detailTableViewCell_) {
            detailTableViewCell_ = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "");
            detailTableViewCell_->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
            detailTableViewCell_->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
            detailTableViewCell_->textLabel()->setTextColor(ui::Color::white(0.29));
            detailTableViewCell_->detailTextLabel()->setFont(ui::Font::systemFont(13));
            detailTableViewCell_->detailTextLabel()->setTextColor(ui::Color::lightGrayColor());
            detailTableViewCell_->detailTextLabel()->setAdjustsFontSizeToFitWidth(true);
        }
        detailTableViewCell_->textLabel()->setText(reserve.storeName.value_or(""));
        detailTableViewCell_->detailTextLabel()->setText(reserve.storeAddress.value_or(""));
        return detailTableViewCell_;
    }
    if (path.section == 0) {
        auto cell = valueCell(table, "Contact phone number", "valueCell");
        cell->selectionStyle = ui::TableViewCellSelectionStyle::Default;
        cell->detailTextLabel()->setText(reserve.storeTel.value_or(""));
        cell->detailTextLabel()->setTextColor(ui::Color::blackColor());
        return cell;
    }
    static const char* const kSectionOneKeys[] = {"Time", "Seat", "For a time", "For a fee"};
    const bool completed = isCompleted();
    // The clamp keeps the key lookup inside the four titles. Once a refetch reports completion,
    // the identifier changes, so cells coloured black for the held form are not reused.
    auto cell = valueCell(table, kSectionOneKeys[std::clamp<long>(path.row, 0, 3)], completed ? "plainValueCell" : "valueCell");
    auto& value = *cell->detailTextLabel();
    if (!completed)
        value.setTextColor(ui::Color::blackColor());
    switch (path.row) {
    case 0:
        value.setText(DateFormatterUtil::formatterOrderCellTime(reserve.beginTime.value_or("")));
        break;
    case 1: {
        const std::string area = reserve.regioName.value_or("");
        const std::string number = " " + reserve.seatNo.value_or("");
        if (completed) {
            value.setText(area + number);
        } else {
            // While the seat is held, only the number gets the orange colour, which needs
            // attributed text; the area keeps the label's own. The number carries the leading
            // space that separates the two.
            ui::AttributedString seat(area);
            seat.append({number, std::nullopt, ui::Color{0.925, 0.635, 0.145, 1}});
            value.setAttributedText(seat);
        }
        break;
    }
    case 2:
        value.setText(reserve.view_time.value_or(""));
        break;
    default:
        value.setText(reserve.xiaoFei.value_or("") + "元");
        break;
    }
    return cell;
}

// Only the first section reacts: row 1 offers the call and row 0 pushes the map. The row is
// deselected first so the highlight does not stay behind.
void PlaceDetailedViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path.section != 0)
        return;
    const auto& reserve = *reserveViewModel_;
    if (path.row == 1) {
        offerStoreCall(reserve.storeTel.value_or(""));
        return;
    }
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<SimpleMapViewController>(SimpleMapTypePlace, reserve.storeName, reserve.storeAddress,
                                                                                 reserve.lat.value_or(""), reserve.lng.value_or("")),
                                       true);
}

} // namespace kvr
