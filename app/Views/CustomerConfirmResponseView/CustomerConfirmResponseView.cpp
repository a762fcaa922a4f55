// The confirm-and-pay sheet: its kinds and set-up, the coupons, the fee, the pay methods and the
// confirmation.
#include "Views/CustomerConfirmResponseView/CustomerConfirmResponseView.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Payments/PayingScreen.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ChooseCouponViewController/ChooseCouponViewController.h"
#include "Views/CustomerConfirmResponseView/CustomerConfirmResponseAvatarTableViewCell.h"
#include "Views/PayModeTableViewCell/PayModeTableViewCell.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/Window.h"

#include <fmt/format.h>

#include <limits>

namespace kvr {
namespace {

// Shared by the coupon row and the three payment rows. It enters the height of a table that does
// not scroll, so a change here has to be matched by the panel heights.
constexpr double kConfirmRowHeight = 56;
constexpr double kConfirmSectionGap = 25;
constexpr double kConfirmButtonHeight = 44;
constexpr double kConfirmMessageSeconds = 0.5;
// payMethodCell finds the balance part of the row's name by this text's opening, the two spaces
// and the bracket with 余额. Change both together, or the balance loses its grey style.
constexpr char kBalancePartFormat[] = "  (余额{}元)";
// Shown in the footer and also measured there to place the icon beside it; both uses need the same
// 10-point font.
constexpr char kSafetyText[] = "该服务资金安全由Kestrova提供全程担保";
// The smallest positive double: section 0 gets a header and footer height that is practically
// nothing without being zero.
const double kConfirmNoHeight = std::numeric_limits<double>::min();
const ui::Color kConfirmTheme = ui::Color::rgb(0, 185, 239);
const ui::Color kConfirmGrey = ui::Color::white(0.608);

// Read from the session on each call, so a comparison made after the member info has arrived uses
// the new balance.
Money sessionBalance() { return Money::fromText(MySelfSingleton::sharedInstance().kvr_balance()); }

/// What paying `total` charges: never less than a cent.
Money chargedAmount(const Money& total)
{
    const Money floor = Money::fromText("0.01");
    return total > floor ? total : floor;
}

/// The response's god as the god row shows it: the fields both models share, the token from
/// "god_token".
God godOfResponse(const GodInfoInResponseInfo& info)
{
    // The token is what the god row looks up the alias by; without it the row could show just the
    // nickname.
    God god;
    god.avatar = info.avatar;
    god.birthday = info.birthday;
    god.city_name = info.city_name;
    god.comment_rate = info.comment_rate;
    god.gender = info.gender;
    god.god_icons = info.god_icons;
    god.lat = info.lat;
    god.lng = info.lng;
    god.nickname = info.nickname;
    god.sign = info.sign;
    god.unit = info.unit;
    god.token = info.god_token;
    return god;
}

/// The section band of the pay methods: light grey with a hairline border.
std::shared_ptr<ui::View> sectionBand(double width)
{
    auto band = std::make_shared<ui::View>(ui::Rect{0, 0, width, kConfirmSectionGap});
    band->setBackgroundColor(ui::Color::white(0.973));
    band->setBorderWidth(0.5);
    band->setBorderColor(ui::Color::white(0.898));
    return band;
}

} // namespace

// ---- Kinds and set-up ----

std::shared_ptr<CustomerConfirmResponseView> CustomerConfirmResponseView::initWithResponseGod(std::shared_ptr<ResponseGod> response)
{
    // The sheet must already be owned by a shared_ptr when its set-up starts, because loading the
    // coupons and building the panel both call shared_from_this. That is why this work sits in
    // factory functions and not in the constructor.
    std::shared_ptr<CustomerConfirmResponseView> sheet(new CustomerConfirmResponseView());
    // A null response becomes an empty one, so clickConfirmButton can read responseGod without a
    // check on this kind of sheet.
    sheet->responseGod = response ? std::move(response) : std::make_shared<ResponseGod>();
    sheet->startWithUnitPrice(sheet->unitPrice(), sheet->hoursText());
    return sheet;
}

std::shared_ptr<CustomerConfirmResponseView> CustomerConfirmResponseView::initWithSelectGodDetailViewModel(
    std::shared_ptr<SelectGodDetailViewModel> model)
{
    // This kind reads price, hours, city, category and response id from the detail model, which
    // the accessors below prefer to responseGod. The model must not be null: clickConfirmButton
    // tells the kinds apart by this pointer.
    std::shared_ptr<CustomerConfirmResponseView> sheet(new CustomerConfirmResponseView());
    sheet->selectGodDetailViewModel = std::move(model);
    sheet->startWithUnitPrice(sheet->unitPrice(), sheet->hoursText());
    return sheet;
}

std::shared_ptr<CustomerConfirmResponseView> CustomerConfirmResponseView::initWithTotalPrice(std::string total,
                                                                                            bool fromInviteTA,
                                                                                            bool balanceState)
{
    // The caller supplies both the total and whether the balance covers it. No coupons are loaded,
    // so the panel is built at once instead of after a reply.
    std::shared_ptr<CustomerConfirmResponseView> sheet(new CustomerConfirmResponseView());
    sheet->totalPrice = std::move(total);
    sheet->isFromInviteTA = fromInviteTA;
    sheet->isBalanceEnough = balanceState;
    sheet->buildPanel();
    return sheet;
}

// Sets the price and the balance flag before the coupons are asked for, since the reply is sorted
// against totalPrice and the panel is built from both. A price of 30 for 1.5 hours gives a total
// of 45, and a balance of 45 is just enough. The panel itself appears when the coupon request
// ends, whether it succeeds or fails.
void CustomerConfirmResponseView::startWithUnitPrice(const Money& price, const std::string& hours)
{
    const Money total = price * Money::fromText(hours);
    totalPrice = total.shortText();
    isBalanceEnough = chargedAmount(total) <= sessionBalance();
    loadCoupons();
}

// Maps a row to the method's code for either row order, so that a method keeps its code. With
// enough balance, rows 0, 1 and 2 (balance, WeChat, Alipay) give 3, 4 and 5. Otherwise the balance
// is last: row 2 gives 3, and rows 0 and 1 give 4 and 5. The order must match rebuildPayRows.
std::string CustomerConfirmResponseView::payTypeForRow(long row, bool balanceEnough)
{
    if (balanceEnough)
        return std::to_string(row + 3);
    return row == 2 ? "3" : std::to_string(row + 4);
}

// The detail model wins when both sources are set, here and in the four accessors that follow. Its
// godCategory must be set, because the price is read through it unchecked.
Money CustomerConfirmResponseView::unitPrice() const
{
    if (selectGodDetailViewModel)
        return Money::fromText(selectGodDetailViewModel->godCategory->price);
    // The conditional yields a temporary, whose life the const reference extends to the end of the
    // function.
    const auto& info = responseGod ? responseGod->god_info_in_response : nullptr;
    return Money::fromText(info ? info->cat_price : std::nullopt);
}

std::string CustomerConfirmResponseView::hoursText() const
{
    if (selectGodDetailViewModel)
        return selectGodDetailViewModel->hours;
    return responseGod ? responseGod->hours.value_or("") : "";
}

// Narrows the coupon request together with categoryId; a missing city is sent as empty text.
std::string CustomerConfirmResponseView::godCityName() const
{
    if (selectGodDetailViewModel)
        return selectGodDetailViewModel->userDetail->city_name.value_or("");
    const auto& info = responseGod ? responseGod->god_info_in_response : nullptr;
    return info ? info->city_name.value_or("") : "";
}

std::string CustomerConfirmResponseView::categoryId() const
{
    if (selectGodDetailViewModel)
        return selectGodDetailViewModel->godCategory->cat_id.value_or("");
    return responseGod ? responseGod->play_category.value_or("") : "";
}

std::string CustomerConfirmResponseView::responseId() const
{
    if (selectGodDetailViewModel)
        return selectGodDetailViewModel->response_id;
    return responseGod ? responseGod->response_id.value_or("") : "";
}

// ---- Coupons ----

void CustomerConfirmResponseView::loadCoupons()
{
    KvrNestUtility::showHudWithTextInView(this, true, localizedString("Processing"));
    auto couponList = std::make_shared<GetUserCouponListRequest>(MySelfSingleton::sharedInstance().token(), CouponType::kCategory,
                                                              "1", 0, godCityName(), categoryId(), "");
    // A pending load keeps the sheet, so its reply is taken also after the sheet was closed.
    const auto self = std::static_pointer_cast<CustomerConfirmResponseView>(shared_from_this());
    couponList->start([self](const std::shared_ptr<net::Request>& done) { self->couponsArrived(done); },
                   [self](const std::shared_ptr<net::Request>&) { self->couponsFailed(); });
}

void CustomerConfirmResponseView::couponsArrived(const std::shared_ptr<net::Request>& done)
{
    KvrNestUtility::hideHudInView(this);
    const auto reply = KvrResult::of(*done);
    if (reply.succeeded()) {
        // Set for a successful reply even when its list is empty, which is why
        // panelHeightForCoupons checks the lists as well.
        couponsLoaded_ = true;
        couponListArray = KvrModelMapper::modelsFromJson<Coupon>(reply.result);
        // Sorted once, against the full price without a coupon. Applying one later changes
        // totalPrice but does not sort again, so the chooser keeps offering the same two lists.
        chooseCouponDataSource = CouponEligibility::split(couponViewModels(couponListArray), Money::fromText(totalPrice));
        orderCouponCount = static_cast<long>(chooseCouponDataSource.usable.size());
    }
    // Built after a refused reply too: the user can still pay without a coupon, and the panel then
    // has the lower height.
    buildPanel();
}

void CustomerConfirmResponseView::couponsFailed()
{
    KvrNestUtility::hideHudInView(this);
    buildPanel();
}

// Counts the usable coupons and not the whole list: with two usable and three unusable ones the
// row announces 2.
std::string CustomerConfirmResponseView::countText() const
{
    return orderCouponCount < 1 ? "无可用优惠券" : fmt::format("有{}张优惠券", orderCouponCount);
}

// Works out the new fee and everything that hangs on it: the button's title, the balance flag and
// the order of the pay rows. The flag has to be set before rebuildPayRows, which reads it. The
// button must exist, so buildPanel has to have run.
void CustomerConfirmResponseView::couponPrice(const std::string& couponText)
{
    Money total = Money::fromText(totalPrice);
    if (!isFromInviteTA) {
        // Starts from unit price times hours, not from totalPrice, so a second coupon replaces the
        // first instead of adding to it. The coupon text carries its own minus sign and is
        // therefore added: 30 for 2 hours with "-5元" gives 60 - 5 = 55, stored as "55.00".
        total = unitPrice() * Money::fromText(hoursText()) + Money::fromText(couponText);
        totalPrice = total.fixedText(2);
    }
    // A coupon worth more than the order would leave zero or less; the stored total then becomes
    // the same cent that chargedAmount yields.
    if (total <= Money())
        totalPrice = "0.01";
    const Money charged = chargedAmount(total);
    setConfirmTitle(charged.shortText());
    isBalanceEnough = charged <= sessionBalance();
    rebuildPayRows();
}

// Null means that no coupon is used: amount, text and id are emptied and the fee is worked out
// again. Otherwise an amount of "5" becomes "-5元", which serves both as the row's text and as the
// reduction handed to couponPrice. couponId is what the confirmation sends later.
void CustomerConfirmResponseView::applyCoupon(const std::shared_ptr<const Coupon>& chosen)
{
    couponMoney = chosen ? chosen->money.value_or("") : "";
    couponMoneyString = chosen ? fmt::format("-{}元", couponMoney) : "";
    couponId = chosen ? chosen->id.value_or("") : "";
    couponPrice(couponMoneyString);
    if (tableView_)
        tableView_->reloadData();
}

void CustomerConfirmResponseView::pushCouponChooser(ui::NavigationController& navigation, const CouponEligibility& coupons,
                                                    std::function<void(const std::string& couponText)> applied)
{
    // The last argument tells the chooser whether a coupon is applied at the moment, judged by
    // couponId, which both buildPanel and a cancelled choice leave empty.
    auto chooser = std::make_shared<ChooseCouponViewController>(
        coupons, std::array<std::string, 2>{localizedString("Usable Coupon"), localizedString("Unusable Coupon")},
        !couponId.empty());
    // The chooser may outlive the sheet, so the sheet is held weakly and a late choice is dropped.
    // The caller's callback runs after the sheet has updated itself and receives the new coupon
    // text, empty when the choice was cancelled.
    const auto apply = [weak = weak_from_this(), applied](const std::shared_ptr<const Coupon>& chosen) {
        const auto self = std::static_pointer_cast<CustomerConfirmResponseView>(weak.lock());
        if (!self)
            return;
        self->applyCoupon(chosen);
        if (applied)
            applied(self->couponMoneyString);
    };
    // A null choice is ignored here, because null means "remove the coupon" to apply; removing
    // goes through the cancel callback.
    chooser->setSelectedCoupon([apply](const std::shared_ptr<const Coupon>& chosen) {
        if (chosen)
            apply(chosen);
    });
    chooser->setCancelSelectedCoupon([apply] { apply(nullptr); });
    navigation.pushViewController(chooser, true);
}

// ---- The panel ----

void CustomerConfirmResponseView::buildPanel()
{
    setBackgroundColor(ui::Color::white(0, 0.5));
    // Keeps the title in step with the amount charged: a total of "0" is shown and kept as 0.01.
    if (Money::fromText(totalPrice) <= Money())
        totalPrice = "0.01";
    const double width = ui::Screen::main().bounds().size.width;
    confirmButton_ = std::make_shared<ui::Button>(ui::Rect{0, 0, width, kConfirmButtonHeight});
    confirmButton_->setBackgroundColor(kConfirmTheme);
    confirmButton_->setTitleColor(ui::Color::whiteColor());
    confirmButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { clickConfirmButton(); });
    // The second tap of a double tap on what opened the sheet lands where the pay button now
    // stands: the button takes taps only once the sheet has been on screen for a moment.
    confirmButton_->setEnabled(false);
    // The timer holds the button weakly, so a sheet dropped within that time is not kept alive by
    // it.
    gcd::after(kShowingSeconds, [weakButton = std::weak_ptr(confirmButton_)] {
        if (const auto button = weakButton.lock())
            button->setEnabled(true);
    });
    setConfirmTitle(totalPrice);
    rebuildPayRows();

    tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, width, 0}, ui::TableViewStyle::Grouped);
    // The panel is as high as its content, so there is nothing to scroll to; rows that exceed
    // panelHeight_ would be out of reach.
    tableView_->setScrollEnabled(false);
    tableView_->setBackgroundColor(ui::Color::clearColor());
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->setClipsToBounds(false);
    tableView_->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{0, 0, width, 0.5}));
    tableView_->setTableFooterView(confirmButton_);
    const auto self = std::static_pointer_cast<CustomerConfirmResponseView>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    addSubview(tableView_);
    // Must be set before the constraints are made, because the block below reads it.
    panelHeight_ = panelHeightForCoupons();
    tableView_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(panelHeight_);
    });
    auto backdrop = std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer& recognizer) { backdropTapped(recognizer); });
    // The recogniser covers the whole sheet; without this a tap on a row or on the pay button
    // could be taken away from it.
    backdrop->setCancelsTouchesInView(false);
    addGestureRecognizer(backdrop);

    // The sheet opens without a coupon applied, so the text is the count and no id would be sent.
    couponMoneyString = countText();
    couponId.clear();
    loadExchangeRate();
    loadMemberInfo();
}

// The heights must fit what the row, header and footer methods return, plus the 0.5 table header
// and the 44 button. That content adds up to 408.5 with the coupon row, 352.5 without it, and
// 262.5 for a total-price sheet, whose first two rows have no height.
double CustomerConfirmResponseView::panelHeightForCoupons() const
{
    if (isFromInviteTA)
        return kTotalPricePanelHeight;
    const bool anyCoupon = !chooseCouponDataSource.usable.empty() || !chooseCouponDataSource.unusable.empty();
    return couponsLoaded_ && anyCoupon ? kPanelHeightWithCoupons : kPanelHeight;
}

