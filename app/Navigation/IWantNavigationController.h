#pragma once
// The stack the map ordering screen is presented in: the client's translucent theme-coloured bar
// with white title and buttons and no line under it, the tab item's image 5 points lower, a white
// view and a light status bar.
#include "Navigation/KvrNavigationController.h"

namespace kvr {

class IWantNavigationController final : public KvrNavigationController {
public:
    explicit IWantNavigationController(const ui::ViewControllerPtr& root = nullptr)
        : KvrNavigationController(root, {true, BarShadow::EmptyImage, ui::Color::whiteColor()})
    {
    }
};

} // namespace kvr
