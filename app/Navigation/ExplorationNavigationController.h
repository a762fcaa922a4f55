#pragma once
// The navigation controller of tab 1, exploration.
#include "Navigation/KvrNavigationController.h"

namespace kvr {

class ExplorationNavigationController final : public KvrNavigationController {
public:
    explicit ExplorationNavigationController(const ui::ViewControllerPtr& root = nullptr)
        : KvrNavigationController(root, {true, BarShadow::EmptyImage, ui::Color::whiteColor()})
    {
    }
};

} // namespace kvr
