/*
 * Sets the thumb picture for the normal state; the track's shape comes from trackRectForBounds.
 */
#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoSlider.h"

namespace kvr {

KvrEditVideoSlider::KvrEditVideoSlider(ui::Rect frame) : ui::Slider(frame)
{
    setThumbImage(ui::Image::named("video_slider_icon.png"), ui::ControlState::Normal);
}

} // namespace kvr
