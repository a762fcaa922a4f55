#pragma once
// Gesture recognisers attached to views. Nothing produces touches here: the driver (tests and the
// shell) recognises a gesture by moving the recogniser through its states, which runs its actions.
#include "ui/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class View;

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action = nullptr);
    virtual ~GestureRecognizer() = default;

    void addTarget(Action action);
    void removeAllTargets() { actions_.clear(); }
    View* view() const { return view_; }
    State state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool value) { cancelsTouchesInView_ = value; }
    /// Asked before the gesture begins; refusing fails it.
    std::function<bool(GestureRecognizer&)> shouldBegin;
    /// Asked whether this recogniser may run while `other` runs (a pan going on from a long press,
    /// or together with a list's scrolling); by default it may not.
    std::function<bool(GestureRecognizer& self, GestureRecognizer& other)> shouldRecognizeSimultaneously;
    /// Whether either of the two allows them to run together.
    static bool recognizeSimultaneously(GestureRecognizer& first, GestureRecognizer& second);
    /// Whether the gesture has begun and not yet ended, been cancelled or failed.
    bool isRunning() const { return state_ == State::Began || state_ == State::Changed; }

    /// Where the touch is, in `view`'s coordinates (the window's when null).
    Point locationInView(const View* view) const;

    // Driving.
    void setLocationInWindow(Point point) { location_ = point; }
    /// Moves to `state`; Began, Changed, Ended and Cancelled run the actions, and so does Failed for a
    /// continuous gesture that was running (it ends there, as a cancelled one does). Returns false
    /// when the recogniser is disabled, detached, or refused by shouldBegin.
    bool moveTo(State state);
    /// Recognises a discrete gesture (Ended) or a whole continuous one (Began, then Ended).
    virtual bool recognize();

    void setView(View* view) { view_ = view; }

protected:
    virtual bool isContinuous() const { return false; }

private:
    std::vector<Action> actions_;
    View* view_ = nullptr;
    State state_ = State::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    Point location_;
};

class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    int numberOfTapsRequired = 1;
    int numberOfTouchesRequired = 1;
};

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    double minimumPressDuration = 0.5;

protected:
    bool isContinuous() const override { return true; }
};

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    enum Direction : unsigned { Right = 1, Left = 2, Up = 4, Down = 8 };
    using GestureRecognizer::GestureRecognizer;
    unsigned direction = Right;
};

class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    Point translationInView(const View*) const { return translation_; }
    void setTranslation(Point translation) { translation_ = translation; }
    Point velocityInView(const View*) const { return velocity_; }
    void setVelocity(Point velocity) { velocity_ = velocity; }
    /// Drives a whole pan: began, one change by `translation`, ended.
    bool pan(Point translation);

protected:
    bool isContinuous() const override { return true; }

private:
    Point translation_;
    Point velocity_;
};

/// Two fingers moving apart or together. The scale is the fingers' distance over their distance at
/// the start (or at the last reset); the screen may reset it to follow the pinch step by step.
class PinchGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }
    /// Drives a whole pinch: began at scale 1, one change to `scale`, ended.
    bool pinch(double scale);

protected:
    bool isContinuous() const override { return true; }

private:
    double scale_ = 1;
};

} // namespace ui
