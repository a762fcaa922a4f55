// The centre order button: its look, its pulse, the double tap and the screens it opens.
#include "MainTabBarController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrUserKeys.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "foundation/UserDefaults.h"
#include "ui/Image.h"
#include "ui/LayerAnimation.h"
#include "ui/Screen.h"
#include "ui/Transform.h"
#include "ui/WebImage.h"

#include <cmath>
#include <limits>

namespace kvr {
namespace {

constexpr double kPulseScale = 1.2;
constexpr double kPulseSeconds = 2;
constexpr const char* kCenterButtonPlaceholder = "yue_bak.png";

} // namespace

// Decides what a tap on the centre button opens. A guest is sent to Login before a stored value is
// read, so the order key is built only from the token of a non-guest session. After that two
// stored values give four cases: an order id of "42" leads to Responses with the map switch off
// and to MapWithGods with it on; without an id the result is OrderForm or Map.
MainTabBarController::OrderEntry MainTabBarController::orderEntry()
{
    auto& session = MySelfSingleton::sharedInstance();
    if (session.isGuest())
        return OrderEntry::Login;
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    const auto orderId = defaults.stringForKey(KvrUserKeys::playOrderId(session.token()));
    // An id stored as empty text counts as no pending order, just like a missing key.
    const bool pending = orderId && !orderId->empty();
    const bool map = defaults.boolForKey(kUseMapOrderKey);
    if (pending)
        return map ? OrderEntry::MapWithGods : OrderEntry::Responses;
    return map ? OrderEntry::Map : OrderEntry::OrderForm;
}

// Builds the button on the first call and returns the same one afterwards. Its frame is worked out
// from the tab bar only then, so the bar needs its final size before the first call.
const std::shared_ptr<ui::Button>& MainTabBarController::centerButton()
{
    if (centerButton_)
        return centerButton_;
    centerButton_ = std::make_shared<ui::Button>(ui::Button::Type::Custom);
    centerButton_->setAutoresizingMask(ui::Autoresizing::FlexibleLeftMargin | ui::Autoresizing::FlexibleRightMargin |
                                       ui::Autoresizing::FlexibleTopMargin | ui::Autoresizing::FlexibleBottomMargin);
    const auto barHeight = tabBar().frame().size.height;
    centerButton_->setFrame({0, 0, tabWidth() * 0.65, barHeight * 0.65});
    // Sits 6 points above the middle of the bar: with a bar 49 high the button is 31.85 high and
    // centred at 18.5, so its top edge lies near 2.6.
    centerButton_->setCenter({tabBar().bounds().size.width / 2, barHeight / 2 - 6});
    centerButton_->setClipsToBounds(false);
    centerButton_->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    // Named as the tab it stands over, so "tap 约TA" reaches it.
    centerButton_->setAccessibilityLabel(localizedString("Order TA"));
    // centerButton_ must already be set here, because the image loader uses the member directly.
    reloadCenterButtonImage();
    centerButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { showOrderViewController(); });
    return centerButton_;
}

void MainTabBarController::reloadCenterButtonImage()
{
    const auto settings = KvrNestCacheManager::defaultManager().getApplicationSettings();
    // A missing address and an empty one both end at the placeholder.
    const auto url = settings.yue_btn_imgurl.value_or("");
    const auto placeholder = ui::Image::named(kCenterButtonPlaceholder);
    for (const unsigned state : {ui::ControlState::Normal, ui::ControlState::Highlighted}) {
        if (url.empty())
            centerButton_->setImage(placeholder, state);
        else
            ui::WebImage::shared().setButtonImage(*centerButton_, url, state, placeholder);
    }
}

void MainTabBarController::startOrderEffect()
{
    auto& button = *centerButton();
    // A pulse that is already running is left alone, so repeated calls do not restart it mid-beat.
    if (button.animationForKey(kCenterButtonAnimationKey))
        return;
    // Growing from 1 to 1.2 takes 2 seconds and the reverse another 2, so one full beat lasts 4
    // seconds and repeats without end.
    auto pulse = ui::LayerAnimation::basic("transform.scale", 1.0, kPulseScale, kPulseSeconds);
    pulse->autoreverses = true;
    pulse->repeatCount = std::numeric_limits<double>::infinity();
    button.addAnimation(pulse, kCenterButtonAnimationKey);
}

void MainTabBarController::stopOrderEffect()
{
    auto& button = *centerButton();
    button.removeAllAnimations();
    button.setTransform(ui::Transform::scale(1, 1));
}

void MainTabBarController::setSharedOrderEffect(bool pulsing)
{
    const auto tabBar = AppDelegate::shared().mainController();
    if (!tabBar)
        return;
    if (pulsing)
        tabBar->startOrderEffect();
    else
        tabBar->stopOrderEffect();
}

void MainTabBarController::tabBarDoubleTapAction(ui::GestureRecognizer& gesture)
{
    const auto items = tabBar().items().size();
    if (items == 0)
        return;
    const double x = gesture.locationInView(&tabBar()).x;
    // The slot width comes from the screen: 375 points and 5 items give 75 each, so x = 74 is slot
    // 0 and x = 80 is slot 1. Rounding down, not towards zero, keeps a negative x out of slot 0.
    const auto index = std::floor(x / (ui::Screen::main().bounds().size.width / static_cast<double>(items)));
    if (index == 0 && homeDoubleTap_)
        homeDoubleTap_(gesture);
}

} // namespace kvr
