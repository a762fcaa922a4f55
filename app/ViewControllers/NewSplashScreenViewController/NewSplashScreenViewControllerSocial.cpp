// The sign-in screen's WeChat and QQ sign-in.
#include "ViewControllers/NewSplashScreenViewController/NewSplashScreenViewController.h"

#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WeChatOpenApiRequests.h"
#include "Models/KvrModelMapper.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/NewSplashScreenViewController/SignedInSession.h"
#include "ViewControllers/PerfectPhoneNumberViewController/PerfectPhoneNumberViewController.h"

#include "foundation/Log.h"
#include "net/ResponseParser.h"
#include "services/analytics/AnalyticsClient.h"
#include "services/social/MessengerAppClient.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

/// A WeChat reply as an object; null when it is no JSON object or reports an error ("errcode").
nlohmann::json weChatReply(const net::Request& request)
{
    // The content type is given as a constant, so the reply is read as JSON whatever type its own
    // header declares.
    auto reply = net::ResponseParser::parse("application/json", request.responseString(), {"application/json"});
    // The mere presence of "errcode" counts as an error, whatever its value: {"errcode":0} is
    // turned into null as well.
    if (!reply.is_object() || reply.contains("errcode"))
        return nullptr;
    return reply;
}

std::string textAt(const nlohmann::json& object, const char* key)
{
    // Also accepts the null that weChatReply returns, so callers can read several keys without
    // checking the reply first. A missing key, a non-object and a value without scalar text all
    // give an empty string, which is the one thing callers test for.
    if (!object.is_object() || !object.contains(key))
        return {};
    return KvrModelMapper::textOfScalar(object[key]).value_or("");
}

/// "isExist" "1" in the check's result: an account belongs to the identity.
bool accountExists(const KvrResult& reply) { return textAt(reply.result, "isExist") == "1"; }

nlohmann::json memberInfo(const KvrResult& reply)
{
    // The object test is needed because json::value throws when called on anything else. Without
    // "member_info" the result is a null JSON value.
    return reply.result.is_object() ? reply.result.value("member_info", nlohmann::json()) : nlohmann::json();
}

SignedInSessionOptions knownIdentityOptions(bool animated)
{
    SignedInSessionOptions options;
    // No phone number was typed on this path, so the one to remember is taken from the session,
    // where the password path passes the field's text.
    options.rememberSessionMobile = true;
    options.resetFirstLoadFlags = true;
    options.animated = animated;
    return options;
}

} // namespace

const std::shared_ptr<svc::social::SocialLoginClient>& NewSplashScreenViewController::tencentOAuth()
{
    // Created on first use and then kept, so the openId read after authorisation comes from the
    // same client that was authorised. It cannot be called from the constructor, where
    // shared_from_this does not work yet.
    if (!tencentOAuth_) {
        auto self = std::dynamic_pointer_cast<NewSplashScreenViewController>(shared_from_this());
        tencentOAuth_ = svc::social::SocialLoginClient::create(KvrSettings::current()->qqAppId,
                                                               std::static_pointer_cast<svc::social::SocialLoginDelegate>(self));
    }
    return tencentOAuth_;
}

void NewSplashScreenViewController::setupLoginButtonsUIShowQQButton(bool showQQButton, bool showWeChatButton)
{
    showQQButton_ = showQQButton;
    showWeChatButton_ = showWeChatButton;
    qqLoginButton_->setHidden(!showQQButton);
    weixinLoginButton_->setHidden(!showWeChatButton);
    // The flags take effect in layoutBottomRow, so a new layout pass is requested; hiding a button
    // alone would leave the others in their old columns.
    view()->setNeedsLayout();
}

// ---- WeChat ----

void NewSplashScreenViewController::weixinLoginButtonAction()
{
    auto& messenger = svc::social::MessengerAppClient::shared();
    // Checked again at the tap, because the button's visibility was decided when the screen was
    // built and the app may have been removed since.
    if (!messenger.isAppInstalled()) {
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("WeChat Not Installed"), 0.5);
        return;
    }
    svc::analytics::AnalyticsClient::shared().event("register_wechat_enter");
    // The answer does not come back here: the handler set in viewDidLoad receives the code and
    // passes it to weChatAuthorized.
    messenger.sendAuth({"snsapi_userinfo,snsapi_base", "kestrova"});
}

void NewSplashScreenViewController::weChatAuthorized(const std::string& code)
{
    // This one HUD covers the whole chain of token, profile, avatar and account check. Every step
    // that stops the chain therefore has to hide it.
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    std::make_shared<WeChatAccessTokenRequest>(code)->start(ui::weakCall(this, &NewSplashScreenViewController::accessTokenArrived),
                                                            ui::weakCall(this, &NewSplashScreenViewController::requestFailed));
}

void NewSplashScreenViewController::accessTokenArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = weChatReply(*request);
    const auto accessToken = textAt(reply, "access_token");
    const auto openId = textAt(reply, "openid");
    if (accessToken.empty() || openId.empty()) {
        KVR_LOGE("WeChat gave no access token for the code; sign-in stopped");
        hideHuds();
        return;
    }
    // The token is registered with the log as a secret before the first request that carries it is
    // created.
    ns::Log::registerSecret(accessToken);
    std::make_shared<WeChatUserInfoRequest>(accessToken, openId)
        ->start(ui::weakCall(this, &NewSplashScreenViewController::weChatUserArrived),
                ui::weakCall(this, &NewSplashScreenViewController::requestFailed));
}

