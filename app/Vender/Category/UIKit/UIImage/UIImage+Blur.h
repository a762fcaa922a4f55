#pragma once
// Blurs for pop-up backgrounds and the named colour filter.
#include "ui/Image.h"

#include <optional>
#include <string_view>

namespace kvr::imageblur {

/// The picture blurred (three box passes approximating a Gaussian of `radius` points), its
/// saturation scaled by `saturationDeltaFactor`, the effect clipped to `maskImage` when given and
/// covered with `tintColor` when given. Nothing (logged) for a picture smaller than 1 x 1.
ui::ImagePtr applyBlurWithRadius(const ui::Image& image, double radius, std::optional<ui::Color> tintColor,
                                 double saturationDeltaFactor, const ui::ImagePtr& maskImage);

/// A quick blur (one 11 x 11 box) of the picture, opaque. Nothing, and the log line "No
/// pixelbuffer", when the picture has no pixels or no buffer can be had.
ui::ImagePtr accelerateBlurWithImage(const ui::Image& image);

/// The picture through the named filter; "CIPhotoEffectMono" gives a monochrome look. Nothing
/// (logged) for a filter this client does not have.
ui::ImagePtr filterImage(const ui::Image& image, std::string_view filterName);

} // namespace kvr::imageblur
