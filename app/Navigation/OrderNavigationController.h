#pragma once
// The navigation controller of the order form the centre button presents.
#include "Navigation/KvrNavigationController.h"

namespace kvr {

class OrderNavigationController final : public KvrNavigationController {
public:
    explicit OrderNavigationController(const ui::ViewControllerPtr& root = nullptr)
        : KvrNavigationController(root, {false, BarShadow::EmptyImage, ui::Color::lightGrayColor()})
    {
    }
};

} // namespace kvr
