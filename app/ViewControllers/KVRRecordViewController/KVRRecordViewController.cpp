/*
 * Supplies the paging base class with journal requests, rows and cells for one kind of entry. The
 * kind is held in type_, which goes into each page request and picks the bar button's picture.
 * Choosing another kind in the sheet stores it, renews the picture and then starts again from the
 * first page.
 */
#include "ViewControllers/KVRRecordViewController/KVRRecordViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "Views/RechargeRecordTableViewCell/RechargeRecordTableViewCell.h"

#include "ui/BarButtonItem.h"
#include "ui/Image.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr char kJournalAllKinds[] = "1";
// The number of titles in the sheet; chooseKind accepts the indexes 1 to 5.
constexpr long kJournalKindCount = 5;

} // namespace

void KVRRecordViewController::viewDidLoad()
{
    RecordPagesViewController::viewDidLoad();
    setTitle(localizedString("List of accounts"));
    showKindImage();
    tableView()->refreshHeader()->beginRefreshing();
}

void KVRRecordViewController::showKindImage()
{
    // The picture is given when the item is made, so a change of kind puts in a new item.
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withImage(
        ui::Image::named(type_ == kJournalAllKinds ? kAllKindsImage : kOneKindImage),
        ui::weakAction(this, &KVRRecordViewController::rightBarButtonItemClickAction)));
}

// ---- Pages ----

void KVRRecordViewController::getKVRRechargeLogList(bool refresh, const std::string& type)
{
    // Stored before the load, because pageRequest reads the kind from type_.
    type_ = type;
    loadPage(refresh);
}

std::shared_ptr<net::Request> KVRRecordViewController::pageRequest(const std::string& pageNo)
{
    return std::make_shared<GetKvrLocalAccountJournalRequest>(MySelfSingleton::sharedInstance().token(), pageNo, kPageSize, type_);
}

void KVRRecordViewController::takeRows(const nlohmann::json& rows, bool replace)
{
    // Without replace the new page goes after the rows already held.
    if (replace)
        dataSource_.clear();
    const auto entries = KvrModelMapper::modelsFromJson<KvrAccountList>(rows);
    dataSource_.insert(dataSource_.end(), entries.begin(), entries.end());
}

void KVRRecordViewController::fillCell(RechargeRecordTableViewCell& cell, size_t row)
{
    // The row must be below rowCount(); at() throws std::out_of_range otherwise.
    const auto& entry = *dataSource_.at(row);
    cell.timeLabel()->setText(recordTimeText(entry.create_time, "MM月dd日 HH:mm", "yyyy年MM月dd日 HH:mm"));
    cell.typeLabel()->setText(entry.trade_type.value_or(""));
    // A direction other than "I" counts as money out. An amount of "12.50" shows as "+12.50" or
    // "-12.50", and a missing amount leaves the bare sign.
    const bool moneyIn = entry.inorout == "I";
    cell.moneyLabel()->setText((moneyIn ? "+" : "-") + entry.money.value_or(""));
    cell.moneyLabel()->setTextColor(moneyIn ? themeColor() : ui::Color::blackColor());
}

// ---- The kinds ----

void KVRRecordViewController::rightBarButtonItemClickAction()
{
    // The order of the titles is the kind number: chooseKind takes the first title as 1, so "订单",
    // the fourth, requests kind "4".
    auto sheet = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"),
                                                           {localizedString("All"), "充值", "红包/打赏", "订单", "提现"}, std::nullopt);
    sheet->setSelectedButtonIndex(ui::weakCall(this, &KVRRecordViewController::chooseKind));
    KvrNestUtility::showKvrActionSheet(sheet);
}

void KVRRecordViewController::chooseKind(long buttonIndex)
{
    if (buttonIndex < 1 || buttonIndex > kJournalKindCount)
        return; // cancel
    // The kind changes first, since both the picture and the new first page depend on it.
    type_ = std::to_string(buttonIndex);
    showKindImage();
    restartFromFirstPage();
}

} // namespace kvr
