#include "screen/OutsideApps.h"

#include "shell/OtherSide.h"

#include "AppDelegate.h"
#include "KvrSettings.h"

#include "services/common/OpenUrlPath.h"
#include "services/pay/WalletAppClient.h"
#include "services/social/MessengerAppClient.h"
#include "services/social/SocialLoginClient.h"
#include "ui/Application.h"

#include <string>

namespace fuzz {
namespace {

bool answered(const kvr::shell::Outcome& outcome) { return outcome.kind != kvr::shell::Outcome::Kind::Failed; }

/// Whether an outside app holds something a screen handed it.
bool handedOver()
{
    const svc::social::MessengerApp messenger(svc::social::MessengerAppClient::shared());
    return messenger.pendingAuth() || messenger.pendingShare() || messenger.pendingPay() ||
           svc::social::SocialLoginApp::pendingAuthorization() ||
           svc::pay::WalletApp(svc::pay::WalletAppClient::defaultService()).pendingOrder();
}

} // namespace

void OutsideApps::install(bool installed)
{
    // As the app's launch does: the messenger knows the client, and the URLs the outside apps open
    // the client with reach its delegate (made when the first of them comes: making it for every
    // walk took a sixth of a walk's time). The path is installed for each walk: the harness's reset
    // takes it away, and installed once it dropped every URL after the first walk's.
    svc::OpenUrlPath::install([](const std::string& url) {
        kvr::AppDelegate::shared();
        ui::Application::shared().handleOpenURL(url);
    });
    auto& messenger = svc::social::MessengerAppClient::shared();
    messenger.registerApp(kvr::KvrSettings::current()->weChatAppId);
    svc::social::MessengerApp(messenger).setInstalled(installed);
    svc::social::SocialLoginApp::setInstalled(installed);
}

bool OutsideApps::answerHandedOver(FormAnswers& answers)
{
    if (!handedOver())
        return false;
    using kvr::shell::OtherSide;
    using Answer = FormAnswers::AppAnswer;
    const auto answer = answers.appAnswer();
    // The messenger's error codes: 0 done, -2 cancelled by the person, -1 any other failure.
    const std::string code = answer == Answer::Done ? "0" : answer == Answer::Cancelled ? "-2" : "-1";
    const std::string outcome = answer == Answer::Done ? "success" : answer == Answer::Cancelled ? "cancel" : "failure";
    return answered(OtherSide::auth("messenger " + code + " " + kMessengerCode)) ||
           answered(OtherSide::auth(answer == Answer::Done ? std::string("qq ") + kQQOpenId : "qq cancel")) ||
           answered(OtherSide::share("messenger " + code)) || answered(OtherSide::pay("messenger " + code)) ||
           answered(OtherSide::pay("wallet " + outcome));
}

} // namespace fuzz
