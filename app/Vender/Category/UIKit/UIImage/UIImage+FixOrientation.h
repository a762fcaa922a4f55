#pragma once
// Turning a camera picture upright. A picture's bitmap is stored as the sensor saw it; its
// orientation tells how to show it.
#include "ui/Image.h"

namespace kvr::imageorientation {

enum class ImageOrientation {
    Up = 0, Down = 1, Left = 2, Right = 3, UpMirrored = 4, DownMirrored = 5, LeftMirrored = 6, RightMirrored = 7
};

/// Orientations whose upright picture has width and height exchanged.
bool isTransposed(ImageOrientation orientation);

/// The picture drawn upright: the same object for Up, else a new bitmap (sides exchanged for the
/// transposed orientations). An orientation outside the eight gives the picture unchanged.
ui::ImagePtr fixOrientation(const ui::ImagePtr& image, ImageOrientation orientation);

} // namespace kvr::imageorientation
