#pragma once
// Sign-up step 2 ("(2/3)"): a password of 6 to 20 letters and digits, handed on as typed (in memory
// only) to the profile step with the number, invite code and SMS code of step 1. In the reset mode,
// the last step of the forgotten password: the digest of the new password goes to the service with
// the number and the code, and the flow returns to the screen it started from.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class PerfectPasswordViewController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    /// Sign-up mode.
    PerfectPasswordViewController(std::string phoneNumber, std::string inviteCode, std::string vericode);
    /// Reset mode when `isForgetPassword`.
    static std::shared_ptr<PerfectPasswordViewController> initWithPhoneNumber(std::string phoneNumber, bool isForgetPassword,
                                                                              std::string vericode);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

    void nextButtonAction();
    void hidePasswordButtonAction();
    bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range, const std::string& replacement) override;

    bool isForgetPassword() const { return isForgetPassword_; }
    const std::shared_ptr<ui::TextField>& passwordTextField() const { return passwordTextField_; }
    const std::shared_ptr<ui::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<ui::Button>& hidePasswordButton() const { return hidePasswordButton_; }

private:
    void resetArrived(const std::shared_ptr<net::Request>& request);
    void popToStartOfFlow();

    std::string phoneNumber_;
    std::string inviteCode_;
    std::string vericode_;
    bool isForgetPassword_ = false;
    bool hidePassword_ = false;
    bool appeared_ = false;

    std::shared_ptr<ui::Label> passwordStaticLabel_;
    std::shared_ptr<ui::TextField> passwordTextField_;
    std::shared_ptr<ui::Button> hidePasswordButton_;
    std::shared_ptr<ui::View> lineView_;
    std::shared_ptr<ui::Label> hintLabel_;
    std::shared_ptr<ui::Button> nextButton_;
};

} // namespace kvr
