#pragma once
// A colour laid over a navigation bar's background, under its title and items, for screens whose
// bar fades in as their content scrolls (a god's page starts with a clear bar over its cover).
// `resetOverlay` takes the overlay away, leaving the bar as it was.
#include "ui/Color.h"
#include "ui/NavigationBar.h"

#include <optional>

namespace kvr::navigationbaroverlay {

/// Shows `color` (with its alpha) over the bar's background, making the overlay on first use.
void setOverlayColor(ui::NavigationBar& bar, const ui::Color& color);
/// Removes the overlay, when there is one.
void resetOverlay(ui::NavigationBar& bar);
/// The overlay's colour; nothing without an overlay.
std::optional<ui::Color> overlayColor(ui::NavigationBar& bar);

} // namespace kvr::navigationbaroverlay