void CustomerConfirmResponseView::setConfirmTitle(const std::string& amount)
{
    confirmButton_->setTitle(fmt::format("{} {}元", localizedString("Pay"), amount));
}

void CustomerConfirmResponseView::backdropTapped(ui::GestureRecognizer& recognizer)
{
    // Only a touch on the dim itself, not on the panel.
    auto* window = this->window();
    // The location is taken in window coordinates to suit the window's hit test. A touch on the
    // table or in a row yields that view instead of the sheet and leaves it open.
    if (window && window->hitTest(recognizer.locationInView(nullptr)) == this)
        close();
}

void CustomerConfirmResponseView::close()
{
    // The superview may hold the last reference. This one keeps the sheet alive until the function
    // returns, since close also runs from callbacks of the sheet's own views.
    const auto keep = shared_from_this();
    removeFromSuperview();
}

// Starts a request whose reply goes to the given member function. A reply that reports an error
// still arrives there, so the handler has to check succeeded itself. A request that fails
// altogether is just logged, and the rows stay as they are. The method name is copied beforehand
// for that message.
void CustomerConfirmResponseView::sendHoldingSheet(const std::shared_ptr<KVRZPRRequest>& remote,
                                                   void (CustomerConfirmResponseView::*arrived)(const KvrResult&))
{
    // A pending request keeps the sheet, so its reply is taken also after the sheet was closed.
    const auto self = std::static_pointer_cast<CustomerConfirmResponseView>(shared_from_this());
    remote->start([self, arrived](const std::shared_ptr<net::Request>& done) { ((*self).*arrived)(KvrResult::of(*done)); },
                  [method = remote->methodName()](const std::shared_ptr<net::Request>&) { KVR_LOGW("{} failed", method); });
}

