#pragma once
// One-colour pictures for bar and button backgrounds, their shared cache, and a picture of the
// whole screen.
#include "ui/Image.h"

#include <map>
#include <mutex>
#include <string>

namespace kvr {

/// One-colour pictures by colour; made once, kept for the run of the program.
class UIColorCache {
public:
    static UIColorCache& sharedCache();

    ui::ImagePtr image(const ui::Color& color) const;
    void setImage(const ui::ImagePtr& image, const ui::Color& color);

private:
    mutable std::mutex mutex_;
    std::map<std::string, ui::ImagePtr> colorImageCache_;
};

namespace colorimage {

/// A 1 x 1 point picture at the screen's scale filled with the colour; not cached.
ui::ImagePtr generateImageWithColor(const ui::Color& color);
/// The same picture, made once per colour and then taken from the shared cache.
ui::ImagePtr imageWithColor(const ui::Color& color);
/// The bundled picture "Clear_color_image".
ui::ImagePtr clearColorImage();
/// Every window of the application, back to front, drawn into one picture of the screen's size.
ui::ImagePtr screenshot();

} // namespace colorimage
} // namespace kvr
