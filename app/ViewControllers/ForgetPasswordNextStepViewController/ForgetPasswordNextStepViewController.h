#pragma once
// The forgotten password, step 2: the new password twice, each of 6 to 20 letters and digits (the two
// are not compared here), sent as two digests with the number and the code of step 1
// ("ResetPassword"). After "修改成功" both steps close and the screen that opened step 1 shows.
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

class ForgetPasswordNextStepViewController : public ui::ViewController {
public:
    ForgetPasswordNextStepViewController(std::string mobile, bool isFromLogin, std::string vericode)
        : mobile_(std::move(mobile)), isFromLogin_(isFromLogin), vericode_(std::move(vericode))
    {
    }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void finishButtonClick();

    const std::string& mobile() const { return mobile_; }
    bool isFromLogin() const { return isFromLogin_; }
    const std::shared_ptr<ui::TextField>& passwordTextField() const { return passwordTF_; }
    const std::shared_ptr<ui::TextField>& againTextField() const { return againTF_; }
    const std::shared_ptr<ui::Button>& finishButton() const { return finishButton_; }

private:
    std::optional<std::string> entryProblem() const;
    void resetAnswered(const std::shared_ptr<net::Request>& request);
    void goBackToOpener();

    std::string mobile_;
    bool isFromLogin_;
    std::string vericode_;
    std::shared_ptr<ui::View> panel_;
    std::shared_ptr<ui::View> line_;
    std::shared_ptr<ui::TextField> passwordTF_;
    std::shared_ptr<ui::TextField> againTF_;
    std::shared_ptr<ui::Label> hintLabel_;
    std::shared_ptr<ui::Button> finishButton_;
};

} // namespace kvr
