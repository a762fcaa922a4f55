// The screens the tab bar opens from its buttons, and the services of other parts it calls.
#include "MainTabBarController.h"

#include "KvrUserKeys.h"
#include "MySelfSingleton.h"
#include "Navigation/IWantNavigationController.h"
#include "Navigation/KvrNavigationController.h"
#include "Navigation/NewSplashScreenNavigationController.h"
#include "Navigation/OrderNavigationController.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "ViewControllers/AboutMeViewController/AboutMeViewController.h"
#include "ViewControllers/ExplorationViewController/ExplorationViewController.h"
#include "ViewControllers/IAmGodViewController/IAmGodViewController.h"
#include "ViewControllers/IWantMapViewController/IWantMapViewController.h"
#include "ViewControllers/MyWalletViewController/MyWalletViewController.h"
#include "ViewControllers/NewSplashScreenViewController/NewSplashScreenViewController.h"
#include "ViewControllers/OrderViewController/OrderViewController.h"
#include "ViewControllers/PerfectUserInfoViewController/PerfectUserInfoViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "ViewControllers/TimeLineViewController/TimeLineViewController.h"

#include "foundation/UserDefaults.h"
#include "ui/Image.h"

namespace kvr {

// Used both for the presented responses screen and for the one openWithNotification pushes, so a
// change here shows in both places.
void MainTabBarController::styleResponsesBar(ui::NavigationBar& bar)
{
    bar.setTranslucent(true);
    bar.setBarTintColor(themeColor());
    bar.setTitleColor(ui::Color::whiteColor());
    bar.setTintColor(ui::Color::whiteColor());
    // An image without content takes the place of the bar's own shadow line.
    bar.setShadowImage(std::make_shared<ui::Image>());
}

// Carries out what orderEntry() decides. The order screens are presented without animation, each
// in a new navigation controller, while the login has its own animated path.
void MainTabBarController::showOrderViewController()
{
    const auto present = [this](const ui::ViewControllerPtr& screen) { presentViewController(screen, false); };
    switch (orderEntry()) {
    case OrderEntry::Login:
        showLoginViewController();
        return;
    case OrderEntry::Map:
    case OrderEntry::MapWithGods:
        // Both map cases share this code, so orderEntry() is asked again to tell them apart. The
        // map screen gets true when an order is pending and false when none is.
        present(std::make_shared<IWantNavigationController>(
            std::make_shared<IWantMapViewController>(orderEntry() == OrderEntry::MapWithGods)));
        return;
    case OrderEntry::OrderForm: {
        auto form = std::make_shared<OrderViewController>();
        form->setTitle("我要下单");
        auto navigation = std::make_shared<OrderNavigationController>(form);
        // Only opening the order form ends the pulse; the map, the responses and the login leave
        // it running.
        stopOrderEffect();
        present(navigation);
        return;
    }
    case OrderEntry::Responses: {
        auto responses = std::make_shared<SelectGodViewController>();
        // Reads the same token-based key that orderEntry() tested, so the screen receives the id
        // that led to this case. The empty text is only the fallback for a missing value.
        responses->playOrderId = ns::UserDefaults::standardUserDefaults()
                                     .stringForKey(KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token()))
                                     .value_or("");
        auto navigation = std::make_shared<ui::NavigationController>(responses);
        styleResponsesBar(navigation->navigationBar());
        present(navigation);
        return;
    }
    }
}

void MainTabBarController::showLoginViewController()
{
    presentViewController(
        std::make_shared<NewSplashScreenNavigationController>(std::make_shared<NewSplashScreenViewController>()), true);
}

// Brings a session that still awaits its profile back to that step, at most once per controller.
// Later calls return at the flag, even if the user closed the screen without finishing.
void MainTabBarController::resumeProfileCompletion()
{
    auto& session = MySelfSingleton::sharedInstance();
    if (profileCompletionOffered_ || !session.awaitsProfileCompletion())
        return;
    // Set before presenting, so a further call made while the screen is coming up does not present
    // a second one.
    profileCompletionOffered_ = true;
    auto login = std::make_shared<NewSplashScreenNavigationController>(std::make_shared<NewSplashScreenViewController>());
    // The profile page is pushed unanimated before the login is presented, so it is the first
    // thing seen, with the login screen beneath it for going back.
    login->pushViewController(PerfectUserInfoViewController::initHtml5Perfection(true, session.token()), false);
    presentViewController(login, true);
}

// Lets a screen stop an action that needs a user: true means a guest, and the caller should not go
// on. It stays true when the screen is not inside this tab bar, in which case no login appears.
bool MainTabBarController::showLoginForVisitor(const ui::ViewController& screen)
{
    if (!MySelfSingleton::sharedInstance().isGuest())
        return false;
    // A screen without a tab bar gives a null pointer, and dynamic_cast passes null through, so
    // one test covers both cases.
    if (auto* tabs = dynamic_cast<MainTabBarController*>(screen.tabBarController()))
        tabs->showLoginViewController();
    return true;
}

void MainTabBarController::didRemovedFromServer()
{
    KvrZazService::sharedInstance().didRemovedFromServer();
}

// Refreshes at most one screen, the top one of the selected tab, and only if it is one of three
// kinds. A null top fails all the casts and nothing happens.
void MainTabBarController::notifyScreensOfMeTab()
{
    auto* top = selectedTopViewController();
    if (auto* aboutMe = dynamic_cast<AboutMeViewController*>(top))
        aboutMe->updateNotifyViews();
    else if (auto* wallet = dynamic_cast<MyWalletViewController*>(top))
        wallet->updateNotifyViews();
    else if (auto* god = dynamic_cast<IAmGodViewController*>(top))
        god->updateNotifyViews();
}

void MainTabBarController::notifyScreensOfExplorationTab()
{
    auto* top = selectedTopViewController();
    // The two kinds are told apart because they refresh differently: one redraws its notify views,
    // the other only updates its red point.
    if (auto* exploration = dynamic_cast<ExplorationViewController*>(top))
        exploration->updateNotifyViews();
    else if (auto* timeline = dynamic_cast<TimeLineViewController*>(top))
        timeline->updateRedPoint(false);
}

// Returns the type and ext of a custom message for didReceiveMessage to re-post. A missing
// attachment and one of another class both give nullopt, and the message then carries on as an
// ordinary one.
std::optional<std::pair<int, nlohmann::json>> MainTabBarController::customNotice(const svc::im::Message& message)
{
    const auto* attachment = dynamic_cast<const ZIZEDataAttachment*>(message.attachment().get());
    if (!attachment)
        return std::nullopt;
    // The ext is copied into the pair, so the result does not depend on how long the message
    // lives.
    return std::make_pair(attachment->type(), attachment->ext);
}

void MainTabBarController::playNewMessageSound()
{
    KvrZazService::sharedInstance().playNewMessageSound();
}

} // namespace kvr
