#pragma once
// A category row of the order-taking preferences with one on/off switch: in the accepting section
// the accept switch ("接单" / "停接", name inset 22) and, for an offline category while the session
// is not verified, the tag "order_jiedan_verify.png"; in the grabbing section the grab switch
// ("抢单" / "停抢", name inset 32). The row clips to its bounds, so a folded row shows nothing.
//
// Every change of the switch's state, by a touch or from code, hands the switch (already in its
// new state) to `switchBlock`. Configuring sets the state too, so the screen makes a new row for
// each display and sets the block only after configuring: configuring never reaches a callback.
#include "Views/KvrSwitch/KvrSwitch.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class OrderReceivingGodCategoryViewModel;

class MyselfGodCategoryIsWorkingCell : public ui::TableViewCell {
public:
    using SwitchBlock = std::function<void(KvrSwitch&)>;

    explicit MyselfGodCategoryIsWorkingCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                            std::string reuseIdentifier = "");

    /// The theme-coloured 60 × 24 switch of the preferences screen, with its two texts.
    static std::shared_ptr<KvrSwitch> preferenceSwitch(const std::string& onText, const std::string& offText);

    void configWithOrderReceivingGodCategoryViewModel(const OrderReceivingGodCategoryViewModel& viewModel, bool forQiangDan);

    const SwitchBlock& switchBlock() const { return switchBlock_; }
    void setSwitchBlock(SwitchBlock block) { switchBlock_ = std::move(block); }
    void isWorkingSwitchAction();

    const ui::LabelPtr& categoryNameLabel() const { return categoryNameLabel_; }
    const ui::ImageViewPtr& flagImageView() const { return flagImageView_; }
    const std::shared_ptr<KvrSwitch>& isWorkingSwitch() const { return isWorkingSwitch_; }

private:
    ui::LabelPtr categoryNameLabel_;
    ui::ImageViewPtr flagImageView_;
    std::shared_ptr<KvrSwitch> isWorkingSwitch_;
    SwitchBlock switchBlock_;
};

} // namespace kvr
