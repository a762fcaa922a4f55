#pragma once
// The running transition of a navigation stack, as its coordinator: whether it was interactive from
// its start, and when the finger lifts (finishing or cancelled) and the transition completes. A
// handler registered after that moment runs at once.
#include <functional>
#include <vector>

namespace ui {

class NavigationTransition {
public:
    using Handler = std::function<void(NavigationTransition&)>;

    explicit NavigationTransition(bool interactive) : initiallyInteractive_(interactive), interacting_(interactive) {}

    bool initiallyInteractive() const { return initiallyInteractive_; }
    bool isInteractive() const { return interacting_; }
    bool isCancelled() const { return cancelled_; }
    bool isComplete() const { return complete_; }
    double percentComplete() const { return percent_; }

    void notifyWhenInteractionEnds(Handler handler);
    void animateAlongsideTransition(const std::function<void()>& animation, Handler completion);

    // Driven by the navigation controller.
    void update(double percent) { percent_ = percent; }
    void endInteraction(bool cancelled);
    void complete();

private:
    bool initiallyInteractive_;
    bool interacting_;
    bool cancelled_ = false;
    bool complete_ = false;
    double percent_ = 0;
    std::vector<Handler> interactionEnds_;
    std::vector<Handler> completions_;
};

} // namespace ui
