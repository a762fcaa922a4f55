/*
 * Builds keyed animations, times their run on the main queue and works out the value to show at a
 * given clock time. start records the time that all later values are measured from. presentedValue
 * turns the clock into elapsed seconds, passTime turns those into a place within the current pass,
 * and valueAfter and valueAtShare turn that place into a value along the timing curve. A run ends
 * either in finish, which start schedules, or in stop, which cancels that schedule.
 */
#include "ui/LayerAnimation.h"

#include "ui/AnimationTiming.h"
#include "ui/SpringAnimation.h"
#include "ui/View.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<LayerAnimation> LayerAnimation::basic(std::string path, AnimationValue from, AnimationValue to, double seconds)
{
    auto animation = std::make_shared<LayerAnimation>();
    animation->keyPath = std::move(path);
    animation->values = {std::move(from), std::move(to)};
    animation->duration = seconds;
    return animation;
}

// The whole object is copied and the state of the run then reset. A scheduled id left in the copy
// would let its stop cancel the original's ending. The members of a group are shared with the
// original, since only their pointers are copied.
std::shared_ptr<LayerAnimation> LayerAnimation::copy() const
{
    auto settings = std::make_shared<LayerAnimation>(*this);
    settings->view_.reset();
    settings->key_.clear();
    settings->scheduled_ = 0;
    settings->running_ = false;
    return settings;
}

std::shared_ptr<LayerAnimation> LayerAnimation::keyFrames(std::string path, std::vector<AnimationValue> frameValues,
                                                          std::vector<double> times, double seconds)
{
    auto animation = std::make_shared<LayerAnimation>();
    animation->kind = Kind::KeyFrame;
    animation->keyPath = std::move(path);
    animation->values = std::move(frameValues);
    animation->keyTimes = std::move(times);
    animation->duration = seconds;
    return animation;
}

std::shared_ptr<LayerAnimation> LayerAnimation::spring(std::string path, AnimationValue from, AnimationValue to, double bounciness,
                                                      double quickness)
{
    constexpr double kUsualSpringSpeed = 12;
    auto animation = basic(std::move(path), std::move(from), std::move(to), 0);
    animation->kind = Kind::Spring;
    animation->springBounciness = bounciness;
    animation->springSpeed = quickness;
    // Speed 12 keeps the settling time as it is, 6 doubles it and 20 cuts it to 12 / 20 = 0.6 of
    // it. A speed that is not finite counts as 12, and the lower bound of 1 keeps the division
    // below away from zero.
    const double pace = std::clamp(std::isfinite(quickness) ? quickness : kUsualSpringSpeed, 1.0, 20.0);
    animation->duration = SpringAnimation::settlingTime(bounciness, 1) * kUsualSpringSpeed / pace;
    return animation;
}

std::shared_ptr<LayerAnimation> LayerAnimation::group(std::vector<std::shared_ptr<LayerAnimation>> members, double seconds)
{
    auto animation = std::make_shared<LayerAnimation>();
    animation->kind = Kind::Group;
    double longest = 0;
    // totalDuration counts delays and repeats: a member that lasts 0.3 seconds and begins 0.2
    // seconds in needs a group of 0.5 seconds. Null members are skipped.
    for (const auto& member : members) {
        if (member)
            longest = std::max(longest, member->totalDuration());
    }
    animation->duration = seconds > 0 ? seconds : longest;
    animation->animations = std::move(members);
    return animation;
}

std::shared_ptr<LayerAnimation> LayerAnimation::transition(std::string type, std::string subtype, double seconds)
{
    auto animation = std::make_shared<LayerAnimation>();
    animation->kind = Kind::Transition;
    animation->transitionType = std::move(type);
    animation->transitionSubtype = std::move(subtype);
    animation->duration = seconds;
    return animation;
}

AnimationValue LayerAnimation::valueForKeyPath(const View& view, const std::string& path)
{
    if (path == "opacity")
        return view.alpha();
    if (path == "position")
        return view.center();
    if (path == "bounds")
        return view.bounds();
    if (path == "bounds.size")
        return view.bounds().size;
    // Any path that begins with "transform" gets the whole transform, not a single component of
    // it.
    if (path.starts_with("transform"))
        return view.transform();
    if (path == "backgroundColor")
        return view.backgroundColor().value_or(Color::clearColor());
    return 0.0;
}

double LayerAnimation::totalDuration() const
{
    if (std::isinf(repeatCount))
        return INFINITY;
    // A repeat count below 1 still plays once. With an offset of 1, a duration of 0.5, reversal
    // and 3 repeats, the total is 1 + 0.5 * 2 * 3 = 4 seconds.
    return beginOffset + std::max(0.0, duration) * (autoreverses ? 2 : 1) * std::max(1.0, repeatCount);
}

std::vector<std::string> LayerAnimation::animatedKeyPaths() const
{
    if (kind == Kind::Transition)
        return {};
    if (kind != Kind::Group)
        return {keyPath};
    std::vector<std::string> paths;
    for (const auto& member : animations) {
        for (auto& path : member ? member->animatedKeyPaths() : std::vector<std::string>{}) {
            // A path that several members animate is listed once, at its first place.
            if (std::find(paths.begin(), paths.end(), path) == paths.end())
                paths.push_back(std::move(path));
        }
    }
    return paths;
}

std::optional<AnimationValue> LayerAnimation::presentedValue(const std::string& path, double now) const
{
    // Once the run is over, only an animation that fills forwards still answers, with the end
    // position that passTime holds.
    if (!running_ && !fillsForwards())
        return std::nullopt;
    return valueAfter(path, now - startTime_);
}

