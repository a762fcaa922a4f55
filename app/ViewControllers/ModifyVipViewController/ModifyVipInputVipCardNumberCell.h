#pragma once
// The card-number row of the member-card form: a grey title as wide as it needs, a right-aligned
// entry, and "Same as Id Card" at the right, which runs sameAsIdCardButtonActionBlock.
#include "ui/Button.h"
#include "ui/IndexPath.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"

#include <functional>
#include <memory>

namespace kvr {

class ModifyVipViewModel;

class ModifyVipInputVipCardNumberCell : public ui::TableViewCell {
public:
    ModifyVipInputVipCardNumberCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// Each made on first use.
    const std::shared_ptr<ui::Label>& staticLabel();
    const std::shared_ptr<ui::TextField>& textField();
    const std::shared_ptr<ui::Button>& sameAsIdCardButton();

    /// The title by the model's mode ("New Vip number" for a re-binding, "Customer CardNo" for a
    /// first binding) and the layout.
    void configWithModifyVipViewModel(const ModifyVipViewModel& model, ui::IndexPath indexPath);
    void layoutSubviews() override;

    std::function<void()> sameAsIdCardButtonActionBlock;
    void sameAsIdCardButtonAction();

private:
    std::shared_ptr<ui::Label> staticLabel_;
    std::shared_ptr<ui::TextField> textField_;
    std::shared_ptr<ui::Button> sameAsIdCardButton_;
};

} // namespace kvr
