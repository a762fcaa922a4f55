#pragma once
// A remark row meant for the more sheet: an empty centred 14-pt label filling the row. No sheet
// shows it yet; configuring it with the sheet's view model changes nothing.
#include "ViewControllers/KvrMoreViewController/KvrMoreViewModel.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class KvrMoreRemarkCell : public ui::TableViewCell {
public:
    KvrMoreRemarkCell();
    const ui::LabelPtr& remarkLabel() const { return remarkLabel_; }
    void configWithKvrMoreViewModel(const KvrMoreViewModel&) {}

private:
    ui::LabelPtr remarkLabel_;
};

} // namespace kvr
