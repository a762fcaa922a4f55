#pragma once
// The remark row of the order form: "备注" and a field for the remark.
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"

namespace kvr {

class RemarkTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "RemarkCellId";

    RemarkTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const ui::LabelPtr& remarkLabel() const { return remarkLabel_; }
    const ui::TextFieldPtr& remarkTextField() const { return remarkTextField_; }

    void layoutSubviews() override;

private:
    ui::LabelPtr remarkLabel_;
    ui::TextFieldPtr remarkTextField_;
};

} // namespace kvr
