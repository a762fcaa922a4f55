#pragma once
// The navigation controller of tab 3, messages.
#include "Navigation/KvrNavigationController.h"

namespace kvr {

class MessageNavigationController final : public KvrNavigationController {
public:
    explicit MessageNavigationController(const ui::ViewControllerPtr& root = nullptr)
        : KvrNavigationController(root, {true, BarShadow::EmptyImage, ui::Color::whiteColor()})
    {
    }
};

} // namespace kvr
