#pragma once
// "List of accounts": the journal of the app account ("GetKvrLocalAccountJournal"), every movement
// of the balance as the server reports it, filtered by kind through the bar button's sheet: "1" all,
// "2" recharges, "3" red envelopes and rewards, "4" orders, "5" withdrawals. A kind other than all
// shows the filled filter picture. A row: the kind as sent, the time by its day ("今天 09:05",
// "05月20日 09:05", "2023年05月20日 09:05"), and the amount with "+" in the theme colour for money in
// ("inorout" "I"), else with "-" in black.
#include "Models/KvrAccountList.h"
#include "ViewControllers/RecordViewController/RecordPagesViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class KVRRecordViewController : public RecordPagesViewController {
public:
    static constexpr char kAllKindsImage[] = "explor_noshaixuan";
    static constexpr char kOneKindImage[] = "explor_shaixuan";

    void viewDidLoad() override;

    /// Loads the first page (true) or the next one (false) of `type`.
    void getKVRRechargeLogList(bool refresh, const std::string& type);
    /// Opens the sheet of kinds.
    void rightBarButtonItemClickAction();

    const std::string& type() const { return type_; }
    const std::vector<std::shared_ptr<KvrAccountList>>& dataSource() const { return dataSource_; }

protected:
    std::shared_ptr<net::Request> pageRequest(const std::string& pageNo) override;
    void takeRows(const nlohmann::json& rows, bool replace) override;
    size_t rowCount() const override { return dataSource_.size(); }
    void fillCell(RechargeRecordTableViewCell& cell, size_t row) override;

private:
    void chooseKind(long buttonIndex);
    void showKindImage();

    std::string type_ = "1";
    std::vector<std::shared_ptr<KvrAccountList>> dataSource_;
};

} // namespace kvr
