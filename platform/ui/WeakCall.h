#pragma once
// Binds a member function to a weak reference of its object, for callbacks that may arrive after
// the object has gone (request replies, animation ends, refresh actions): the call does nothing
// then. The object must be held by a std::shared_ptr (views and controllers always are).
//
//     request->start(ui::weakCall(this, &Screen::settingsArrived));
#include <functional>
#include <memory>
#include <utility>

namespace ui {

template <typename T, typename Method>
auto weakCall(T* object, Method method)
{
    const std::weak_ptr<T> weak = std::static_pointer_cast<T>(object->shared_from_this());
    return [weak, method](auto&&... args) {
        if (const auto strong = weak.lock())
            std::invoke(method, *strong, std::forward<decltype(args)>(args)...);
    };
}

/// A member without parameters bound the same way, for callers that pass something it does not
/// need (a control event's control, a gesture's recogniser, a bar item).
template <typename T, typename Result>
auto weakAction(T* object, Result (T::*method)())
{
    const std::weak_ptr<T> weak = std::static_pointer_cast<T>(object->shared_from_this());
    return [weak, method](auto&&...) {
        if (const auto strong = weak.lock())
            ((*strong).*method)();
    };
}

} // namespace ui
