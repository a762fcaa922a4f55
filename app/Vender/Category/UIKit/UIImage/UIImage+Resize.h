#pragma once
// Resizing and turning pictures with a chosen smoothing: to a size, to fit or fill bounds, and by
// an angle. The bitmap is drawn turned upright by its orientation (up unless given). A picture of
// no size, or a size that cannot be drawn, gives nothing and one log line.
#include "Vender/Category/UIKit/UIImage/UIImage+FixOrientation.h"
#include "ui/View.h"
#include "ui/Image.h"
#include "ui/Transform.h"

namespace kvr::imageresize {

using imageorientation::ImageOrientation;

/// How smoothly a bitmap is scaled (the platform's numbering).
enum class InterpolationQuality { Default = 0, None = 1, Low = 2, High = 3, Medium = 4 };

/// The turn (and mirroring) that shows a bitmap of `size` upright in a bitmap context, whose y
/// axis points up.
ui::Transform transformForOrientation(ui::Size size, ImageOrientation orientation);

/// An opaque bitmap of the whole-point `size` at scale 1 with the bitmap drawn under `transform`,
/// into the rectangle of `size` or, with `drawTransposed`, of its sides exchanged.
ui::ImagePtr resizedImage(const ui::ImagePtr& image, ui::Size size, const ui::Transform& transform,
                          bool drawTransposed, InterpolationQuality quality);
/// The picture upright at `size`. The bitmap is drawn transposed only for the orientations whose
/// sides are exchanged.
ui::ImagePtr resizedImage(const ui::ImagePtr& image, ui::Size size, InterpolationQuality quality,
                          ImageOrientation orientation = ImageOrientation::Up);
/// The picture scaled to fit (ScaleAspectFit) or to fill (ScaleAspectFill) `bounds`, then as
/// resizedImage; any other mode gives nothing and the log line "Unsupported content mode: <n>".
ui::ImagePtr resizedImageWithContentMode(const ui::ImagePtr& image, ui::ContentMode mode, ui::Size bounds,
                                         InterpolationQuality quality,
                                         ImageOrientation orientation = ImageOrientation::Up);
/// The picture turned by `degrees` about its centre, on a transparent canvas of the turned
/// picture's bounding box, at scale 1.
ui::ImagePtr rotatedByDegrees(const ui::ImagePtr& image, double degrees);
/// The part of the picture's bitmap inside `rect` (in bitmap pixels, cut to the bitmap), as a new
/// picture at scale 1; nothing when the rectangle holds no pixel of the bitmap.
ui::ImagePtr croppedImage(const ui::ImagePtr& image, ui::Rect rect);

} // namespace kvr::imageresize
