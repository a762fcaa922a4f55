#pragma once
// The photo slots of the upload forms (feedback, supplementary evidence): a row of square buttons
// that show the picked photos in order, then one empty slot ("UploadImageButton") while there is
// room, the others hidden.
#include "ui/Button.h"

#include <memory>
#include <span>
#include <vector>

namespace kvr::photoslots {

/// Shows `images` in `slots` by the rule above; slot 0 is never hidden.
void redraw(std::span<const std::shared_ptr<ui::Button>> slots, const std::vector<ui::ImagePtr>& images);

} // namespace kvr::photoslots
