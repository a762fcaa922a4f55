#pragma once
// "Payment records": the recharges of the member account ("GetRechargeList", always account type
// "1"). A row: "充值" when no bonus came with the recharge ("give_money" exactly "0.00"), else
// "充<paid>送<bonus>" with one decimal; the time by its day ("今天 09:05", else
// "yyyy-MM-dd HH:mm"); and "+" with what was credited, paid plus bonus, with two decimals.
#include "Models/RechargeRecord.h"
#include "ViewControllers/RecordViewController/RecordPagesViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class RecordViewController : public RecordPagesViewController {
public:
    static constexpr char kMemberAccountType[] = "1";

    /// `initWithAccountType:`: the type is kept ("1" when none is given); the request sends "1".
    explicit RecordViewController(std::string accountType = kMemberAccountType);

    void viewDidLoad() override;

    /// Loads the first page (true) or the next one (false).
    void getVURNRechargeLogList(bool refresh) { loadPage(refresh); }

    const std::string& accountType() const { return accountType_; }
    const std::vector<std::shared_ptr<RechargeRecord>>& dataSource() const { return dataSource_; }

protected:
    std::shared_ptr<net::Request> pageRequest(const std::string& pageNo) override;
    void takeRows(const nlohmann::json& rows, bool replace) override;
    size_t rowCount() const override { return dataSource_.size(); }
    void fillCell(RechargeRecordTableViewCell& cell, size_t row) override;

private:
    std::string accountType_;
    std::vector<std::shared_ptr<RechargeRecord>> dataSource_;
};

} // namespace kvr
