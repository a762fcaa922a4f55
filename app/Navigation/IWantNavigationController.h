#pragma once
// The stack the map ordering screen is presented in.
#include "ui/NavigationController.h"

namespace kvr {

class IWantNavigationController final : public ui::NavigationController {
public:
    explicit IWantNavigationController(const ui::ViewControllerPtr& root = nullptr)
        : ui::NavigationController(root)
    {
    }
};

} // namespace kvr