void CustomerConfirmResponseView::loadExchangeRate()
{
    sendHoldingSheet(std::make_shared<GetKvrToVurnaRateRequest>(MySelfSingleton::sharedInstance().token()),
                     &CustomerConfirmResponseView::exchangeRateArrived);
}

// The rate text goes to the balance row through setBalanceState. A reply without a readable
// promotion empties it; a refused one shows its message briefly and leaves the old text.
void CustomerConfirmResponseView::exchangeRateArrived(const KvrResult& reply)
{
    if (reply.succeeded()) {
        const auto promotion = KvrModelMapper::modelFromJson<RechargePromotion>(reply.result);
        kvrToVn_Rate = promotion ? promotion->promotion_title.value_or("") : "";
    } else {
        KvrNestUtility::showTextHudInView(this, true, reply.msg, kConfirmMessageSeconds);
    }
    tableView_->reloadData();
}

void CustomerConfirmResponseView::loadMemberInfo()
{
    sendHoldingSheet(std::make_shared<GetMemberInfoRequest>(MySelfSingleton::sharedInstance().token()),
                     &CustomerConfirmResponseView::memberInfoArrived);
}

// Refreshes the session and both archives, but leaves isBalanceEnough and the row order alone:
// they change together in couponPrice, so a row under the user's finger does not become another
// method. An unsuccessful or unreadable reply changes nothing.
void CustomerConfirmResponseView::memberInfoArrived(const KvrResult& reply)
{
    const auto myself = reply.succeeded() ? KvrModelMapper::modelFromJson<Myself>(reply.result) : nullptr;
    if (!myself)
        return;
    // The rows keep the balance they were built with until the fee changes.
    auto& session = MySelfSingleton::sharedInstance();
    session.updateWithMyself(*myself);
    session.archive();
    KvrNestCacheManager::defaultManager().archiveMyself(*myself);
    tableView_->reloadData();
}

