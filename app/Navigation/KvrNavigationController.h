#pragma once
// The client's navigation controllers: a translucent bar in the theme colour with a white title and
// white bar buttons, a light status bar, and per class the tab item insets, the line under the bar
// and the view's background.
#include "ui/Color.h"
#include "ui/NavigationController.h"

namespace kvr {

/// The client's theme colour (red 0, green 185, blue 239).
ui::Color themeColor();

class KvrNavigationController : public ui::NavigationController {
public:
    /// How the hairline under the bar is handled.
    enum class BarShadow {
        Platform,          // the platform's line
        EmptyImage,        // an empty shadow image: no line
        HiddenImageViews,  // every image view inside the bar's subviews hidden
    };
    struct Look {
        bool tabItemInsets = true;  // the tab item's image sits 5 points lower
        BarShadow shadow = BarShadow::EmptyImage;
        ui::Color background = ui::Color::whiteColor();
    };

    void viewDidLoad() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

protected:
    KvrNavigationController(const ui::ViewControllerPtr& root, Look look);

private:
    Look look_;
};

} // namespace kvr
