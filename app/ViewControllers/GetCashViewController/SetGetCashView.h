#pragma once
// A white amount panel titled "Pay" with an amount box, the tip "默认全部提现，可输入金额" and the
// buttons "Cancel" and "Confirm", which do nothing. No screen shows it.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/View.h"

#include <memory>

namespace kvr {

class SetGetCashView : public ui::View {
public:
    explicit SetGetCashView(ui::Rect frame = {});

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::TextField>& amountField() const { return amountField_; }
    const std::shared_ptr<ui::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<ui::Button>& confirmButton() const { return confirmButton_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::TextField> amountField_;
    std::shared_ptr<ui::Label> tipLabel_;
    std::shared_ptr<ui::Button> cancelButton_;
    std::shared_ptr<ui::Button> confirmButton_;
};

} // namespace kvr
