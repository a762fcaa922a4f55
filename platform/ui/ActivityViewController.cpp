/*
 * Builds a dimmed sheet with a single cancel button and sends every ending through finish(), which
 * dismisses the sheet first and calls the completion handler afterwards.
 */
#include "ui/ActivityViewController.h"

#include "ui/Button.h"
#include "ui/Screen.h"

namespace ui {

void ActivityViewController::loadView()
{
    ViewController::loadView();
    view()->setBackgroundColor(Color::white(0, 0.4));
    const Rect screen = Screen::main().bounds();
    auto cancel = std::make_shared<Button>(Rect{8, screen.height() - 65, screen.width() - 16, 57});
    cancel->setTitle("取消");
    cancel->setTitleColor(Color::rgb(0, 122, 255));
    cancel->setBackgroundColor(Color::whiteColor());
    cancel->setCornerRadius(10);
    // The button belongs to this controller's view, so a strong pointer in its action would form a
    // cycle and keep the controller alive.
    std::weak_ptr<ViewController> weak = weak_from_this();
    cancel->addAction(ControlEvent::TouchUpInside, [weak](Control&) {
        if (auto self = std::static_pointer_cast<ActivityViewController>(weak.lock()))
            self->finish({}, false);
    });
    view()->addSubview(cancel);
}

void ActivityViewController::finish(const std::string& activityType, bool completed)
{
    // Keeps the controller alive until the dismissal has run its block; the controller must
    // already be owned by a shared_ptr.
    auto self = std::static_pointer_cast<ActivityViewController>(shared_from_this());
    dismissViewController(true, [self, activityType, completed] {
        if (auto completion = std::move(self->completionHandler))
            completion(activityType, completed);
    });
}

} // namespace ui
