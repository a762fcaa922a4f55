#include "Vender/Category/UIKit/UINavigationBar/UINavigationBar+Overlay.h"

namespace kvr::navigationbaroverlay {
namespace {

/// Marks the overlay among the bar's subviews.
constexpr long kBarOverlayTag = 0x6f76726c;

std::shared_ptr<ui::View> overlayOf(ui::NavigationBar& bar) { return bar.viewWithTag(kBarOverlayTag); }

} // namespace

void setOverlayColor(ui::NavigationBar& bar, const ui::Color& color)
{
    auto overlay = overlayOf(bar);
    if (!overlay) {
        overlay = std::make_shared<ui::View>(bar.bounds());
        overlay->setTag(kBarOverlayTag);
        overlay->setUserInteractionEnabled(false);
        overlay->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
        // Over the background (the bar's first subview), under the title and items.
        bar.insertSubview(overlay, 1);
    }
    overlay->setBackgroundColor(color);
}

void resetOverlay(ui::NavigationBar& bar)
{
    if (const auto overlay = overlayOf(bar))
        overlay->removeFromSuperview();
}

std::optional<ui::Color> overlayColor(ui::NavigationBar& bar)
{
    const auto overlay = overlayOf(bar);
    return overlay ? overlay->backgroundColor() : std::nullopt;
}

} // namespace kvr::navigationbaroverlay
