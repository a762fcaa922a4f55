#include "ui/LayerAnimation.h"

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
    const double pace = std::clamp(std::isfinite(quickness) ? quickness : kUsualSpringSpeed, 1.0, 20.0);
    animation->duration = SpringAnimation::settlingTime(bounciness, 1) * kUsualSpringSpeed / pace;
    return animation;
}

std::shared_ptr<LayerAnimation> LayerAnimation::group(std::vector<std::shared_ptr<LayerAnimation>> members, double seconds)
{
    auto animation = std::make_shared<LayerAnimation>();
    animation->kind = Kind::Group;
    double longest = 0;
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
    if (path.starts_with("transform"))
        return view.transform();
    return 0.0;
}

double LayerAnimation::totalDuration() const
{
    if (std::isinf(repeatCount))
        return INFINITY;
    return beginOffset + std::max(0.0, duration) * (autoreverses ? 2 : 1) * std::max(1.0, repeatCount);
}

void LayerAnimation::start(std::weak_ptr<View> view, std::string key)
{
    view_ = std::move(view);
    key_ = std::move(key);
    running_ = true;
    const double total = totalDuration();
    if (std::isinf(total))
        return;
    std::weak_ptr<LayerAnimation> weak = weak_from_this();
    scheduled_ = gcd::after(total, [weak] {
        if (auto self = weak.lock())
            self->finish();
    });
}

void LayerAnimation::finish()
{
    scheduled_ = 0;
    if (!running_)
        return;
    const auto keep = shared_from_this();
    if (removedOnCompletion) {
        if (auto view = view_.lock(); view && view->animationForKey(key_) == keep) {
            // Removing through the view reports completion once, as finished.
            running_ = false;
            view->removeAnimation(key_);
        }
    }
    running_ = false;
    if (completion) {
        const auto done = std::move(completion);
        completion = nullptr;
        done(true);
    }
}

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
