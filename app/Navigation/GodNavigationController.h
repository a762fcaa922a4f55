#pragma once
// The navigation controller of a stack with the client's bar look (the event order detail pops to its root in one).
#include "Navigation/KvrNavigationController.h"

namespace kvr {

class GodNavigationController final : public KvrNavigationController {
public:
    explicit GodNavigationController(const ui::ViewControllerPtr& root = nullptr)
        : KvrNavigationController(root, {true, BarShadow::Platform, ui::Color::whiteColor()})
    {
    }
};

} // namespace kvr
