#include "Vender/Category/UIKit/UINavigationBar/UINavigationBar+Overlay.h"

#include "ui/Painter.h"
#include "ui/Screen.h"

namespace kvr::navigationbaroverlay {
namespace {

/// Marks the overlay among the bar's subviews.
constexpr long kBarOverlayTag = 0x6f76726c;

/// The overlay: it fills the bar's background and status-bar area with its colour, and keeps the
/// bar's own tint, which it clears while it is on the bar, so that only its colour shows.
class BarOverlayView final : public ui::View {
public:
    explicit BarOverlayView(ui::NavigationBar& bar) : ui::View(bar.bounds()), barTint_(bar.barTintColor())
    {
        setTag(kBarOverlayTag);
        setUserInteractionEnabled(false);
        setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
        bar.setBarTintColor(ui::Color::clearColor());
    }

    void giveBackTint(ui::NavigationBar& bar) const { bar.setBarTintColor(barTint_); }
    const ui::Color& colour() const { return colour_; }
    void setColour(const ui::Color& colour) { colour_ = colour; }

    void draw(cairo_t* cairo, ui::Rect) const override
    {
        // The status bar above the bar takes the colour too, as the bar's own fill does.
        const double statusBar = ui::Screen::statusBarHeight;
        ui::paint::setColor(cairo, colour_);
        cairo_rectangle(cairo, 0, -statusBar, bounds().width(), bounds().height() + statusBar);
        cairo_fill(cairo);
    }

private:
    std::optional<ui::Color> barTint_;
    ui::Color colour_ = ui::Color::clearColor();
};

std::shared_ptr<BarOverlayView> overlayOf(ui::NavigationBar& bar)
{
    return std::dynamic_pointer_cast<BarOverlayView>(bar.viewWithTag(kBarOverlayTag));
}

} // namespace

void setOverlayColor(ui::NavigationBar& bar, const ui::Color& color)
{
    auto overlay = overlayOf(bar);
    if (!overlay) {
        overlay = std::make_shared<BarOverlayView>(bar);
        // Over the background (the bar's first subview), under the title and items.
        bar.insertSubview(overlay, 1);
    }
    overlay->setColour(color);
}

void resetOverlay(ui::NavigationBar& bar)
{
    if (const auto overlay = overlayOf(bar)) {
        overlay->giveBackTint(bar);
        overlay->removeFromSuperview();
    }
}

std::optional<ui::Color> overlayColor(ui::NavigationBar& bar)
{
    const auto overlay = overlayOf(bar);
    return overlay ? std::optional(overlay->colour()) : std::nullopt;
}

} // namespace kvr::navigationbaroverlay
