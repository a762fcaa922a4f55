#pragma once
// Block animations of view properties. The block runs at once, so the views take their final
// values immediately (as the phone's model values do), while what is drawn of each animatable
// property the block changed (frame, centre, bounds, transform, alpha, background colour) moves
// from where it was to there along the curve of the options, after the delay (see Motion); the
// completion runs on the main queue's clock once the delay and the duration have passed, with
// true. A repeating animation moves for ever and never completes. With animations turned off
// nothing moves and the completion follows on the next turn of the queue.
#include <functional>

namespace ui {

struct AnimationOption {
    static constexpr unsigned AllowUserInteraction = 1 << 0;
    static constexpr unsigned BeginFromCurrentState = 1 << 1;
    static constexpr unsigned Repeat = 1 << 2;
    static constexpr unsigned Autoreverse = 1 << 3;
    static constexpr unsigned CurveEaseInOut = 0;
    static constexpr unsigned CurveEaseIn = 1 << 16;
    static constexpr unsigned CurveEaseOut = 2 << 16;
    static constexpr unsigned CurveLinear = 3 << 16;
    static constexpr unsigned TransitionCrossDissolve = 5 << 20;
};

class Animations {
public:
    using Block = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static void animate(double duration, const Block& animations, Completion completion = nullptr);
    static void animate(double duration, double delay, unsigned options, const Block& animations, Completion completion = nullptr);
    static void animateWithSpring(double duration, double delay, double damping, double velocity, unsigned options,
                                  const Block& animations, Completion completion = nullptr);
    /// A transition of one view's content (a cross-dissolve): the same timing as animate.
    static void transition(double duration, unsigned options, const Block& animations, Completion completion = nullptr);
    static void performWithoutAnimation(const Block& changes);
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
};

} // namespace ui
