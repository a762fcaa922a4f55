#pragma once
// Turning the device: the status bar's orientation, the notice posted when it changes, and the
// coordinator a screen's viewWillTransitionToSize gets. The transition lasts 0.3 s on the main
// queue's clock: animations registered alongside it run at once, completions when it ends.
#include <functional>
#include <vector>

namespace ui {

enum class InterfaceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

inline bool isLandscape(InterfaceOrientation orientation)
{
    return orientation == InterfaceOrientation::LandscapeLeft || orientation == InterfaceOrientation::LandscapeRight;
}

/// Posted (no object) after the status bar's orientation changed.
inline constexpr const char* kDidChangeStatusBarOrientationNotification = "UIApplicationDidChangeStatusBarOrientationNotification";

class TransitionCoordinator {
public:
    using Step = std::function<void()>;
    static constexpr double kDuration = 0.3;

    void animateAlongsideTransition(const Step& animation, Step completion);
    /// Starts the transition: the completions run once it has lasted kDuration.
    void run();

private:
    std::vector<Step> completions_;
};

} // namespace ui
