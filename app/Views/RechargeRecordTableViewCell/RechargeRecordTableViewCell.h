#pragma once
// The row of the app account's journal and of the member account's payment records: the kind at
// the top left, the time under it in small grey, the amount at the right, centred on the row. The
// screens call config on every row before they fill the three labels.
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class RechargeRecordTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "cell";

    RechargeRecordTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// Each made on first use.
    const std::shared_ptr<ui::Label>& typeLabel();
    const std::shared_ptr<ui::Label>& timeLabel();
    const std::shared_ptr<ui::Label>& moneyLabel();

    /// Sets the labels' look and places them.
    void config();
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> makeLabel();

    std::shared_ptr<ui::Label> typeLabel_;
    std::shared_ptr<ui::Label> timeLabel_;
    std::shared_ptr<ui::Label> moneyLabel_;
};

/// The time line of an entry sent as "yyyy-MM-dd HH:mm:ss", by its calendar day in the device's zone:
/// "今天 HH:mm", "昨天 HH:mm", else `thisYearPattern` within the current year and `earlierPattern`
/// before it; empty when the time does not read.
std::string recordTimeText(const std::optional<std::string>& serverTime, const char* thisYearPattern, const char* earlierPattern);

} // namespace kvr
