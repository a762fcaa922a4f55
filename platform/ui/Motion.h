#pragma once
// The moves a screen makes from one state to the next: the changes of a block animation and the
// transitions of screens (a push's slide, a presented screen's rise, an alert's fade). The model
// takes its end value at once, as a phone's does, so the app's logic and the hit test read where
// things will be; what is drawn moves there along a curve on the main queue's clock, as a keyed
// animation under a "motion." key (see LayerAnimation and Presentation). A view released while it
// moves takes its moves with it.
#include "ui/LayerAnimation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class View;

/// How a move runs.
struct MotionTiming {
    double duration = 0;
    double delay = 0;
    /// A timing function of LayerAnimation ("easeInEaseOut", "easeIn", "easeOut", "linear").
    std::string curve = "easeInEaseOut";
    /// A spring's swing (0 to 20) in place of the curve.
    std::optional<double> springBounciness;
    bool repeats = false;
    bool autoreverses = false;
};

namespace motion {

/// The key of the move of `keyPath` ("motion.position").
std::string keyFor(const std::string& keyPath);

/// Moves what `view` shows for the layer key path `keyPath` from `from` to its model value (set
/// already) along `timing`; a move of the same path that still runs gives way to it. The move,
/// or nothing when there is nothing to move.
std::shared_ptr<LayerAnimation> move(View& view, const std::string& keyPath, const AnimationValue& from, const MotionTiming& timing);

/// Runs `changes`, noting the animatable properties of views they change (frame, centre, bounds,
/// transform, alpha, background colour), then moves each one that changed from the value it
/// showed before to its new model value. Changes made while animations are off, or inside
/// `withoutMoves`, are not moved.
void animateChanges(const std::function<void()>& changes, const MotionTiming& timing);
/// Runs `changes` so that nothing they change moves, inside a block animation too.
void withoutMoves(const std::function<void()>& changes);

/// Called by a view before it changes the property of `keyPath`: while changes are being noted,
/// the value it shows now is kept as the start of its move.
void willChange(View& view, const char* keyPath);

/// `seconds` as the length of a move or of the wait for it: 0 for a negative or endless one.
double lasting(double seconds);

/// The clock time by which every move of a second or less has ended (a screen's transitions, an
/// alert's fade, a panel's slide); the shell's commands wait for it.
double restsAt();
/// Notes a move that ends at the clock time `end`.
void noteMotionUntil(double end);

} // namespace motion
} // namespace ui
