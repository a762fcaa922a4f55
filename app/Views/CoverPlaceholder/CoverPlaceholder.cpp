/*
 * Supplies the cover placeholder as an image of one dark grey.
 */
#include "Views/CoverPlaceholder/CoverPlaceholder.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"

namespace kvr {

ui::ImagePtr coverPlaceholderImage() { return colorimage::imageWithColor(ui::Color::rgb(74, 74, 74)); }

} // namespace kvr
