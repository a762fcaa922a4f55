#pragma once
// Tints, masks, borders, scaling and cropping of pictures. Each operation draws a new picture and
// leaves the given one as it is. A picture's bitmap is stored as the camera saw it; the operations
// that care take its orientation (up unless given). A picture of no size, or one that cannot be
// drawn, gives nothing (and one log line) rather than a picture without pixels.
#include "Vender/Category/UIKit/UIImage/UIImage+FixOrientation.h"
#include "ui/Image.h"

namespace kvr::imagezv {

using imageorientation::ImageOrientation;

/// The picture at scale 1 with the colour laid over it at half its opacity.
ui::ImagePtr imageWithTint(const ui::ImagePtr& image, const ui::Color& color);
/// The picture's opaque parts in the colour, at the picture's size and scale.
ui::ImagePtr overlayWithColor(const ui::ImagePtr& image, const ui::Color& color);
/// The picture with the colour laid over the parts the picture covers.
ui::ImagePtr imageWithOverlayColor(const ui::ImagePtr& image, const ui::Color& color);
/// The picture shown through a mask picture: where the mask is black the picture shows, where it
/// is white it does not (the mask stretched over the picture).
ui::ImagePtr maskImage(const ui::ImagePtr& image, const ui::ImagePtr& mask);
/// The picture stretched into `size` points at the screen's scale.
ui::ImagePtr renderAtSize(const ui::ImagePtr& image, ui::Size size);
/// A picture of the mask's size, showing the picture centred and scaled to cover it, through the
/// mask's opacity.
ui::ImagePtr maskWithImage(const ui::ImagePtr& image, const ui::ImagePtr& mask);
/// The picture cut to its inscribed oval, with the oval's outline in the colour at `width`.
ui::ImagePtr imageWithBorder(const ui::ImagePtr& image, double width, const ui::Color& color);

/// The bitmap turned upright and scaled by target width / bitmap width into a context of the
/// target (sides exchanged for the transposed orientations). The same picture when the bitmap
/// already has the target's pixel size.
ui::ImagePtr scaleToSize(const ui::ImagePtr& image, ui::Size size, ImageOrientation orientation = ImageOrientation::Up);
ui::ImagePtr resizedImageToSize(const ui::ImagePtr& image, ui::Size size, ImageOrientation orientation = ImageOrientation::Up);
/// The size the fit rule gives a bitmap of `pixels` in `box`: kept when smaller and not to be
/// enlarged, else the side that fits first takes the box's length and the other follows, cut to
/// whole points. For the transposed orientations the box is turned first.
ui::Size sizeToFit(ui::Size pixels, ui::Size box, bool scaleIfSmaller, ImageOrientation orientation);
/// The picture scaled to the fit rule's size.
ui::ImagePtr resizedImageToFitInSize(const ui::ImagePtr& image, ui::Size box, bool scaleIfSmaller,
                                     ImageOrientation orientation = ImageOrientation::Up);
/// The fit rule, but a picture more than three times as tall as wide (or wide as tall) is first
/// cut to 1 x 2 (2 x 1) around its centre, at least 80 points on the short side.
ui::ImagePtr resizedImageToFitInSizeAutoCrop(const ui::ImagePtr& image, ui::Size box, bool scaleIfSmaller,
                                             ImageOrientation orientation = ImageOrientation::Up);
/// The picture scaled to cover `size` and cut to it around its centre, at scale 1.
ui::ImagePtr imageByScalingAndCroppingForSize(const ui::ImagePtr& image, ui::Size size);
/// The part of the picture inside `rect` (points), at scale 1; the picture itself for its whole
/// bounds. Parts of the rectangle outside the picture stay transparent.
ui::ImagePtr imageByCropping(const ui::ImagePtr& image, ui::Rect rect);
/// The part inside `rect` of the picture as shown upright, upright.
ui::ImagePtr imageByCropping(const ui::ImagePtr& image, ui::Rect rect, ImageOrientation orientation);
/// An opaque picture of `size` at scale 1 with the bitmap turned by its orientation (mirroring
/// aside), fitted and centred.
ui::ImagePtr resizedImage(const ui::ImagePtr& image, ui::Size size, ImageOrientation orientation);
/// The picture at scale 1 clipped to corners of `radius`.
ui::ImagePtr imageWithRoundedCornersSize(const ui::ImagePtr& image, double radius);

} // namespace kvr::imagezv
