#pragma once
// The navigation controller of tab 0, home: the bar's own image views are hidden.
#include "Navigation/KvrNavigationController.h"

namespace kvr {

class HomePageNavigationController final : public KvrNavigationController {
public:
    explicit HomePageNavigationController(const ui::ViewControllerPtr& root = nullptr)
        : KvrNavigationController(root, {true, BarShadow::HiddenImageViews, ui::Color::whiteColor()})
    {
    }
};

} // namespace kvr
