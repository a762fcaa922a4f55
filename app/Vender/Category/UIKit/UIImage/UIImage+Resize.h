#pragma once
// Sizing and cutting of pictures.
#include "ui/Image.h"

namespace kvr::imageresize {

/// The part of the picture's bitmap inside `rect` (in bitmap pixels, cut to the bitmap), as a new
/// picture at scale 1; nothing when the rectangle holds no pixel of the bitmap.
ui::ImagePtr croppedImage(const ui::ImagePtr& image, ui::Rect rect);

} // namespace kvr::imageresize
