/*
 * Runs two independent requests behind one screen: the journal pages and the member data. A pull
 * sets isRefresh_, getMyselfGodIncome takes a ticket from pages_, and the reply comes back with
 * that ticket, extends or replaces rawDataSource_, and has the week groups rebuilt for the table.
 * Every path out of a journal load has to reach endLoad, or later pulls would be ignored. The
 * member data goes through the session singleton, from which the amounts and the bank checks are
 * read.
 */
#include "ViewControllers/IncomeOfGodViewController/IncomeOfGodViewController.h"

#include "KvrNestUtility.h"
#include "MemberInfoAdoption.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "Money.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/CashSettingsViewController/CashSettingsViewController.h"
#include "ViewControllers/GetCashViewController/GetCashViewController.h"
#include "ViewControllers/IncomeOfGodViewController/IncomeOfGodTableViewCell.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/Calendar.h"
#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kIncomeHeaderHeight = 130;
constexpr double kIncomeButtonHeight = 44;
constexpr double kIncomeRefusedSeconds = 0.5;

// A bank field counts as filled only when it is present and not empty, so an empty string from the
// server is treated like a missing one.
bool incomeFieldFilled(const std::optional<std::string>& field) { return field && !field->empty(); }

ui::LabelPtr incomeLabel(const std::string& text, double fontSize, ui::Color color, ui::TextAlignment alignment = ui::TextAlignment::Left)
{
    auto label = ui::Label::make(ui::Font::systemFont(fontSize), color, alignment);
    label->setText(text);
    return label;
}

} // namespace

// Relies on shared_from_this, so the screen must already be owned by a shared_ptr; it cannot be
// called from a constructor.
std::shared_ptr<IncomeOfGodViewController> IncomeOfGodViewController::self()
{
    return std::static_pointer_cast<IncomeOfGodViewController>(shared_from_this());
}

// ---- Building ----

void IncomeOfGodViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    automaticallyAdjustsScrollViewInsets = false;
    setTitle(localizedString("IncomeOfGod"));
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Settings"), ui::weakAction(this, &IncomeOfGodViewController::settingsButtonAction)));
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->setDataSource(self());
    tableView_->setDelegate(self());
    view()->addSubview(tableView_);
    buildGetCashButton();
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &IncomeOfGodViewController::tableViewHeaderRefresh));
    tableView_->setRefreshFooter(spinnerOnlyFooter(ui::weakAction(this, &IncomeOfGodViewController::tableViewFooterRefresh)));
    pages_.attach(*tableView_);
    // The order matters: buildHeader creates the labels that showAmounts writes to. The amounts
    // come from the session first, so the header is filled before any reply arrives, and the
    // refresh is started last, once the table is fully set up.
    buildHeader();
    showAmounts();
    tableView_->refreshHeader()->beginRefreshing();
}

void IncomeOfGodViewController::buildHeader()
{
    // The label frames are worked out once, from the width at load. At width 320 the right-hand
    // captions start at 320 - 23 - 85 = 212 and end 23 short of the edge, in line with the amounts
    // below them.
    const double width = view()->bounds().width();
    headerView_ = std::make_shared<ui::View>(ui::Rect{0, 0, width, kIncomeHeaderHeight});
    headerView_->setBackgroundColor(ui::Color::white(0.973));
    const auto grey = ui::Color::rgb(155, 155, 155);
    auto allBalance = incomeLabel("总余额 (元)", 14, ui::Color::blackColor());
    allBalance->setFrame({22, 8, 82, 17});
    balanceCountLabel_ = incomeLabel("", 30, ui::Color::rgb(245, 166, 35));
    balanceCountLabel_->setFrame({22, 38, width / 2, 26});
    auto income = incomeLabel("总收入 (元)", 14, grey, ui::TextAlignment::Right);
    income->setFrame({width - 23 - 85, 8, 85, 17});
    incomeCountLabel_ = incomeLabel("", 18, ui::Color::blackColor(), ui::TextAlignment::Right);
    incomeCountLabel_->setFrame({width / 2, 23, width / 2 - 23, 23});
    auto withdrawn = incomeLabel("已提现 (元)", 14, grey, ui::TextAlignment::Right);
    withdrawn->setFrame({width - 23 - 85, 63, 85, 17});
    withdrawDepositCountLabel_ = incomeLabel("", 18, ui::Color::blackColor(), ui::TextAlignment::Right);
    withdrawDepositCountLabel_->setFrame({width / 2, 78, width / 2 - 23, 23});
    auto bottom = incomeLabel("交易明细", 12, grey, ui::TextAlignment::Center);
    bottom->setFrame({0, kIncomeHeaderHeight - 20, width, 20});
    for (const auto& label : {allBalance, balanceCountLabel_, income, incomeCountLabel_, withdrawn, withdrawDepositCountLabel_, bottom})
        headerView_->addSubview(label);
    tableView_->setTableHeaderView(headerView_);
}

