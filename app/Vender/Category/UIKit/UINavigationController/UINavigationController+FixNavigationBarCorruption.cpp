/*
 * Freezes a bar's running animations when an interactive transition is let go and puts the frozen
 * ones back at its end. Two callbacks on the transition share one heap-held table: the first fills
 * it, the second adds its contents to the same subviews. Registering through load makes each
 * interactive pop arm this.
 */
#include "UINavigationController+FixNavigationBarCorruption.h"

#include "ui/LayerAnimation.h"
#include "ui/NavigationController.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvr::navigationfix {
namespace {

using Copies = std::map<std::shared_ptr<ui::View>, std::vector<std::shared_ptr<ui::LayerAnimation>>>;

// Both ends take the value read from the view at this moment, so the copy holds the subview still.
std::shared_ptr<ui::LayerAnimation> stillCopy(const ui::LayerAnimation& running, const ui::View& view)
{
    const ui::AnimationValue now = ui::LayerAnimation::valueForKeyPath(view, running.keyPath);
    auto copy = running.copy();
    copy->kind = ui::LayerAnimation::Kind::Basic;
    copy->values = {now, now};
    copy->keyTimes.clear();
    copy->duration = 0;
    copy->beginOffset = 0;
    copy->timeOffset = 0;
    return copy;
}

} // namespace

void fixNavigationBarCorruption(ui::NavigationController& navigation)
{
    const auto transition = navigation.transitionCoordinator();
    if (!transition || !transition->initiallyInteractive())
        return;
    const auto copies = std::make_shared<Copies>();
    // Weak, so the waiting callback does not keep the bar alive; if the bar is gone, the table
    // stays empty.
    const std::weak_ptr<ui::NavigationBar> bar = navigation.navigationBarPtr();
    transition->notifyWhenInteractionEnds([copies, bar](ui::NavigationTransition&) {
        const auto shown = bar.lock();
        if (!shown)
            return;
        for (const auto& subview : shown->subviews()) {
            for (const auto& key : subview->animationKeys()) {
                const auto running = subview->animationForKey(key);
                // Key-frame and other kinds are left out.
                if (running && running->kind == ui::LayerAnimation::Kind::Basic)
                    (*copies)[subview].push_back(stillCopy(*running, *subview));
            }
        }
    });
    transition->animateAlongsideTransition(nullptr, [copies](ui::NavigationTransition&) {
        for (const auto& [subview, animations] : *copies)
            for (const auto& animation : animations)
                subview->addAnimation(animation, animation->keyPath);
    });
}

void load()
{
    // The static's initialiser runs once, so the observer is set once.
    static const bool loaded = [] {
        ui::NavigationController::setInteractivePopObserver(
            [](ui::NavigationController& navigation) { fixNavigationBarCorruption(navigation); });
        return true;
    }();
    (void)loaded;
}

} // namespace kvr::navigationfix
