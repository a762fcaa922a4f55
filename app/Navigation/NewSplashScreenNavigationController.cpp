/*
 * Styles the login stack's bar when the view loads, clearing tint, shadow and background image
 * alike.
 */
#include "Navigation/NewSplashScreenNavigationController.h"

#include "Navigation/KvrNavigationController.h"

namespace kvr {

void NewSplashScreenNavigationController::viewDidLoad()
{
    ui::NavigationController::viewDidLoad();
    auto& bar = navigationBar();
    bar.setTranslucent(true);
    bar.setBarTintColor(ui::Color::clearColor());
    bar.setShadowImage(ui::Image::filled(ui::Color::clearColor()));
    bar.setBackgroundImage(ui::Image::filled(ui::Color::clearColor()));
    // Shares `themeColor()` with the other navigation controllers, so changing it there recolours
    // this bar too.
    bar.setTitleColor(themeColor());
    bar.setTintColor(themeColor());
    view()->setBackgroundColor(ui::Color::whiteColor());
}

} // namespace kvr
