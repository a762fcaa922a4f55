#pragma once
// Shows another screen as a pop-up inside a screen's own view: the child's view centred (offset by
// the child's popupViewOffset), sliding up from below the screen or, with the cross-dissolve
// transition style of the presenting screen, fading in, over a full-screen background that dims
// the screen (black at 0.4, a tap closes the pop-up) or, with useBlurForPopup, shows a blurred
// snapshot of it (no tap). Both moves take 0.25 s. A screen shows one pop-up at a time: another
// present while one is shown is ignored and its completion never runs; dismissing with nothing
// shown does nothing. The values are kept on the presenting screen and go with it.
#include "ui/Geometry.h"
#include "ui/ImageView.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr::popup {

void presentPopupViewController(ui::ViewController& presenter, const std::shared_ptr<ui::ViewController>& child, bool animated,
                                std::function<void()> completion);
void dismissPopupViewControllerAnimated(ui::ViewController& presenter, bool animated, std::function<void()> completion);

std::shared_ptr<ui::ViewController> popupViewController(ui::ViewController& presenter);
void setPopupViewController(ui::ViewController& presenter, std::shared_ptr<ui::ViewController> child);
bool useBlurForPopup(ui::ViewController& presenter);
void setUseBlurForPopup(ui::ViewController& presenter, bool useBlur);
ui::Point popupViewOffset(ui::ViewController& controller);
void setPopupViewOffset(ui::ViewController& controller, ui::Point offset);
/// The background of the current (or last) pop-up.
std::shared_ptr<ui::ImageView> popupBackgroundView(ui::ViewController& presenter);

/// The child's view centred on the screen, moved by the child's offset.
ui::Rect getPopupFrameForViewController(ui::ViewController& child);
/// The presenting screen's view drawn at scale 1, and its blurred form.
ui::ImagePtr getScreenImage(ui::ViewController& presenter);
ui::ImagePtr getBlurredImage(const ui::ImagePtr& image);

} // namespace kvr::popup
