/*
 * Applies the shared bar style once the view has loaded, then the three choices a subclass handed
 * to the constructor in its `Look`.
 */
#include "Navigation/KvrNavigationController.h"

#include "ui/ImageView.h"

namespace kvr {

ui::Color themeColor()
{
    return ui::Color::rgb(0, 185, 239);
}

KvrNavigationController::KvrNavigationController(const ui::ViewControllerPtr& root, Look look)
    : ui::NavigationController(root), look_(look)
{
}

void KvrNavigationController::viewDidLoad()
{
    ui::NavigationController::viewDidLoad();
    auto& bar = navigationBar();
    bar.setTranslucent(true);
    bar.setBarTintColor(themeColor());
    bar.setTitleColor(ui::Color::whiteColor());
    bar.setTintColor(ui::Color::whiteColor());
    // Top +5 and bottom -5 move the image down without changing its height.
    if (look_.tabItemInsets)
        tabBarItem().setImageInsets({5, 0, -5, 0});
    switch (look_.shadow) {
    case BarShadow::Platform:
        break;
    case BarShadow::EmptyImage:
        bar.setShadowImage(ui::Image::filled(ui::Color::clearColor()));
        break;
    case BarShadow::HiddenImageViews:
        // Reaches only image views exactly two levels below the bar that exist at this moment;
        // ones added later stay visible.
        for (const auto& subview : bar.subviews())
            for (const auto& inner : subview->subviews())
                if (dynamic_cast<ui::ImageView*>(inner.get()))
                    inner->setHidden(true);
        break;
    }
    view()->setBackgroundColor(look_.background);
}

} // namespace kvr
