#pragma once
// The responder chain: views and view controllers hand events they do not handle to the next
// responder. A view's next responder is the controller whose root view it is, else its superview;
// a controller's is its root view's superview, else its parent controller. Touches are the events
// that travel it here; by default each responder passes them on, and the chain ends quietly.
#include "ui/Geometry.h"

#include <vector>

namespace ui {

/// One finger on the screen, in window coordinates.
struct Touch {
    Point location;
    /// Taps in quick succession this touch ends (1 single, 2 double, ...).
    int tapCount = 1;
};
using Touches = std::vector<Touch>;

class Responder {
public:
    virtual ~Responder() = default;

    /// The next responder in the chain; nothing at its end.
    virtual Responder* nextResponder() const = 0;

    virtual void touchesBegan(const Touches& touches);
    virtual void touchesMoved(const Touches& touches);
    virtual void touchesEnded(const Touches& touches);
};

} // namespace ui
