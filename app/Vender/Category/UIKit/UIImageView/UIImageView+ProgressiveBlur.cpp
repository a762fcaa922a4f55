/*
 * Hands the view, address and placeholder to the shared web image loader, with progressive display
 * and fade-in switched on.
 */
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "ui/WebImage.h"

#include <utility>

namespace kvr::progressiveblur {

void setImageWithURL(ui::ImageView& view, const std::string& url, ui::ImagePtr placeholder)
{
    ui::WebImage::shared().setImage(view, url, std::move(placeholder), nullptr, {.progressive = true, .fadeIn = true});
}

} // namespace kvr::progressiveblur
