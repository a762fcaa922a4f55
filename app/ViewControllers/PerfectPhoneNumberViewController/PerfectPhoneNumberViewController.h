#pragma once
// Sign-up step 1 ("(1/3)"), also the phone step of the forgotten password and the phone binding of a
// WeChat or QQ identity without an account. The user types a number (grouped 3-4-4 as it is typed),
// has the service text a code to it (a 60-s countdown on the button), types the code and, except in
// the reset mode, an optional invite code. The code is judged by the service: sign-up and reset ask
// it ("CheckVericode") before they go on to the password step, and a wrong code stays here ("验证码
// 错误"); the code still travels as "vericode" with the request that completes the flow. A binding
// sends the identity's sign-up request with the code and either signs in (the number has an
// account) or opens the profile step.
#include "dispatch/Timer.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class PerfectPhoneNumberViewController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    enum class Mode { SignUp, ForgetPassword, WeChatBinding, QQBinding };

    /// Phone sign-up.
    PerfectPhoneNumberViewController() = default;
    ~PerfectPhoneNumberViewController() override;
    static std::shared_ptr<PerfectPhoneNumberViewController> initWithIsForgetPassword(bool isForgetPassword);
    static std::shared_ptr<PerfectPhoneNumberViewController> initWithFromWeChat(bool isFromWeChat, ui::ImagePtr weChatAvatarImage,
                                                                                std::string nickname, std::string gender,
                                                                                std::string weChatOpenId, std::string wechatUnionid);
    static std::shared_ptr<PerfectPhoneNumberViewController> initWithFromQQ(bool isFromQQ, ui::ImagePtr qqAvatarImage,
                                                                            std::string nickname, std::string gender,
                                                                            std::string qqOpenId);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void verifyButtonAction();
    void nextButtonAction();
    void kvrAgreementAction();
    /// One second of the resend countdown.
    void timePass();
    bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range, const std::string& replacement) override;
    void textFieldDidEndEditing(ui::TextField& field) override;

    // State and views, for tests and the shell.
    Mode mode() const { return mode_; }
    /// The gender handed over by a WeChat or QQ sign-in.
    const std::string& gender() const { return gender_; }
    int enableTime() const { return enableTime_; }
    const std::shared_ptr<gcd::Timer>& timer() const { return timer_; }
    const std::shared_ptr<ui::TextField>& phoneNumberTextField() const { return phoneTextField_; }
    const std::shared_ptr<ui::TextField>& verifyCodeTextField() const { return codeTextField_; }
    const std::shared_ptr<ui::TextField>& inviteCodeTextField() const { return inviteTextField_; }
    const std::shared_ptr<ui::Button>& verifyButton() const { return verifyButton_; }
    const std::shared_ptr<ui::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<ui::Label>& agreementLabel() const { return agreementLabel_; }

private:
    /// The "typeid" of the code request for the mode.
    std::string typeId() const;
    std::string phoneNumber() const;
    void buildViews();
    void codeSent(const std::shared_ptr<net::Request>& request);
    void bindingArrived(const std::shared_ptr<net::Request>& request);
    void requestFailed(const std::shared_ptr<net::Request>& request);
    void sendBinding();
    /// Asks the service whether the typed code holds; goes on to the password step when it does.
    void checkCode();
    void codeChecked(const std::shared_ptr<net::Request>& request);
    void stopTimer();

    Mode mode_ = Mode::SignUp;
    std::string nickName_;
    std::string gender_;
    ui::ImagePtr avatarImage_;
    std::string openid_;       // WeChat
    std::string wechatUnionid_; // WeChat
    std::string qqOpenid_;
    bool appeared_ = false;
    int enableTime_ = 0;
    std::shared_ptr<gcd::Timer> timer_;

    struct Row {
        std::shared_ptr<ui::Label> caption;
        std::shared_ptr<ui::TextField> field;
        std::shared_ptr<ui::View> line;
    };
    Row phoneRow_;
    Row codeRow_;
    Row inviteRow_;
    std::shared_ptr<ui::TextField> phoneTextField_;
    std::shared_ptr<ui::TextField> codeTextField_;
    std::shared_ptr<ui::TextField> inviteTextField_;
    std::shared_ptr<ui::Button> verifyButton_;
    std::shared_ptr<ui::Button> nextButton_;
    std::shared_ptr<ui::ImageView> agreeImageView_;
    std::shared_ptr<ui::Label> agreementLabel_;
};

} // namespace kvr