// ---- Pay methods ----

std::string CustomerConfirmResponseView::balanceRowName() const
{
    return localizedString("Kvr Balance") + fmt::format(kBalancePartFormat, MySelfSingleton::sharedInstance().kvr_balance());
}

// Names and icons are parallel lists, and payMethodCell reads both by the same row, so they must
// be reordered together. The balance leads when it covers the fee and goes last when it does not;
// payTypeForRow and the balanceRow of payMethodCell rely on these positions.
void CustomerConfirmResponseView::rebuildPayRows()
{
    const auto balance = balanceRowName();
    const auto weChat = localizedString("wechatPay");
    const auto alipay = localizedString("alibabaPay");
    if (isBalanceEnough) {
        dataSource = {{balance, weChat, alipay}, {PayModeTableViewCell::kBalanceIcon, "wechat", "iconfont-alipay"}};
    } else {
        dataSource = {{weChat, alipay, balance}, {"wechat", "iconfont-alipay", PayModeTableViewCell::kBalanceIcon}};
        // Row 2 is now the balance, which didSelectRow refuses, so a tick standing there moves to
        // row 0, WeChat.
        if (selectedIndex == 2)
            selectedIndex = 0;
    }
}

std::shared_ptr<ui::TableViewCell> CustomerConfirmResponseView::payMethodCell(ui::TableView& table, long row)
{
    auto reused = std::dynamic_pointer_cast<PayModeTableViewCell>(table.dequeueReusableCell(kPayCellIdentifier));
    auto cell = reused ? reused : std::make_shared<PayModeTableViewCell>(ui::TableViewCellStyle::Default, kPayCellIdentifier);
    // The lists are read with at, so a row beyond the three would throw instead of reading past
    // the end.
    const auto at = static_cast<std::size_t>(row);
    cell->configWithPayTypeViewModel(PayTypeViewModel(dataSource.names.at(at), dataSource.icons.at(at), isBalanceEnough));
    const bool ticked = row == selectedIndex;
    // The same positions as in rebuildPayRows: the balance is first when it suffices, otherwise
    // last.
    const long balanceRow = isBalanceEnough ? 0 : 2;
    if (row != balanceRow) {
        cell->setPlainState(ticked);
        return cell;
    }
    cell->setBalanceState(kvrToVn_Rate, isBalanceEnough, ticked);
    // The bracketed balance of the row's own name in grey 12-pt.
    const auto& name = dataSource.names.at(at);
    // A name ending in "  (余额12元)" is cut at the two spaces: what precedes them keeps the label's
    // style and the rest turns grey. If the text is not found, npos makes the first run the whole
    // name.
    const auto bracket = name.find("  (余额");
    ui::AttributedString styled;
    styled.append(ui::TextRun(name.substr(0, bracket)));
    if (bracket != std::string::npos)
        styled.append(ui::TextRun(name.substr(bracket), ui::Font::systemFont(12), kConfirmGrey));
    cell->payName->setAttributedText(styled);
    return cell;
}