void IncomeOfGodViewController::buildGetCashButton()
{
    getCashButton_ = std::make_shared<ui::Button>();
    getCashButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    // The weekday comes from the device's calendar and clock. On other days the button is disabled
    // and also gets no action.
    const bool monday = ns::Calendar::currentCalendar().components(ns::Date::now()).weekday == ns::kMonday;
    if (monday) {
        getCashButton_->setBackgroundColor(ui::Color::rgb(0, 185, 239));
        getCashButton_->setTitle(localizedString("Get Cash"));
        getCashButton_->setTitleColor(ui::Color::whiteColor());
        getCashButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Highlighted);
        getCashButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &IncomeOfGodViewController::getCashButtonClick));
    } else {
        getCashButton_->setBackgroundColor(ui::Color::whiteColor());
        getCashButton_->setTitle(localizedString("Every Monday Can Get Cash"));
        getCashButton_->setTitleColor(ui::Color::lightGrayColor());
        getCashButton_->setTitleColor(ui::Color::lightGrayColor(), ui::ControlState::Highlighted);
        getCashButton_->setEnabled(false);
    }
    view()->addSubview(getCashButton_);
}

void IncomeOfGodViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    // The table fills the space between the top guide and the button: with a height of 667 and a
    // top of 64 it is 667 - 44 - 64 = 559 high, and the button starts at 623.
    tableView_->setFrame({0, top, bounds.width(), bounds.height() - kIncomeButtonHeight - top});
    getCashButton_->setFrame({0, bounds.height() - kIncomeButtonHeight, bounds.width(), kIncomeButtonHeight});
}

// Needs the header labels built and a god profile in the session. The balance is not a field of
// its own but the total less the withdrawn amount: 100.50 and 30.25 show as 70.25.
void IncomeOfGodViewController::showAmounts()
{
    const auto& god = *MySelfSingleton::sharedInstance().god_model();
    const auto total = Money::fromText(god.total_income);
    const auto finished = Money::fromText(god.finished_income);
    balanceCountLabel_->setText((total - finished).fixedText(2));
    incomeCountLabel_->setText(total.fixedText(2));
    withdrawDepositCountLabel_->setText(finished.fixedText(2));
}

// ---- The journal ----

void IncomeOfGodViewController::tableViewHeaderRefresh()
{
    // The dropped pull's own control is not stopped here; it is stopped when the running load
    // reaches endLoad, which handles both controls.
    if (isRefresh_)
        return;
    isRefresh_ = true;
    // The member request runs beside the journal request and the two may finish in either order.
    // Only the journal load is tracked by isRefresh_.
    godIncomeSettingsShouldPush(true);
    getMyselfGodIncome(true);
}

void IncomeOfGodViewController::tableViewFooterRefresh()
{
    if (isRefresh_)
        return;
    isRefresh_ = true;
    getMyselfGodIncome(false);
}

void IncomeOfGodViewController::getMyselfGodIncome(bool firstPage)
{
    // A refresh always gets a ticket, while a request for more may get none. In that case no reply
    // will come, so endLoad has to be called here to release the flag and the footer the pull has
    // set going.
    const auto next = firstPage ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!next) {
        endLoad();
        return;
    }
    const auto ticket = *next;
    auto request = std::make_shared<GetMyselfGodIncomeRequest>(MySelfSingleton::sharedInstance().token(), static_cast<std::size_t>(ticket.page));
    // Both callbacks hold the screen weakly, so a slow request does not keep a closed screen
    // alive, and a reply that comes after it is gone is dropped. The ticket is captured by value,
    // so the reply is matched to the page it was asked for.
    request->start(
        [weak = std::weak_ptr<IncomeOfGodViewController>(self()), ticket](const std::shared_ptr<net::Request>& done) {
            if (auto screen = weak.lock())
                screen->journalArrived(ticket, KvrResult::of(*done));
        },
        [weak = std::weak_ptr<IncomeOfGodViewController>(self()), ticket](const std::shared_ptr<net::Request>& failed) {
            if (auto screen = weak.lock())
                screen->journalFailed(ticket, failed);
        });
}

void IncomeOfGodViewController::journalArrived(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply)
{
    // Without a page from takePage, the records and groups stay as they are and only the load is
    // ended.
    const auto page = pages_.takePage(ticket, reply, view().get(), kIncomeRefusedSeconds);
    if (page) {
        // The list is emptied by the kind of the ticket, and only once the new page is in hand, so
        // a refused refresh leaves the old rows on screen.
        if (ticket.kind == KvrPagedLoad::Kind::Refresh)
            rawDataSource_.clear();
        for (const auto& record : KvrModelMapper::modelsFromJson<MyselfGodIncome>(*page))
            rawDataSource_.push_back(std::make_shared<MyselfGodIncomeViewModel>(record));
        // All groups are rebuilt from all loaded records, not just from the new page, because a
        // page can begin in the middle of a week: its first records then join the group that the
        // previous page ended with.
        dataSource_ = incomeWeekGroups(rawDataSource_, ns::Date::now());
        tableView_->reloadData();
    }
    endLoad();
}

