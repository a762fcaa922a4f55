#pragma once
// The navigation controller of tab 4, Me.
#include "Navigation/KvrNavigationController.h"

namespace kvr {

class AboutMeNavigationController final : public KvrNavigationController {
public:
    explicit AboutMeNavigationController(const ui::ViewControllerPtr& root = nullptr)
        : KvrNavigationController(root, {true, BarShadow::EmptyImage, ui::Color::whiteColor()})
    {
    }
};

} // namespace kvr