// In section 0 just the coupon row reacts, handing the sorted coupons to whoever set the callback.
// In section 1 the tick moves, and the reload redraws the old and the new row.
void CustomerConfirmResponseView::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path.section == 0) {
        if (path.row == 1 && coupon)
            coupon(chooseCouponDataSource);
        return;
    }
    if (path.row == 2 && !isBalanceEnough)
        return; // the greyed balance cannot be chosen
    selectedIndex = path.row;
    table.reloadData();
}

// ---- Rows ----

long CustomerConfirmResponseView::numberOfRows(ui::TableView&, long section) { return section == 0 ? 2 : 3; }

std::shared_ptr<ui::TableViewCell> CustomerConfirmResponseView::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = path.section == 1 ? payMethodCell(table, path.row) : path.row == 0 ? godCell(table) : couponCell(table);
    cell->separatorInset = ui::EdgeInsets{};
    return cell;
}

std::shared_ptr<ui::TableViewCell> CustomerConfirmResponseView::godCell(ui::TableView& table)
{
    using Cell = CustomerConfirmResponseAvatarTableViewCell;
    auto reused = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(Cell::kReuseIdentifier));
    auto cell = reused ? reused : std::make_shared<Cell>(ui::TableViewCellStyle::Default, Cell::kReuseIdentifier);
    if (selectGodDetailViewModel)
        cell->configWithSelectGodDetailViewModel(*selectGodDetailViewModel);
    else if (responseGod && responseGod->god_info_in_response)
        cell->configureWithGod(godOfResponse(*responseGod->god_info_in_response));
    // Set again on each fill, for reused cells too. The capture is weak because the sheet owns the
    // table and the table its cells; a strong one would close a cycle and keep the sheet alive.
    cell->customerConfirmResponseAvatarCellCancelActionBlock = [weak = weak_from_this()] {
        if (const auto self = std::static_pointer_cast<CustomerConfirmResponseView>(weak.lock()))
            self->close();
    };
    cell->setHidden(isFromInviteTA);
    return cell;
}

