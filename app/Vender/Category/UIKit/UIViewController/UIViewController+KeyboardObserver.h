#pragma once
// A screen's view of the keyboard: while observing, each will-show and will-hide notice runs the
// screen's hook inside an animation of the keyboard's own duration and curve, with the height the
// keyboard covers of the screen's view (0 when it hides), and runs the completion hook once that
// animation has ended. The observer holds its screen weakly; destroying it stops the observing.
//
//     keyboardObserver_ = std::make_unique<KeyboardObserver>(*this, [this](const KeyboardObserver::Change& change) {
//         scrollTop_->setOffset(-1.2 * change.height);
//         view()->layoutIfNeeded();
//     });
//     keyboardObserver_->startObserving();   // in viewWillAppear; stopObserving in viewWillDisappear
#include "foundation/NotificationCenter.h"

#include <functional>
#include <memory>

namespace ui {
class ViewController;
}

namespace kvr {

class KeyboardObserver {
public:
    struct Change {
        /// The part of the screen's view the keyboard covers once the animation ends.
        double height = 0;
        double duration = 0;
        /// An `ui::AnimationOption` curve.
        unsigned curve = 0;
        bool showing = false;
    };
    using Hook = std::function<void(const Change&)>;

    KeyboardObserver(ui::ViewController& screen, Hook animations, Hook completion = nullptr);

    void startObserving();
    void stopObserving();
    bool isObserving() const { return shows_.active(); }

private:
    void keyboardChanges(const ns::Notification& notice, bool showing) const;

    std::weak_ptr<ui::ViewController> screen_;
    Hook animations_;
    Hook completion_;
    ns::ObserverToken shows_;
    ns::ObserverToken hides_;
};

} // namespace kvr
