#pragma once
// Where a finger lands, as on a phone: the windows on screen front to back (alerts, the keyboard
// and its keypad, the app's window with its HUDs, overlays and presented sheets), and in the first
// one that takes the touch at the point its front-most view that takes touches. A finger aimed at a
// view reaches it only when nothing in front covers it there; otherwise the landing says why, in
// words a person would use ("an alert covers the Button", "the Button lies outside the screen;
// scroll to reach it").
#include "ui/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;

struct Landing {
    /// The view that takes the touch; null when the finger reaches nothing that takes touches.
    View* view = nullptr;
    /// The point in the coordinates of the view's window.
    Point inWindow;
    /// Why the finger does not reach what it was aimed at; empty when it does.
    std::string refusal;

    explicit operator bool() const { return view != nullptr; }
};

class HitTest {
public:
    /// The front-most view that takes touches at `point` of the screen.
    static Landing atPoint(Point point);
    /// A finger on the centre of `target`: refused when the target is hidden, disabled, off the
    /// screen or its list's visible part, or covered by what lies in front of it there (another
    /// window, or a view of its own window that paints over it); a label's text over its button and
    /// a ring drawn around a text leave the target in reach.
    static Landing onView(View& target);
    /// Every visible view of the windows on screen, front to back.
    static std::vector<std::shared_ptr<View>> frontToBack();
    /// What a person would say covers what lies behind `front`, a view the finger landed on:
    /// "an alert", "an action sheet", "the keyboard", "a HUD", or the outermost view it belongs to.
    static std::string cover(const View& front);
    /// The view as a person names it: its class and the text it shows or its label.
    static std::string named(const View& view);
    /// Lays out every window, as the screen does before it shows a frame.
    static void layOutWindows();
};

} // namespace ui
