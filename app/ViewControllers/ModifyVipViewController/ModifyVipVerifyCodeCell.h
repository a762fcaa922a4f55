#pragma once
// The code row of the member-card form: a right-aligned entry and "Get verify code" at the right,
// which hands itself to getVerifyCodeButtonActionBlock (the countdown runs on it).
#include "ui/Button.h"
#include "ui/IndexPath.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"

#include <functional>
#include <memory>

namespace kvr {

class ModifyVipViewModel;

class ModifyVipVerifyCodeCell : public ui::TableViewCell {
public:
    ModifyVipVerifyCodeCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// Each made on first use.
    const std::shared_ptr<ui::TextField>& textField();
    const std::shared_ptr<ui::Button>& getVerifyCodeButton();

    /// Lays out the entry and the button; it reads neither the model nor the row.
    void configWithModifyVipViewModel(const ModifyVipViewModel& model, ui::IndexPath indexPath);
    void layoutSubviews() override;

    std::function<void(ui::Button&)> getVerifyCodeButtonActionBlock;
    void getVerifyCodeButtonAction(ui::Button& sender);

private:
    std::shared_ptr<ui::TextField> textField_;
    std::shared_ptr<ui::Button> getVerifyCodeButton_;
};

} // namespace kvr
