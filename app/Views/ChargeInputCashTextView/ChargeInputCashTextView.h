#pragma once
// The rounded field in which the user types a free recharge amount, with "元" after it. Two looks:
// grey while idle (the initial look) and white while the recharge screen edits a typed amount.
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/View.h"

namespace kvr {

class ChargeInputCashTextView : public ui::View {
public:
    explicit ChargeInputCashTextView(ui::Rect frame = {});

    void changeToGreyColor();
    void changeToWhiteColor();

    const std::shared_ptr<ui::TextField> textfield;
    const ui::LabelPtr unitStaticLabel;
};

} // namespace kvr
