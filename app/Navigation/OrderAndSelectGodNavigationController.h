#pragma once
// The navigation controller of tab 2, under the centre button.
#include "Navigation/KvrNavigationController.h"

namespace kvr {

class OrderAndSelectGodNavigationController final : public KvrNavigationController {
public:
    explicit OrderAndSelectGodNavigationController(const ui::ViewControllerPtr& root = nullptr)
        : KvrNavigationController(root, {true, BarShadow::EmptyImage, ui::Color::whiteColor()})
    {
    }
};

} // namespace kvr
