/*
 * Makes one-colour pictures and a picture of the whole screen. imageWithColor asks the shared
 * cache first and on a miss generates the picture and stores it; nothing is removed, so the cache
 * grows with each new colour. The lock covers a lookup or a store, not the two together, so two
 * threads may both make the same colour, and the later store wins.
 */
#include "UIImage+Color.h"

#include "ui/Application.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/Window.h"

#include <fmt/format.h>

namespace kvr {
namespace {

// fmt prints the shortest digits that read back as the same number, so colours that differ even
// slightly, or only in opacity, get separate keys.
std::string describe(const ui::Color& color)
{
    return fmt::format("{} {} {} {}", color.red, color.green, color.blue, color.alpha);
}

} // namespace

UIColorCache& UIColorCache::sharedCache()
{
    static UIColorCache cache;
    return cache;
}

ui::ImagePtr UIColorCache::image(const ui::Color& color) const
{
    const std::lock_guard lock(mutex_);
    const auto found = colorImageCache_.find(describe(color));
    return found == colorImageCache_.end() ? nullptr : found->second;
}

void UIColorCache::setImage(const ui::ImagePtr& image, const ui::Color& color)
{
    const std::lock_guard lock(mutex_);
    colorImageCache_[describe(color)] = image;
}

namespace colorimage {

ui::ImagePtr generateImageWithColor(const ui::Color& color)
{
    return ui::Image::draw({1, 1}, ui::Screen::main().scale(), [&](cairo_t* cairo) {
        cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
        cairo_paint(cairo);
    });
}

ui::ImagePtr imageWithColor(const ui::Color& color)
{
    auto& cache = UIColorCache::sharedCache();
    // A stored null looks the same as a missing entry, so a picture that could not be made is
    // tried again.
    if (auto cached = cache.image(color))
        return cached;
    auto made = generateImageWithColor(color);
    cache.setImage(made, color);
    return made;
}

ui::ImagePtr clearColorImage()
{
    return ui::Image::named("Clear_color_image");
}

ui::ImagePtr screenshot()
{
    const auto screen = ui::Screen::main().bounds();
    return ui::Image::draw(screen.size, ui::Screen::main().scale(), [](cairo_t* cairo) {
        for (const auto& window : ui::Application::shared().windows()) {
            if (window->isHidden())
                continue;
            // Without the save and restore, one window's offset would add to the next one's.
            cairo_save(cairo);
            cairo_translate(cairo, window->frame().x(), window->frame().y());
            ui::renderInto(*window, cairo);
            cairo_restore(cairo);
        }
    });
}

} // namespace colorimage
} // namespace kvr
