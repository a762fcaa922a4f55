/*
 * Turns the server's user dictionary into the running session and then leaves the sign-in screens.
 * storeUser does the work that needs the record, and closeFlow needs just the finishing screen and
 * the IM account, which is why a caller can put a step between them. Storing comes first, so the
 * session is filled before a screen goes away.
 */
#include "ViewControllers/NewSplashScreenViewController/SignedInSession.h"

#include "AppDelegate.h"
#include "FeedInfinityLoves.h"
#include "KvrNestUtility.h"
#include "KvrPushService.h"
#include "Models/AccountModels.h"
#include "Models/KvrModelMapper.h"
#include "Models/Settings/ViewControllerFirstLoadSettings.h"
#include "MySelfSingleton.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"

#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "services/analytics/AnalyticsClient.h"
#include "ui/ViewController.h"

namespace kvr {

std::shared_ptr<Myself> SignedInSession::storeUser(const nlohmann::json& user, const SignedInSessionOptions& options)
{
    auto myself = KvrModelMapper::modelFromJson<Myself>(user);
    // Checked ahead of the first side effect, so a bad record leaves the session and the defaults
    // as they were.
    if (!myself || !myself->token || myself->token->empty()) {
        KVR_LOGE("the sign-in reply carries no user with a token; nothing stored");
        return nullptr;
    }
    if (options.successEvent)
        svc::analytics::AnalyticsClient::shared().event(*options.successEvent);
    auto& session = MySelfSingleton::sharedInstance();
    // Must precede the steps below: archive() writes this session, and session.mobile() is read
    // from it.
    session.updateWithMyself(*myself);
    session.archive();
    feedloves::resumeHeldLoves(*myself->token);
    KvrPushService::shared().setTagsAndAlias();
    AppDelegate::shared().userUploadPositionRequest();
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    // The session's number wins when both options are set; with neither, the number stored earlier
    // stays.
    if (options.rememberSessionMobile)
        defaults.setString(session.mobile(), kUserIphoneNumKey);
    else if (options.rememberedPhone)
        defaults.setString(*options.rememberedPhone, kUserIphoneNumKey);
    if (options.resetFirstLoadFlags)
        ViewControllerFirstLoadSettings::raiseAllArchived();
    return myself;
}

void SignedInSession::closeFlow(ui::ViewController& finishingScreen, const std::string& imAccount, const SignedInSessionOptions& options)
{
    // A notice delays the dismissal, and the screen may be gone by then; in that case the IM login
    // is skipped too.
    std::weak_ptr<ui::ViewController> weakScreen = finishingScreen.weak_from_this();
    const bool animated = options.animated;
    auto dismiss = [weakScreen, imAccount, animated] {
        auto screen = weakScreen.lock();
        if (!screen)
            return;
        screen->dismissViewController(animated, [imAccount] { KvrZazService::sharedInstance().loginWithUsername(imAccount, false); });
    };
    if (options.notice) {
        KvrNestUtility::showTextHudInView(finishingScreen.view().get(), true, *options.notice, 1, dismiss);
        return;
    }
    dismiss();
}

bool SignedInSession::start(const nlohmann::json& user, ui::ViewController& finishingScreen, const SignedInSessionOptions& options)
{
    const auto myself = storeUser(user, options);
    if (!myself)
        return false;
    closeFlow(finishingScreen, myself->user_token.value_or(""), options);
    return true;
}

} // namespace kvr
