#pragma once
// Changing the password: the old one and the new one twice, checked in order (old given, new given,
// new of 6 to 20 letters and digits, repeat equal), then "EditPassword" with the digests of the old
// entry and of the repeat. After "修改成功" the screen goes back two screens (the settings with it).
// No spinner covers the screen while the request runs. A link opens the forgotten password.
#include "ui/Button.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <memory>

namespace net {
class Request;
}

namespace kvr {

class ChangePasswordSettingViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void confirmButtonClicked();
    void forgetPasswordClick();

    const std::shared_ptr<ui::TextField>& agoPassword() const { return agoPassword_; }
    const std::shared_ptr<ui::TextField>& password() const { return password_; }
    const std::shared_ptr<ui::TextField>& againSend() const { return againSend_; }
    const std::shared_ptr<ui::Button>& forgetPassword() const { return forgetPassword_; }
    const std::shared_ptr<ui::Button>& confirmButton() const { return confirmButton_; }

private:
    /// The message of the first entry check that fails, else nothing.
    std::optional<std::string> entryProblem() const;
    void changeAnswered(const std::shared_ptr<net::Request>& request);
    void changeFailed(const std::shared_ptr<net::Request>& request);
    void goBackToOpener();

    std::shared_ptr<ui::View> panel_;
    std::shared_ptr<ui::View> firstLine_;
    std::shared_ptr<ui::View> secondLine_;
    std::shared_ptr<ui::TextField> agoPassword_;
    std::shared_ptr<ui::TextField> password_;
    std::shared_ptr<ui::TextField> againSend_;
    std::shared_ptr<ui::Button> forgetPassword_;
    std::shared_ptr<ui::Button> confirmButton_;
};

} // namespace kvr
