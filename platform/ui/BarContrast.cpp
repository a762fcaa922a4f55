#include "ui/BarContrast.h"

#include "ui/Renderer.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ui {
namespace {

double channelLuminance(double value)
{
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const Color& color)
{
    return 0.2126 * channelLuminance(color.red) + 0.7152 * channelLuminance(color.green) + 0.0722 * channelLuminance(color.blue);
}

/// The colour of a premultiplied ARGB pixel laid over white, as a screen shows a see-through one.
Color barPixelOverWhite(uint32_t argb)
{
    const double alpha = ((argb >> 24) & 0xFF) / 255.0;
    const auto over = [alpha](uint32_t premultiplied) { return premultiplied / 255.0 + (1 - alpha); };
    return Color{over((argb >> 16) & 0xFF), over((argb >> 8) & 0xFF), over(argb & 0xFF), 1};
}

uint32_t barPixel(cairo_surface_t* surface, int x, int y)
{
    const auto* row = cairo_image_surface_get_data(surface) + static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

std::string barItemName(const View& item)
{
    if (!item.accessibilityLabel().empty())
        return item.accessibilityLabel();
    return item.visibleText();
}

/// Whether `item`, drawn alone, puts anything on its canvas.
bool drawsAnything(const View& item)
{
    const auto alone = renderImage(item);
    if (!alone)
        return false;
    const auto surface = alone->surface();
    cairo_surface_flush(surface.get());
    for (int y = 0; y < cairo_image_surface_get_height(surface.get()); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(surface.get()); ++x) {
            if ((barPixel(surface.get(), x, y) >> 24) != 0)
                return true;
        }
    }
    return false;
}

/// Whether a view in front of the bar (a guide laid over the screen, a dimming mask) takes the
/// touch at the item's centre: the person sees that view there, not the item on its bar.
bool coveredInFront(const View& item, Window& window)
{
    const Point centre = item.convertPoint({item.bounds().midX(), item.bounds().midY()}, &window);
    const View* front = window.hitTest(centre);
    return front && !front->isDescendantOf(&item) && !item.isDescendantOf(front);
}

/// The strongest contrast inside `area` (pixels) between a drawing with the item and one without
/// (1 when the item changes no pixel: drawn in the very colour under it).
double strongestContrast(const Image& with, const Image& without, const Rect& area)
{
    const auto shown = with.surface();
    const auto bare = without.surface();
    cairo_surface_flush(shown.get());
    cairo_surface_flush(bare.get());
    const int width = std::min(cairo_image_surface_get_width(shown.get()), cairo_image_surface_get_width(bare.get()));
    const int height = std::min(cairo_image_surface_get_height(shown.get()), cairo_image_surface_get_height(bare.get()));
    const int left = std::clamp(static_cast<int>(std::floor(area.x())), 0, width);
    const int top = std::clamp(static_cast<int>(std::floor(area.y())), 0, height);
    const int right = std::clamp(static_cast<int>(std::ceil(area.maxX())), 0, width);
    const int bottom = std::clamp(static_cast<int>(std::ceil(area.maxY())), 0, height);
    double strongest = 1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const uint32_t item = barPixel(shown.get(), x, y);
            const uint32_t under = barPixel(bare.get(), x, y);
            if (item != under)
                strongest = std::max(strongest, contrastRatio(barPixelOverWhite(item), barPixelOverWhite(under)));
        }
    }
    return strongest;
}

} // namespace

double contrastRatio(const Color& first, const Color& second)
{
    const double one = relativeLuminance(first);
    const double other = relativeLuminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

std::vector<BarItemContrast> barItemContrasts(const NavigationBar& bar)
{
    std::vector<BarItemContrast> contrasts;
    Window* window = bar.window();
    if (!window)
        return contrasts;
    const auto with = renderImage(*window);
    if (!with)
        return contrasts;
    const double scale = with->scale();
    for (const auto& item : bar.itemViews()) {
        if (item->isHidden() || !drawsAnything(*item) || coveredInFront(*item, *window))
            continue;
        item->setHidden(true);
        const auto without = renderImage(*window);
        item->setHidden(false);
        const Rect frame = item->convertRect(item->bounds(), window);
        const Rect area{frame.x() * scale, frame.y() * scale, frame.width() * scale, frame.height() * scale};
        contrasts.push_back({barItemName(*item), without ? strongestContrast(*with, *without, area) : 1});
    }
    return contrasts;
}

} // namespace ui
