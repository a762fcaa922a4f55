/*
 * Supplies the recharge rows for the paged table of the base class. pageRequest builds the request
 * for a page, takeRows turns the JSON list into RechargeRecord models, and fillCell writes one
 * model into a cell. Amounts stay text in the model and become Money only while a cell is filled.
 */
#include "ViewControllers/RecordViewController/RecordViewController.h"

#include "Models/HttpRequest/WalletRequests.h"
#include "Models/KvrModelMapper.h"
#include "Money.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Views/RechargeRecordTableViewCell/RechargeRecordTableViewCell.h"

namespace kvr {
namespace {

constexpr char kRecordNoBonus[] = "0.00";
constexpr char kRecordDayPattern[] = "yyyy-MM-dd HH:mm";

} // namespace

RecordViewController::RecordViewController(std::string accountType)
    : accountType_(accountType.empty() ? kMemberAccountType : std::move(accountType))
{
}

void RecordViewController::viewDidLoad()
{
    // The base class builds the table and its refresh header, which the last line here uses
    // without a check, so this call has to come first.
    RecordPagesViewController::viewDidLoad();
    setTitle(localizedString("Payment records"));
    tableView()->refreshHeader()->beginRefreshing();
}

std::shared_ptr<net::Request> RecordViewController::pageRequest(const std::string& pageNo)
{
    return std::make_shared<GetRechargeListRequest>(MySelfSingleton::sharedInstance().token(), pageNo, kPageSize, kMemberAccountType);
}

void RecordViewController::takeRows(const nlohmann::json& rows, bool replace)
{
    if (replace)
        dataSource_.clear();
    const auto records = KvrModelMapper::modelsFromJson<RechargeRecord>(rows);
    dataSource_.insert(dataSource_.end(), records.begin(), records.end());
}

void RecordViewController::fillCell(RechargeRecordTableViewCell& cell, size_t row)
{
    const auto& record = *dataSource_.at(row);
    cell.timeLabel()->setText(recordTimeText(record.createtime, kRecordDayPattern, kRecordDayPattern));
    const auto paid = Money::fromText(record.money);
    const auto bonus = Money::fromText(record.give_money);
    // The bonus is compared as text, not as an amount. With money "100.00" and give_money "20.00"
    // the label reads "充100.0送20.0" and the amount below "+120.00"; with give_money "0.00" they
    // read "充值" and "+100.00".
    cell.typeLabel()->setText(record.give_money == kRecordNoBonus ? "充值" : "充" + paid.fixedText(1) + "送" + bonus.fixedText(1));
    cell.moneyLabel()->setText("+" + (paid + bonus).fixedText(2));
}

} // namespace kvr