// The ticket is handed back to pages_ before the load ends, so the failed page is settled by the
// time endLoad lets the next pull through.
void IncomeOfGodViewController::journalFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    KVR_LOGW("the income journal got no answer (HTTP {})", request->responseStatusCode());
    pages_.pageFailed(ticket);
    endLoad();
}

void IncomeOfGodViewController::endLoad()
{
    // Either control may be the one that was pulled, or both, so each is checked for being present
    // and refreshing before it is stopped.
    for (const auto& control : {tableView_->refreshHeader(), tableView_->refreshFooter()})
        if (control && control->isRefreshing())
            control->endRefreshing();
    isRefresh_ = false;
}

std::shared_ptr<ui::TableViewCell> IncomeOfGodViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The cast gives null both when there is no cell to reuse and when the reused cell is of
    // another type; a new cell is made in either case.
    auto cell = std::dynamic_pointer_cast<IncomeOfGodTableViewCell>(table.dequeueReusableCell(IncomeOfGodTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<IncomeOfGodTableViewCell>();
    // The at() calls throw on an index outside the groups, so the table must be reloaded whenever
    // dataSource_ changes, as journalArrived does.
    cell->configWithMyselfGodIncomeViewModel(*dataSource_.at(static_cast<size_t>(path.section)).records.at(static_cast<size_t>(path.row)));
    return cell;
}

std::shared_ptr<ui::View> IncomeOfGodViewController::viewForHeader(ui::TableView&, long section)
{
    const double width = view()->bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, 22});
    auto title = std::make_shared<ui::Label>(ui::Rect{8, 1, width - 8, 20});
    title->setFont(ui::Font::systemFont(12));
    title->setTextColor(ui::Color::rgb(184, 184, 184));
    title->setText(dataSource_.at(static_cast<size_t>(section)).title);
    header->addSubview(title);
    return header;
}

// ---- Member data and the bank account ----

void IncomeOfGodViewController::godIncomeSettingsShouldPush(bool shouldPush)
{
    auto request = std::make_shared<GetMyselfInfoRequest>(MySelfSingleton::sharedInstance().token());
    // A failure is only logged. The refresh controls and isRefresh_ belong to the journal load and
    // must not be touched here.
    request->start(
        [weak = std::weak_ptr<IncomeOfGodViewController>(self()), shouldPush](const std::shared_ptr<net::Request>& done) {
            if (auto screen = weak.lock())
                screen->memberInfoArrived(shouldPush, KvrResult::of(*done));
        },
        [](const std::shared_ptr<net::Request>& failed) {
            KVR_LOGW("the member data got no answer (HTTP {})", failed->responseStatusCode());
        });
}

void IncomeOfGodViewController::memberInfoArrived(bool shouldPush, const KvrResult& reply)
{
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    // Both branches below read the god profile from the session, so a reply that adoptMemberInfo
    // does not accept ends here, with the old amounts still shown and no screen opened.
    if (!adoptMemberInfo(reply))
        return;
    if (shouldPush) {
        showAmounts();
        return;
    }
    const auto& god = *MySelfSingleton::sharedInstance().god_model();
    // All five fields must be filled for the account to count as set: with everything but the
    // branch given, setted is false.
    const bool setted = incomeFieldFilled(god.bank_name) && incomeFieldFilled(god.bank_city) && incomeFieldFilled(god.bank_card_no) &&
                        incomeFieldFilled(god.bank_username) && incomeFieldFilled(god.branch_bank);
    push(CashSettingsViewController::initWithIsSetted(setted));
}

void IncomeOfGodViewController::getCashButtonClick()
{
    const auto& god = *MySelfSingleton::sharedInstance().god_model();
    // Only the bank name and the card number are checked here, not the five fields that decide
    // setted in memberInfoArrived.
    if (incomeFieldFilled(god.bank_name) && incomeFieldFilled(god.bank_card_no)) {
        push(std::make_shared<GetCashViewController>());
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("信息不全", "请先完善提现信息", std::weak_ptr<ui::AlertViewDelegate>(), localizedString("Confirm"));
    // The block runs after the alert is answered, when the screen may be gone, hence the weak
    // pointer. The button index is ignored, as the settings are opened for whichever one it is.
    alert->showWithBlock([weakSelf = weak_from_this()](long) {
        if (auto screen = std::static_pointer_cast<IncomeOfGodViewController>(weakSelf.lock()))
            screen->push(std::make_shared<CashSettingsViewController>());
    });
}

void IncomeOfGodViewController::push(const std::shared_ptr<ui::ViewController>& screen)
{
    // A reply to the settings request can come when the screen is no longer in a navigation stack;
    // nothing is pushed then.
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

} // namespace kvr
