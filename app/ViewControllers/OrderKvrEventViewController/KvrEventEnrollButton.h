#pragma once
// The sign-up button "报名" of an event item's page and its order form, and the layout both share:
// the content from the top layout guide down to the button, the button 44 pt high along the bottom.
#include "ui/Button.h"

#include <functional>

namespace ui {
class ViewController;
class View;
}

namespace kvr {

/// The button in the theme colour, "报名" in the body font, running `action` on touch-up-inside.
ui::ButtonPtr kvrEventEnrollButton(std::function<void()> action);

/// Lays out `content` and `button` in `screen`'s view.
void layOutAboveKvrEventEnrollButton(ui::ViewController& screen, ui::View& content, ui::Button& button);

} // namespace kvr
