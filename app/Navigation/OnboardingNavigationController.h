#pragma once
// The container of introduction pages: no navigation bar, light status bar.
#include "ui/NavigationController.h"

namespace kvr {

class OnboardingNavigationController final : public ui::NavigationController {
public:
    explicit OnboardingNavigationController(const ui::ViewControllerPtr& root = nullptr)
        : ui::NavigationController(root)
    {
    }
    void viewDidLoad() override
    {
        ui::NavigationController::viewDidLoad();
        setNavigationBarHidden(true, false);
    }
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
};

} // namespace kvr