std::optional<double> LayerAnimation::passTime(double elapsed) const
{
    const double local = elapsed - beginOffset;
    if (local < 0)
        return fillsBackwards() ? std::optional<double>(0) : std::nullopt;
    const double pass = std::max(0.0, duration);
    const double passes = std::isinf(repeatCount) ? INFINITY : std::max(1.0, repeatCount) * (autoreverses ? 2 : 1);
    // A pass without length counts as over at once, which also keeps zero out of the fmod and the
    // division below.
    if (pass <= 0 || local >= pass * passes) {
        if (!fillsForwards())
            return std::nullopt;
        return autoreverses ? 0 : pass; // a reversing animation ends where it began
    }
    // Odd passes of a reversing animation count back: with a pass of 2 seconds, 3.5 seconds lie
    // 1.5 into pass number 1, so the result is 2 - 1.5 = 0.5.
    const double into = std::fmod(local, pass);
    const bool reversing = autoreverses && static_cast<long long>(local / pass) % 2 == 1;
    return reversing ? pass - into : into;
}

std::optional<AnimationValue> LayerAnimation::valueAfter(const std::string& path, double elapsed) const
{
    if (kind == Kind::Transition)
        return std::nullopt;
    const auto time = passTime(elapsed);
    if (!time)
        return std::nullopt;
    if (kind == Kind::Group) {
        // A group's own curve paces its members' time.
        const double memberTime = duration > 0 ? timing::curve(timingFunction, *time / duration) * duration : *time;
        // Members run on the group's time, not on a start time of their own. The search goes from
        // the last member back, and one that has no value for the path at this moment lets an
        // earlier one answer.
        for (auto member = animations.rbegin(); member != animations.rend(); ++member) {
            if (auto value = *member ? (*member)->valueAfter(path, memberTime) : std::nullopt)
                return value;
        }
        return std::nullopt;
    }
    if (path != keyPath || values.empty())
        return std::nullopt;
    // Without a duration there is nothing to divide by, and the animation counts as complete.
    const double progress = duration > 0 ? *time / duration : 1;
    return valueAtShare(kind == Kind::Spring ? timing::spring(springBounciness, progress) : timing::curve(timingFunction, progress));
}

// The caller must make sure that `values` is not empty. A single value holds throughout, and
// returning it early keeps `last` below from being 0, which timeOf divides by.
AnimationValue LayerAnimation::valueAtShare(double share) const
{
    if (values.size() == 1)
        return values.front();
    if (kind != Kind::KeyFrame)
        return timing::interpolate(values[0], values[1], share);
    // Key frames at their key times, or evenly spread without a time for each.
    const size_t last = values.size() - 1;
    const auto timeOf = [&](size_t index) {
        return keyTimes.size() == values.size() ? keyTimes[index] : static_cast<double>(index) / static_cast<double>(last);
    };
    // The search stops at the last segment, so a share past the final time stays there and is
    // clamped to the last value. With three evenly spread values (times 0, 0.5 and 1), a share of
    // 0.75 falls in segment 1, and (0.75 - 0.5) / 0.5 = 0.5 puts it halfway between the second and
    // third.
    size_t segment = 0;
    while (segment + 1 < last && share > timeOf(segment + 1))
        ++segment;
    const double span = timeOf(segment + 1) - timeOf(segment);
    // Two frames at the same time have no span between them, so the later one shows at once.
    const double within = span > 0 ? std::clamp((share - timeOf(segment)) / span, 0.0, 1.0) : 1;
    return timing::interpolate(values[segment], values[segment + 1], within);
}

void LayerAnimation::start(std::weak_ptr<View> view, std::string key)
{
    view_ = std::move(view);
    key_ = std::move(key);
    running_ = true;
    startTime_ = gcd::mainQueue().now();
    const double total = totalDuration();
    // An endless animation gets no scheduled end and runs until stop is called.
    if (std::isinf(total))
        return;
    // The callback holds only a weak pointer, so a pending end does not keep a dropped animation
    // alive.
    std::weak_ptr<LayerAnimation> weak = weak_from_this();
    scheduled_ = gcd::after(total, [weak] {
        if (auto self = weak.lock())
            self->finish();
    });
}

void LayerAnimation::finish()
{
    // The callback has fired, so its id is spent and a later stop must not cancel it.
    scheduled_ = 0;
    if (!running_)
        return;
    const auto keep = shared_from_this();
    if (removedOnCompletion) {
        // The comparison with `keep` leaves the view alone when another animation has since taken
        // the same key.
        if (auto view = view_.lock(); view && view->animationForKey(key_) == keep) {
            // Removing through the view reports completion once, as finished.
            running_ = false;
            view->removeAnimation(key_);
        }
    }
    running_ = false;
    if (completion) {
        // The callback is moved out and the member cleared before the call, so a completion that
        // stops or restarts this animation cannot set itself off again.
        const auto done = std::move(completion);
        completion = nullptr;
        done(true);
    }
}

// The scheduled end is cancelled first, so finish cannot follow a stop. Stopping an animation that
// is not running reports nothing.
void LayerAnimation::stop(bool finished)
{
    if (scheduled_ != 0) {
        gcd::mainQueue().cancel(scheduled_);
        scheduled_ = 0;
    }
    if (!running_)
        return;
    running_ = false;
    if (completion) {
        const auto done = std::move(completion);
        completion = nullptr;
        done(finished);
    }
}

} // namespace ui