std::shared_ptr<ui::TableViewCell> CustomerConfirmResponseView::couponCell(ui::TableView& table)
{
    auto cell = table.dequeueReusableCell(kCouponCellIdentifier);
    if (!cell)
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, kCouponCellIdentifier);
    cell->textLabel()->setText(titleArray[1]);
    cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    // couponMoney decides, not couponMoneyString, because the latter holds the count text before a
    // coupon is chosen. After a choice the row shows the reduction, such as "-5元"; after a cancel
    // it shows the count again.
    cell->detailTextLabel()->setText(couponMoney.empty() ? countText() : couponMoneyString);
    cell->detailTextLabel()->setFont(ui::Font::systemFont(14));
    cell->detailTextLabel()->setTextColor(orderCouponCount < 1 ? kConfirmGrey : kConfirmTheme);
    cell->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
    cell->setHidden(isFromInviteTA);
    return cell;
}

std::optional<double> CustomerConfirmResponseView::heightForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.section == 1)
        return kConfirmRowHeight;
    if (isFromInviteTA)
        return 0;
    // The coupon row has a height as soon as the list holds a coupon, even an unusable one, so the
    // user can open the chooser and see it. panelHeightForCoupons counts both lists for the same
    // reason.
    if (path.row == 0)
        return CustomerConfirmResponseAvatarTableViewCell::kHeight;
    return couponListArray.empty() ? 0 : kConfirmRowHeight;
}

std::optional<double> CustomerConfirmResponseView::heightForHeader(ui::TableView&, long section)
{
    return section == 0 ? kConfirmNoHeight : kConfirmSectionGap;
}

std::optional<double> CustomerConfirmResponseView::heightForFooter(ui::TableView&, long section)
{
    return section == 0 ? kConfirmNoHeight : kConfirmSectionGap;
}

