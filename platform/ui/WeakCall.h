#pragma once
// Binds a member of a screen (or view) to a weak pointer, for replies that may arrive after the
// screen has gone: the call does nothing then.
//
//     request->start(weakCall(this, &Screen::replyArrived), weakCall(this, &Screen::requestFailed));
//     button->addAction(ControlEvent::TouchUpInside, weakAction(this, &Screen::confirmButtonAction));
#include <memory>
#include <utility>

namespace ui {

template <class Object, class Result, class... Parameters>
auto weakCall(Object* self, Result (Object::*member)(Parameters...))
{
    auto weak = self->weak_from_this();
    return [weak, member](auto&&... arguments) {
        if (auto locked = weak.lock())
            (static_cast<Object*>(locked.get())->*member)(std::forward<decltype(arguments)>(arguments)...);
    };
}

/// A member without parameters bound the same way, for callers that pass something it does not
/// need (a control event's control, a gesture's recogniser, a bar item).
template <class Object, class Result>
auto weakAction(Object* self, Result (Object::*member)())
{
    auto weak = self->weak_from_this();
    return [weak, member](auto&&...) {
        if (auto locked = weak.lock())
            (static_cast<Object*>(locked.get())->*member)();
    };
}

} // namespace ui
