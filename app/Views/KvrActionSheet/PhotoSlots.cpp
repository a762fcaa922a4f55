/*
 * Maps a picture list onto a row of buttons: with 2 images and 4 slots, slot 2 shows the
 * placeholder and slot 3 is hidden.
 */
#include "Views/KvrActionSheet/PhotoSlots.h"

namespace kvr::photoslots {

void redraw(std::span<const std::shared_ptr<ui::Button>> slots, const std::vector<ui::ImagePtr>& images)
{
    const auto empty = ui::Image::named("UploadImageButton");
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        slots[slot]->setBackgroundImage(slot < images.size() ? images[slot] : empty);
        slots[slot]->setHidden(slot > images.size());
    }
}

} // namespace kvr::photoslots
