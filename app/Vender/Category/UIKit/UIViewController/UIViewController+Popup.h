#pragma once
// Shows another screen as a pop-up inside a screen's own view: the child's view centred over a
// full-screen background that dims the screen (black at 0.4); a tap on the dimming closes the
// pop-up. A screen shows one pop-up at a time: another present while one is shown is ignored and
// its completion never runs; dismissing with nothing shown does nothing.
#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr::popup {

void presentPopupViewController(ui::ViewController& presenter, const std::shared_ptr<ui::ViewController>& child, bool animated,
                                std::function<void()> completion);
void dismissPopupViewControllerAnimated(ui::ViewController& presenter, bool animated, std::function<void()> completion);

std::shared_ptr<ui::ViewController> popupViewController(ui::ViewController& presenter);

} // namespace kvr::popup
