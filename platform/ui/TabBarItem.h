/*
 * Holds one tab's values privately behind setters that report each change, while tag and enabled
 * are plain fields whose assignment notifies nobody.
 */
#pragma once
// What a screen shows in the tab bar: a title, an image and a selected image, and a badge.
#include "ui/BarItem.h"
#include "ui/Geometry.h"
#include "ui/Image.h"

#include <optional>
#include <string>

namespace ui {

class TabBarItem : public BarItemBase {
public:
    TabBarItem() = default;
    TabBarItem(std::string title, ImagePtr image, ImagePtr selectedImage)
        : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage))
    {
    }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    // Returned as stored, so it may be null; the normal image is not substituted here.
    const ImagePtr& selectedImage() const { return selectedImage_; }
    void setSelectedImage(ImagePtr image);
    const std::optional<std::string>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(std::optional<std::string> badge);
    const EdgeInsets& imageInsets() const { return imageInsets_; }
    void setImageInsets(EdgeInsets insets);
    long tag = 0;
    bool enabled = true;

private:
    std::string title_;
    ImagePtr image_;
    ImagePtr selectedImage_;
    // Empty optional means no badge was given, which the item keeps distinct from a badge with
    // empty text.
    std::optional<std::string> badgeValue_;
    EdgeInsets imageInsets_;
};

} // namespace ui
