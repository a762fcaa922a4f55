#pragma once
// The nickname editor: one text field on a white band, always with its clear button, and the hint
// "Lose a resounding nickname" under it. Typing is not limited; saving refuses an empty name
// ("请输入昵称") and one whose count for names (ASCII 1, anything else 2 per UTF-16 unit) exceeds
// 20 ("名字太长 请更改为10个汉字或20个字符"). Blanks alone pass and are sent as they are.
#include "ViewControllers/ProfileFieldEditor/ProfileFieldEditor.h"

#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"

#include <memory>

namespace kvr {

class NameEditViewController : public ProfileFieldEditor {
public:
    static constexpr std::size_t kNicknameLimit = 20;

    NameEditViewController();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    /// The Save button.
    void saveButtonAction() { saveLoad(); }

    const std::shared_ptr<ui::TextField>& nameTextField() const { return nameTextField_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }

protected:
    std::optional<std::string> valueToSend() const override { return nameTextField_->text(); }
    bool hasUnsavedChange() const override;
    bool passesCheck() override;

private:
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::View> topView_;
    std::shared_ptr<ui::TextField> nameTextField_;
    std::shared_ptr<ui::Label> nameLabel_;
};

} // namespace kvr