std::shared_ptr<ui::View> CustomerConfirmResponseView::viewForHeader(ui::TableView& table, long section)
{
    if (section == 0)
        return nullptr;
    const double width = table.bounds().width();
    auto header = sectionBand(width);
    auto title = std::make_shared<ui::Label>(ui::Rect{15, 2.5, width - 15, 20});
    title->setText(localizedString("Method of payment"));
    title->setTextColor(kConfirmGrey);
    title->setFont(ui::Font::systemFont(12));
    header->addSubview(title);
    // The god row with its close button is hidden on this kind of sheet, so the header carries one
    // instead. At a width of 375 it spans x 335 to 360.
    if (isFromInviteTA) {
        auto closeImage = std::make_shared<ui::ImageView>(ui::Image::named("iconfont-cha"));
        closeImage->setFrame({width - 15 - 25, 0, 25, 25});
        closeImage->setUserInteractionEnabled(true);
        closeImage->setAccessibilityLabel("关闭");
        closeImage->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            [weak = weak_from_this()](ui::GestureRecognizer&) {
                if (const auto self = std::static_pointer_cast<CustomerConfirmResponseView>(weak.lock()))
                    self->close();
            }));
        header->addSubview(closeImage);
    }
    return header;
}

std::shared_ptr<ui::View> CustomerConfirmResponseView::viewForFooter(ui::TableView& table, long section)
{
    if (section == 0)
        return nullptr;
    const double width = table.bounds().width();
    auto footer = sectionBand(width);
    auto safety = std::make_shared<ui::Label>(ui::Rect{15, 2.5, width - 30, 20});
    safety->setText(kSafetyText);
    safety->setTextColor(kConfirmTheme);
    safety->setFont(ui::Font::systemFont(10));
    safety->setTextAlignment(ui::TextAlignment::Center);
    footer->addSubview(safety);
    const double textWidth = KvrNestUtility::sizeForString(kSafetyText, width, ui::Font::systemFont(10)).width;
    auto safeImage = std::make_shared<ui::ImageView>(ui::Image::named("pay_safe"));
    // Places the icon 10 points right of the centred text. With a width of 375 and a text of 200,
    // the text ends at 200 + 87.5 = 287.5 and the icon starts at 297.5. The y of 7.5 centres its
    // 10 points in the 25-point band.
    safeImage->setFrame({textWidth + (width - textWidth) / 2 + 10, 7.5, 10, 10});
    footer->addSubview(safeImage);
    return footer;
}

// ---- Confirming ----

void CustomerConfirmResponseView::clickConfirmButton()
{
    // Worked out at the tap, when row and balance flag are final, and before the branches, since
    // the messenger check applies to both kinds of sheet.
    payType = payTypeForRow(selectedIndex, isBalanceEnough);
    // Without the messenger, its payment could never be paid: neither an order nor a payment is asked for.
    if (payType == kMessengerPayType && messengerMissing(this))
        return;
    if (isFromInviteTA) {
        // The callback gets the row and not the pay type, so its receiver has to read the row by
        // the same balance order, as payTypeForRow does.
        if (createOrder)
            createOrder(selectedIndex);
        return;
    }
    KvrNestUtility::showHudWithTextInView(this, true, localizedString("Processing"));
    // The request carries the price per unit as the server's own text, along with hours and coupon
    // id; the total on the button is not sent.
    const auto priceText = selectGodDetailViewModel
                               ? selectGodDetailViewModel->godCategory->price.value_or("")
                               : (responseGod->god_info_in_response ? responseGod->god_info_in_response->cat_price
                                                                          : std::nullopt).value_or("");
    auto confirm = std::make_shared<CustomerConfirmResponseV3Request>(MySelfSingleton::sharedInstance().token(), priceText,
                                                                      responseId(), couponId, hoursText(), payType);
    const auto self = std::static_pointer_cast<CustomerConfirmResponseView>(shared_from_this());
    // The closures hold the sheet until the reply, so the callback runs even if it was closed
    // meanwhile. The reply is passed on unread: judging its result and starting the payment are
    // left to the receiver.
    confirm->start(
        [self](const std::shared_ptr<net::Request>& done) {
            KvrNestUtility::hideHudInView(self.get());
            if (self->request)
                self->request(done, self->responseGod, self->payType);
        },
        [self](const std::shared_ptr<net::Request>&) { paymentRequestFailed(self.get()); });
}

} // namespace kvr
