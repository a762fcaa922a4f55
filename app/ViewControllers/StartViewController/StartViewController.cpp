/*
 * Serves as the root from which the app's main screen or login screen is presented. The first
 * appearance fetches the settings and moves on when they arrive or fail; each later appearance,
 * such as after a presented screen has been dismissed, goes straight to the destination.
 * firstLaunch_ separates the two cases and also controls the launch picture. The session token is
 * read anew each time a destination is chosen.
 */
#include "ViewControllers/StartViewController/StartViewController.h"

#include "KvrSettings.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/SettingsRequests.h"
#include "MySelfSingleton.h"
#include "Navigation/NewSplashScreenNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/NewSplashScreenViewController/NewSplashScreenViewController.h"
#include "foundation/UserDefaults.h"
#include "ui/ConstraintMaker.h"

namespace kvr {

void StartViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Start"));
    imageView_ = std::make_shared<ui::ImageView>();
    imageView_->setImage(ui::Image::named("launch_ship.jpg"));
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    view()->addSubview(imageView_);
    imageView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    firstLaunch_ = true;
}

void StartViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // The picture is hidden on every return, so it does not flash up between two presented
    // screens.
    imageView_->setHidden(!firstLaunch_);
}

void StartViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    if (!firstLaunch_) {
        showDestination();
        return;
    }
    // Cleared before the request starts, so any further appearance takes the direct path and the
    // settings are fetched only once per loaded view.
    firstLaunch_ = false;
    fetchSimpleSettings();
}

// A failed request and an unsuccessful reply both arrive as null JSON, so either still leads to a
// destination. The weak reference keeps a pending request from prolonging the controller's life.
void StartViewController::fetchSimpleSettings()
{
    auto request = std::make_shared<GetSimpleSettingsRequest>(KvrSettings::current()->version);
    std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    const auto arrived = [weakSelf](const nlohmann::json& settings) {
        if (auto self = weakSelf.lock())
            static_cast<StartViewController&>(*self).settingsArrived(settings);
    };
    request->start(
        [arrived](const std::shared_ptr<net::Request>& done) {
            const auto reply = KvrResult::of(*done);
            arrived(reply.succeeded() ? reply.result : nlohmann::json());
        },
        [arrived](const std::shared_ptr<net::Request>&) { arrived(nlohmann::json()); });
}

void StartViewController::settingsArrived(const nlohmann::json& settings)
{
    // The object check must come first, because value() throws on JSON that is not an object. Only
    // the string "1" matches: a number 1 or a missing key, which yields null, does not.
    const bool introductionCase = settings.is_object() && settings.value("is_view_start_page", nlohmann::json()) == "1"
        && !ns::UserDefaults::standardUserDefaults().hasObjectForKey(kUserHasOnboardedKey);
    if (!introductionCase) {
        showDestination();
        return;
    }
    // No introduction pages are shown. Whatever is presented goes first (coming back on screen then
    // runs the destination step); the flag is set once it has gone.
    const auto markOnboarded = [] { ns::UserDefaults::standardUserDefaults().setBool(true, kUserHasOnboardedKey); };
    // This branch returns without choosing a destination, since the appearance after the dismissal
    // does so and a second call would present twice.
    if (presentedViewController()) {
        dismissViewController(false, markOnboarded);
        return;
    }
    markOnboarded();
    showDestination();
}

void StartViewController::showDestination()
{
    // A visitor holds the guest token, so only an empty token leads to the login screen.
    if (!MySelfSingleton::sharedInstance().token().empty()) {
        presentViewController(std::make_shared<MainTabBarController>(), false);
        return;
    }
    presentViewController(
        std::make_shared<NewSplashScreenNavigationController>(std::make_shared<NewSplashScreenViewController>()), false);
}

} // namespace kvr
