#pragma once
// The sign-in screen, root of the sign-in navigation. Phone number and password: the number is
// regrouped as it is typed ("138 0013 8000"), sent without blanks with the password's digest, and a
// good answer starts the signed-in session (or, for an account made on the web whose profile is not
// complete, opens the profile step). WeChat and QQ: the outside app authorises the user, the client
// learns the identity and asks the service whether an account belongs to it; one that does signs
// in, one that does not binds a phone number on the phone step. The bottom row shows phone sign-up
// beside the buttons of the apps that are installed; "Forgot password" opens the phone step in its
// reset mode.
#include "services/social/SocialLoginClient.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class NewSplashScreenViewController : public ui::ViewController,
                                      public ui::TextFieldDelegate,
                                      public svc::social::SocialLoginDelegate {
public:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

    // Phone and password.
    void login();
    void confirmButtonAction();
    void textFieldEditing();
    void hidePasswordAction();
    void forgotPasswordAction();
    void registerAction();
    void goBackBarButtonAction();
    bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range, const std::string& replacement) override;
    bool textFieldShouldReturn(ui::TextField& field) override;

    // WeChat and QQ (NewSplashScreenViewControllerSocial.cpp).
    void setupLoginButtonsUIShowQQButton(bool showQQButton, bool showWeChatButton);
    void weixinLoginButtonAction();
    void qqLoginButtonAction();
    /// The WeChat authorisation handler's work: the code for a token, the profile, the check.
    void weChatAuthorized(const std::string& code);
    void didLogin() override;
    void didNotLogin(bool cancelled) override;
    void didNotNetwork() override;
    void didGetUserInfo(const nlohmann::json& userInfo) override;

    // State and views, for tests and the shell.
    bool hidePassword() const { return hidePassword_; }
    const std::string& previousTextFieldContent() const { return previousTextFieldContent_; }
    const std::shared_ptr<svc::social::SocialLoginClient>& tencentOAuth();
    const std::shared_ptr<ui::TextField>& phoneNumberTextField() const { return phoneNumberTextField_; }
    const std::shared_ptr<ui::TextField>& passwordTextField() const { return passwordTextField_; }
    const std::shared_ptr<ui::ImageView>& hidePasswordImageView() const { return hidePasswordImageView_; }
    const std::shared_ptr<ui::Button>& weixinLoginButton() const { return weixinLoginButton_; }
    const std::shared_ptr<ui::Button>& qqLoginButton() const { return qqLoginButton_; }
    const std::shared_ptr<ui::Button>& phoneRegisterButton() const { return phoneRegisterButton_; }

private:
    void buildViews();
    void layoutBottomRow();
    void signInArrived(const std::shared_ptr<net::Request>& request);
    void requestFailed(const std::shared_ptr<net::Request>& request);
    void hideHuds();

    // WeChat and QQ steps.
    void accessTokenArrived(const std::shared_ptr<net::Request>& request);
    void weChatUserArrived(const std::shared_ptr<net::Request>& request);
    /// The account check of a WeChat or QQ identity: a refusal is shown and an existing account
    /// signs in (true); an identity without an account goes on to binding a phone (false).
    bool checkEndedTheSignIn(const net::Request& request, bool qq);
    void weChatCheckArrived(const std::shared_ptr<net::Request>& request);
    void qqCheckArrived(const std::shared_ptr<net::Request>& request);
    void openQQBinding(const ui::ImagePtr& avatar);

    bool hidePassword_ = false;
    std::string previousTextFieldContent_;
    std::shared_ptr<svc::social::SocialLoginClient> tencentOAuth_;
    bool showQQButton_ = false;
    bool showWeChatButton_ = false;

    /// What the WeChat profile gave, held until the check answers.
    struct WeChatProfile {
        std::string nickname;
        std::string sex;
        std::string openId;
        std::string unionId;
        ui::ImagePtr avatar;
    };
    WeChatProfile weChatProfile_;
    nlohmann::json qqUserInfo_;

    std::shared_ptr<ui::Label> phoneNumberStaticLabel_;
    std::shared_ptr<ui::Label> passwordStaticLabel_;
    std::shared_ptr<ui::TextField> phoneNumberTextField_;
    std::shared_ptr<ui::TextField> passwordTextField_;
    std::shared_ptr<ui::Button> confirmButton_;
    std::shared_ptr<ui::Button> weixinLoginButton_;
    std::shared_ptr<ui::Button> qqLoginButton_;
    std::shared_ptr<ui::View> lineView_0_;
    std::shared_ptr<ui::View> lineView_1_;
    std::shared_ptr<ui::Label> forgotPasswordLabel_;
    std::shared_ptr<ui::Button> phoneRegisterButton_;
    std::shared_ptr<ui::ImageView> hidePasswordImageView_;
    std::shared_ptr<ui::View> bottomLineViewOne_;
    std::shared_ptr<ui::View> bottomLineViewTwo_;
};

} // namespace kvr
