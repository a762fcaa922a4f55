#pragma once
// The input row of the member-card forms and of the phone change: a grey title on the left and a
// right-aligned entry half the screen wide on the right. The cell clips its content, so a row of no
// height shows nothing.
#include "ui/IndexPath.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"

#include <memory>

namespace kvr {

class ModifyVipViewModel;

class ModifyVipTableViewCell : public ui::TableViewCell {
public:
    ModifyVipTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// The title, made on first use.
    const std::shared_ptr<ui::Label>& staticLabel();
    /// The entry, made on first use.
    const std::shared_ptr<ui::TextField>& textField();
    /// Lays the title and the entry out; it reads neither the model nor the row.
    void configWithModifyVipViewModel(const ModifyVipViewModel& model, ui::IndexPath indexPath);

    void layoutSubviews() override;

    /// The grey title and the right-aligned entry of the member-card form's rows, in the body font.
    static std::shared_ptr<ui::Label> makeStaticLabel();
    static std::shared_ptr<ui::TextField> makeTextField();

private:
    std::shared_ptr<ui::Label> staticLabel_;
    std::shared_ptr<ui::TextField> textField_;
};

} // namespace kvr
