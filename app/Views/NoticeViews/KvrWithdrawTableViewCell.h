#pragma once
// The withdrawal notice row: the notice time above a white card with the title, a rule, the notice
// text and four name-and-value rows (amount, request time, bank, arrival time). The names keep
// their text width; the values wrap in the rest of the card. The list gives the row the model's
// `cellHeight`; the row has no actions.
#include "Views/NoticeViews/WithdrawViewModel.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <array>
#include <memory>
#include <string>

namespace kvr {

class KvrWithdrawTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "withdrawCellId";

    explicit KvrWithdrawTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                      std::string reuseIdentifier = kReuseIdentifier);

    /// Sets every text and lays the row out anew; no model leaves the row as it was.
    void configWithWithdrawViewModel(const std::shared_ptr<WithdrawViewModel>& model);

    const ui::LabelPtr timeLabel;
    const std::shared_ptr<ui::View> containerView;
    const ui::LabelPtr titleLabel;
    const std::shared_ptr<ui::View> separatorView;
    const ui::LabelPtr contentLabel;
    const ui::LabelPtr withdrawMoneyStaticLabel;
    const ui::LabelPtr withdrawMoneyLabel;
    const ui::LabelPtr withdrawTimeStaticLabel;
    const ui::LabelPtr withdrawTimeLabel;
    const ui::LabelPtr withdrawBankStaticLabel;
    const ui::LabelPtr withdrawBankLabel;
    const ui::LabelPtr withdrawExpectedTimeStaticLabel;
    const ui::LabelPtr withdrawExpectedTimeLabel;
};

} // namespace kvr
