#include "ui/Motion.h"

#include "ui/Animations.h"
#include "ui/Presentation.h"
#include "ui/View.h"

#include "dispatch/MainQueue.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui::motion {
namespace {

struct NotedChange {
    std::weak_ptr<View> view;
    const View* identity;
    std::string keyPath;
    AnimationValue from;
};

/// The changes being noted, one list for each block running (inner blocks on top); a list
/// without moves keeps what it notes from the blocks around it.
struct Noting {
    bool moves = true;
    std::vector<NotedChange> changes;
};

std::vector<Noting>& notings()
{
    static std::vector<Noting> open;
    return open;
}

/// When the moves on the shared main queue rest (a test's fresh queue starts at rest).
double& restTime()
{
    static const gcd::MainQueue* queue = nullptr;
    static double at = 0;
    if (queue != &gcd::mainQueue()) {
        queue = &gcd::mainQueue();
        at = 0;
    }
    return at;
}

/// Runs `changes` with a list of its own on top, and hands back what it noted.
std::vector<NotedChange> noting(const std::function<void()>& changes, bool moves)
{
    auto& open = notings();
    open.push_back(Noting{moves, {}});
    const size_t depth = open.size();
    if (changes)
        changes();
    // A block that ran another block in turn gets back to its own list.
    std::vector<NotedChange> noted = std::move(open[depth - 1].changes);
    open.resize(depth - 1);
    return noted;
}

} // namespace

std::string keyFor(const std::string& keyPath) { return "motion." + keyPath; }

std::shared_ptr<LayerAnimation> move(View& view, const std::string& keyPath, const AnimationValue& from, const MotionTiming& timing)
{
    const AnimationValue to = LayerAnimation::valueForKeyPath(view, keyPath);
    const double duration = lasting(timing.duration);
    if (from == to || !(duration > 0))
        return nullptr;
    auto animation = LayerAnimation::basic(keyPath, from, to, duration);
    animation->timingFunction = timing.curve;
    if (timing.springBounciness) {
        animation->kind = LayerAnimation::Kind::Spring;
        animation->springBounciness = *timing.springBounciness;
    }
    animation->beginOffset = lasting(timing.delay);
    // Until a later move begins it shows where it starts from, the model being at its end already.
    animation->fillMode = "backwards";
    animation->autoreverses = timing.autoreverses;
    animation->repeatCount = timing.repeats ? INFINITY : 0;
    view.addAnimation(animation, keyFor(keyPath));
    // A person waits for a screen's moves to end, not for a long progress or a ticker.
    constexpr double kLongestAwaitedMove = 1;
    if (animation->totalDuration() <= kLongestAwaitedMove)
        noteMotionUntil(gcd::mainQueue().now() + animation->totalDuration());
    return animation;
}

void animateChanges(const std::function<void()>& changes, const MotionTiming& timing)
{
    const bool moves = Animations::areAnimationsEnabled() && lasting(timing.duration) > 0;
    for (const auto& change : noting(changes, moves)) {
        if (const auto view = change.view.lock(); view && moves)
            move(*view, change.keyPath, change.from, timing);
    }
}

void withoutMoves(const std::function<void()>& changes) { noting(changes, false); }

void willChange(View& view, const char* keyPath)
{
    auto& open = notings();
    if (open.empty())
        return;
    auto& changes = open.back().changes;
    const bool noted = std::any_of(changes.begin(), changes.end(), [&](const NotedChange& change) {
        return change.identity == &view && change.keyPath == keyPath;
    });
    // A view being made (no owner yet) starts where it is put.
    std::weak_ptr<View> weak = view.weak_from_this();
    if (noted || weak.expired())
        return;
    changes.push_back(NotedChange{std::move(weak), &view, keyPath, presentedValueForKeyPath(view, keyPath)});
}

double lasting(double seconds) { return std::isfinite(seconds) ? std::max(0.0, seconds) : 0; }

double restsAt() { return restTime(); }

void noteMotionUntil(double end)
{
    if (std::isfinite(end))
        restTime() = std::max(restTime(), end);
}

} // namespace ui::motion
