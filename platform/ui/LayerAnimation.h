#pragma once
// A keyed animation of a view's layer (a pulse, a shake, a fade). The view's model values stay what
// the app set (what its logic reads); the animation is present under its key while it runs, ends on
// the main queue's clock after its duration (repeats and reversal included) and then reports
// completion and leaves the view unless told to stay. An animation that repeats for ever stays until
// it is removed. Drawing shows its value for the clock's current time (presentedValue), moved along
// its timing curve, repeated and reversed as it runs, and held at its end when it stays and fills
// forwards.
#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/Transform.h"

#include "dispatch/MainQueue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ui {

class View;

using AnimationValue = std::variant<double, Point, Size, Rect, Transform, Color>;

class LayerAnimation : public std::enable_shared_from_this<LayerAnimation> {
public:
    enum class Kind { Basic, KeyFrame, Spring, Group, Transition };

    static std::shared_ptr<LayerAnimation> basic(std::string keyPath, AnimationValue from, AnimationValue to, double duration);
    static std::shared_ptr<LayerAnimation> keyFrames(std::string keyPath, std::vector<AnimationValue> values,
                                                     std::vector<double> keyTimes, double duration);
    /// A spring from `from` to `to`: livelier with more bounciness (0 to 20), quicker with more
    /// speed (0 to 20, 12 the usual); it lasts until the spring settles.
    static std::shared_ptr<LayerAnimation> spring(std::string keyPath, AnimationValue from, AnimationValue to, double bounciness,
                                                  double springSpeed);
    /// Several animations played together under one key, for `duration` seconds (the longest
    /// member's when 0).
    static std::shared_ptr<LayerAnimation> group(std::vector<std::shared_ptr<LayerAnimation>> members, double duration = 0);

    /// A change of the layer's content shown as a move: `type` ("push", "fade", ...) from the side
    /// `subtype` ("fromTop", "fromLeft", ...), for `duration` seconds; added under the key "transition".
    static std::shared_ptr<LayerAnimation> transition(std::string type, std::string subtype, double duration);
    static constexpr const char* kTransitionKey = "transition";

    Kind kind = Kind::Basic;
    std::string keyPath;
    std::vector<AnimationValue> values;
    std::vector<double> keyTimes;
    double duration = 0.25;
    double beginOffset = 0;
    double repeatCount = 0;  // 0 plays once; infinity repeats for ever
    bool autoreverses = false;
    bool removedOnCompletion = true;
    /// Springs: how lively and how quick.
    double springBounciness = 0;
    double springSpeed = 0;
    /// Transitions: the kind of move and its side.
    std::string transitionType;
    std::string transitionSubtype;
    /// Groups: the members, as given.
    std::vector<std::shared_ptr<LayerAnimation>> animations;
    /// The curve its values follow ("easeIn", "easeOut", "easeInEaseOut"; evenly when "linear" or
    /// left at "default"); a group's curve paces its members' time.
    std::string timingFunction = "default";
    /// "forwards" or "both": an animation that stays after its end keeps showing its last value;
    /// "backwards" or "both": one that begins later shows its first value until it begins.
    std::string fillMode = "removed";
    // Kept for whoever copies an animation; drawing does not apply them.
    std::optional<AnimationValue> byValue;
    bool additive = false;
    bool cumulative = false;
    std::string valueFunction;
    double speed = 1;
    double repeatDuration = 0;
    double timeOffset = 0;
    /// Called once with true when the animation runs to its end, false when it is removed earlier.
    std::function<void(bool finished)> completion;

    /// The model value of `view` for a layer key path ("opacity", "position", "bounds", "bounds.size",
    /// "transform...", "backgroundColor"); 0 for a path the stand-in does not model.
    static AnimationValue valueForKeyPath(const View& view, const std::string& keyPath);

    /// The value it shows for `path` at the clock time `now`: while it runs, and after its end when
    /// it stays and fills forwards; nothing for a path it does not animate (a group answers for its
    /// members, the later member first).
    std::optional<AnimationValue> presentedValue(const std::string& path, double now) const;
    /// The key paths it animates (a group's members' paths).
    std::vector<std::string> animatedKeyPaths() const;

    /// A new animation with every setting of this one, completion included, that has not started.
    std::shared_ptr<LayerAnimation> copy() const;

    /// Seconds from start to end; infinity when it repeats for ever.
    double totalDuration() const;
    bool isRunning() const { return running_; }

    // Called by the view.
    void start(std::weak_ptr<View> view, std::string key);
    void stop(bool finished);

private:
    void finish();
    bool fillsForwards() const { return fillMode == "forwards" || fillMode == "both"; }
    bool fillsBackwards() const { return fillMode == "backwards" || fillMode == "both"; }
    /// Seconds into the current pass `elapsed` seconds after the start (a reversing pass counts
    /// back), or nothing before the start and after the end unless it fills forwards.
    std::optional<double> passTime(double elapsed) const;
    /// The value for `path` `elapsed` seconds after the start.
    std::optional<AnimationValue> valueAfter(const std::string& path, double elapsed) const;
    /// The value `share` (0 to 1, more for a spring's overshoot) of the way through its values.
    AnimationValue valueAtShare(double share) const;

    std::weak_ptr<View> view_;
    std::string key_;
    gcd::ScheduledId scheduled_ = 0;
    bool running_ = false;
    double startTime_ = 0;
};

} // namespace ui
