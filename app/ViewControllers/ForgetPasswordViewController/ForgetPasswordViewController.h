#pragma once
// The forgotten password of a signed-in user, step 1: the service texts a code to the number typed
// ("SendVericode", purpose "2"); the code typed goes on, with the number as it stands then, to step
// 2, which sends it with the reset. The code is not judged here. After a code was sent the button
// counts down from 49 one second at a time and then offers "获取验证" again; a new code restarts
// the count. The count stops when the screen goes.
#include "dispatch/Timer.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <memory>

namespace net {
class Request;
}

namespace kvr {

class ForgetPasswordViewController : public ui::ViewController {
public:
    explicit ForgetPasswordViewController(bool isFromLogin) : isFromLogin_(isFromLogin) {}
    ~ForgetPasswordViewController() override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void clickVerifyButton();
    void nextStepButtonAction();
    /// One second of the resend countdown.
    void timePass();

    bool isFromLogin() const { return isFromLogin_; }
    bool codeSent() const { return codeSent_; }
    int enableTime() const { return enableTime_; }
    const std::shared_ptr<ui::TextField>& phoneNumTF() const { return phoneNumTF_; }
    const std::shared_ptr<ui::TextField>& verifyTF() const { return verifyTF_; }
    const std::shared_ptr<ui::Button>& verifyButton() const { return verifyButton_; }

private:
    void codeAnswered(const std::shared_ptr<net::Request>& request);
    void codeFailed(const std::shared_ptr<net::Request>& request);
    void stopTimer();

    bool isFromLogin_;
    bool codeSent_ = false;
    int enableTime_ = 0;
    std::shared_ptr<gcd::Timer> timer_;
    std::shared_ptr<ui::View> panel_;
    std::shared_ptr<ui::View> line_;
    std::shared_ptr<ui::TextField> phoneNumTF_;
    std::shared_ptr<ui::TextField> verifyTF_;
    std::shared_ptr<ui::Button> verifyButton_;
};

} // namespace kvr
