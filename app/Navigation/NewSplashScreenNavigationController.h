#pragma once
// Carries the login screen wherever it is presented: a fully transparent bar whose title and buttons
// take the theme colour, over a white view, with the dark status bar.
#include "ui/NavigationController.h"

namespace kvr {

class NewSplashScreenNavigationController final : public ui::NavigationController {
public:
    explicit NewSplashScreenNavigationController(const ui::ViewControllerPtr& root = nullptr)
        : ui::NavigationController(root)
    {
    }
    void viewDidLoad() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::Default; }
};

} // namespace kvr
