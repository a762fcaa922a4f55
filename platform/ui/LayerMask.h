#pragma once
// A mask on a view's layer, as the renderer draws it: only what lies inside the mask's path shows
// of the view (its background, content, subviews and border). The path is a union of rectangles
// in the view's own coordinates (its bounds' size, origin at the top left). Kept on the view; a
// view has no mask by default.
#include "ui/View.h"

#include <optional>
#include <vector>

namespace ui {

void setLayerMask(View& view, std::optional<std::vector<Rect>> rects);
/// The rectangles of the view's mask, or none.
const std::vector<Rect>* layerMask(const View& view);

} // namespace ui
