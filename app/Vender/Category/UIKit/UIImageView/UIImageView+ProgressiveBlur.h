#pragma once
// Loading a picture from the web into an image view the gentle way: the placeholder shows at once,
// partial pictures show blurred while the bytes arrive, and the whole one fades in. A picture that
// cannot be loaded leaves the placeholder; a view given another address meanwhile keeps the newer one.
#include "ui/ImageView.h"

#include <string>

namespace kvr::progressiveblur {

void setImageWithURL(ui::ImageView& view, const std::string& url, ui::ImagePtr placeholder);

} // namespace kvr::progressiveblur
