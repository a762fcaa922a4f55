#pragma once
// One row of a list of pay methods: icon, name, an optional wrapping detail line between the name and
// the tick, and the tick at the right edge. The host fills the row and puts it into exactly one of
// three states (`setPlainState`, `setBalanceState`), each setting the detail, the tick, the name's
// colour and the selection style whole, so a reused row carries nothing over.
#include "Views/PayModeTableViewCell/PayTypeViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class PayModeTableViewCell : public ui::TableViewCell {
public:
    PayModeTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// The layout with the 22-pt icon; sets no content (the recharge screen).
    void config();
    /// Icon and name from the model, then the layout with the 20-pt icon (the confirm-and-pay sheet).
    void configWithPayTypeViewModel(const PayTypeViewModel& model);

    /// A method without a detail: detail hidden, tick shown, default name colour and selection.
    void setPlainState(bool ticked);
    /// The balance row: the detail shown; usable keeps the tick and default selection, not usable
    /// hides the tick, greys the name and shows no selection.
    void setBalanceState(const std::string& detail, bool usable, bool ticked);

    static constexpr char kTickImage[] = "iconfontgou";
    static constexpr char kEmptyTickImage[] = "iconfontgouEmpty";
    /// The icon of the app balance as a pay method.
    static constexpr char kBalanceIcon[] = "balance_icon";

    const ui::ImageViewPtr payImg;
    const ui::LabelPtr payName;
    const ui::ImageViewPtr indicatorImg;
    const ui::LabelPtr balanceDetailLabel;
    const std::shared_ptr<ui::View> seperatorView;

private:
    void layOut(double iconSide);
    void setTicked(bool ticked);

    ui::Color defaultNameColour_;
};

} // namespace kvr
