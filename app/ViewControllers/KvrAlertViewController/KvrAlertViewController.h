#pragma once
// A small confirmation card: title, message, "取消" and "确定". Its view lays itself out against
// the view it is placed in: 54 pt from both sides, 100 pt high, its top at a fifth of the screen
// height + 64 (+ 44 on the 3.5- and 4-inch screens). The buttons only run their blocks; the card
// does not remove itself.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class KvrAlertViewController : public ui::ViewController {
public:
    KvrAlertViewController(std::string titleString, std::string messageString);

    const std::string& titleString() const { return titleString_; }
    const std::string& messageString() const { return messageString_; }
    const std::shared_ptr<ui::Label>& titleLabel();
    const std::shared_ptr<ui::Label>& messageLabel();
    const std::shared_ptr<ui::View>& line();
    const std::shared_ptr<ui::View>& line2();
    const std::shared_ptr<ui::Button>& confirmButton();
    const std::shared_ptr<ui::Button>& cancelButton();

    std::function<void()> confirmButtonActionBlock;
    void setConfirmButtonActionBlock(std::function<void()> block) { confirmButtonActionBlock = std::move(block); }
    std::function<void()> cancelButtonActionBlock;
    void setCancelButtonActionBlock(std::function<void()> block) { cancelButtonActionBlock = std::move(block); }

    void confirmButtonAction(ui::Button& button);
    void cancelButtonAction(ui::Button& button);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    std::shared_ptr<ui::Button> makeButton(const char* title);

    std::string titleString_;
    std::string messageString_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> messageLabel_;
    std::shared_ptr<ui::View> line_;
    std::shared_ptr<ui::View> line2_;
    std::shared_ptr<ui::Button> confirmButton_;
    std::shared_ptr<ui::Button> cancelButton_;
    ui::View* placedIn_ = nullptr;
};

} // namespace kvr