void NewSplashScreenViewController::weChatUserArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = weChatReply(*request);
    // The whole profile is replaced, avatar included, so nothing from an earlier attempt survives.
    // Nickname and sex may stay empty; the two identifiers are required, the unionid for the check
    // and both for binding a phone.
    weChatProfile_ = {textAt(reply, "nickname"), textAt(reply, "sex"), textAt(reply, "openid"), textAt(reply, "unionid"), nullptr};
    if (weChatProfile_.openId.empty() || weChatProfile_.unionId.empty()) {
        KVR_LOGE("WeChat gave no user identity; sign-in stopped");
        hideHuds();
        return;
    }
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    // Runs at once when there is no avatar, or after the image load, which may finish when the
    // screen has gone; hence the weak pointer. Casting an expired pointer simply gives null, so
    // one test covers it.
    const auto check = [weakSelf](ui::ImagePtr avatar, const std::string&) {
        auto self = std::static_pointer_cast<NewSplashScreenViewController>(weakSelf.lock());
        if (!self)
            return;
        self->weChatProfile_.avatar = std::move(avatar);
        std::make_shared<CheckWeChatUserRequest>(self->weChatProfile_.unionId)
            ->start(ui::weakCall(self.get(), &NewSplashScreenViewController::weChatCheckArrived),
                    ui::weakCall(self.get(), &NewSplashScreenViewController::requestFailed));
    };
    const auto avatarUrl = textAt(reply, "headimgurl");
    if (avatarUrl.empty())
        check(nullptr, {});
    else
        ui::WebImage::shared().load(avatarUrl, check);
}

bool NewSplashScreenViewController::checkEndedTheSignIn(const net::Request& request, bool qq)
{
    // Hidden first, so that the message shown for a failed check is not swept away with the
    // progress HUD.
    hideHuds();
    const auto reply = KvrResult::of(request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return true;
    }
    if (accountExists(reply)) {
        // The same flag that names the provider also sets the animation: a QQ sign-in closes
        // animated, a WeChat one does not.
        SignedInSession::start(memberInfo(reply), *this, knownIdentityOptions(qq));
        return true;
    }
    return false;
}

void NewSplashScreenViewController::weChatCheckArrived(const std::shared_ptr<net::Request>& request)
{
    if (checkEndedTheSignIn(*request, false))
        return;
    const auto& profile = weChatProfile_;
    // Reached only when no account belongs to the unionid. The profile held since
    // weChatUserArrived goes along, so the phone step can bind it.
    navigationController()->pushViewController(PerfectPhoneNumberViewController::initWithFromWeChat(
                                                   true, profile.avatar, profile.nickname, profile.sex, profile.openId, profile.unionId),
                                               true);
}

// ---- QQ ----

void NewSplashScreenViewController::qqLoginButtonAction()
{
    svc::analytics::AnalyticsClient::shared().event("register_qq_enter");
    // The outcome arrives through the delegate methods below: didLogin, didNotLogin or
    // didNotNetwork.
    tencentOAuth()->authorize({"get_info", "get_user_info", "get_simple_userinfo"}, false);
}

void NewSplashScreenViewController::didLogin()
{
    // The HUD goes up only if the request for the user's details was started; otherwise no later
    // callback would come to hide it.
    if (tencentOAuth()->getUserInfo())
        KvrNestUtility::showHudWithTextInView(view().get(), true, "");
}

void NewSplashScreenViewController::didNotLogin(bool cancelled)
{
    // The title tells a cancelled login from a failed one. The empty delegate means that closing
    // the alert triggers nothing here.
    std::make_shared<ui::AlertView>(cancelled ? "取消登录" : "登录失败", "", std::weak_ptr<ui::AlertViewDelegate>{}, "确定")->show();
}

void NewSplashScreenViewController::didNotNetwork()
{
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Request Failed"), 1);
}

void NewSplashScreenViewController::didGetUserInfo(const nlohmann::json& userInfo)
{
    // Kept because the account check answers later, and the nickname, gender and avatar address
    // are needed only then. The openId is read from the client, not from this object.
    qqUserInfo_ = userInfo;
    std::make_shared<CheckQQUserRequest>(tencentOAuth()->openId())
        ->start(ui::weakCall(this, &NewSplashScreenViewController::qqCheckArrived),
                ui::weakCall(this, &NewSplashScreenViewController::requestFailed));
}

void NewSplashScreenViewController::qqCheckArrived(const std::shared_ptr<net::Request>& request)
{
    if (checkEndedTheSignIn(*request, true))
        return;
    // Unlike the WeChat path, the avatar is fetched after the check, so signing in to an existing
    // account does not wait for an image.
    const auto avatarUrl = textAt(qqUserInfo_, "figureurl_qq_2");
    if (avatarUrl.empty()) {
        openQQBinding(nullptr);
        return;
    }
    ui::WebImage::shared().load(avatarUrl, [weakSelf = weak_from_this()](ui::ImagePtr avatar, const std::string&) {
        if (auto self = weakSelf.lock())
            static_cast<NewSplashScreenViewController&>(*self).openQQBinding(avatar);
    });
}

void NewSplashScreenViewController::openQQBinding(const ui::ImagePtr& avatar)
{
    // Maps the gender text to the code the phone step is given: "男" (male) becomes "1", and any
    // other text or a missing gender becomes "0".
    const auto gender = textAt(qqUserInfo_, "gender") == "男" ? "1" : "0";
    navigationController()->pushViewController(
        PerfectPhoneNumberViewController::initWithFromQQ(true, avatar, textAt(qqUserInfo_, "nickname"), gender, tencentOAuth()->openId()),
        true);
}

} // namespace kvr
