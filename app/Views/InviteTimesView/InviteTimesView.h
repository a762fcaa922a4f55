#pragma once
// The count field of the event order form's count bar: the field (placeholder "1", a blank left
// margin, no system keyboard until the owner installs its keypad as the input view) and the unit
// "times" right of it in the theme colour.
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/View.h"

namespace kvr {

class InviteTimesView : public ui::View {
public:
    static constexpr double kFieldInset = 5;

    explicit InviteTimesView(ui::Rect frame);

    const ui::TextFieldPtr& textField() const { return textField_; }
    const ui::LabelPtr& timesLabel() const { return timesLabel_; }

    void layoutSubviews() override;

private:
    ui::TextFieldPtr textField_;
    ui::LabelPtr timesLabel_;
};

} // namespace kvr
