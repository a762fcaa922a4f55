#pragma once
// What a profile's cover shows while its picture loads, or where there is none: a plain dark
// ground on which the header's white texts and the bar's white items read, rather than the
// avatar's silhouette blown up to the cover's size.
#include "ui/Image.h"

namespace kvr {

ui::ImagePtr coverPlaceholderImage();

} // namespace kvr
