#pragma once
// Going back several screens at once, as the account screens do after a change succeeded.
#include "ui/NavigationController.h"

#include <cstddef>

namespace kvr {

/// Pops `navigation` to the screen `screensBack` places below its top one (the screen at index
/// count - 1 - screensBack); a stack too short for that goes back to its root.
inline void popScreensBack(ui::NavigationController& navigation, std::size_t screensBack, bool animated)
{
    const auto& stack = navigation.viewControllers();
    if (stack.size() > screensBack)
        navigation.popToViewController(stack[stack.size() - 1 - screensBack].get(), animated);
    else
        navigation.popToRootViewController(animated);
}

} // namespace kvr
