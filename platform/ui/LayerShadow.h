#pragma once
// The shadow a view casts under everything it draws (its background, content, subviews and
// border), as the renderer draws it: the drawn shape, blurred, offset and in the shadow's colour.
// Kept on the view; a view casts none by default.
#include "ui/Painter.h"

#include <optional>

namespace ui {

void setLayerShadow(View& view, std::optional<paint::Shadow> shadow);
/// The view's shadow, or none.
const paint::Shadow* layerShadow(const View& view);

} // namespace ui
