/*
 * Stores each new value before calling changed(), so that a handler set on the item, such as the
 * bar's refresh, reads the new value.
 */
#include "ui/TabBarItem.h"

namespace ui {

void TabBarItem::setTitle(std::string title)
{
    title_ = std::move(title);
    changed();
}

void TabBarItem::setImage(ImagePtr image)
{
    image_ = std::move(image);
    changed();
}

void TabBarItem::setSelectedImage(ImagePtr image)
{
    selectedImage_ = std::move(image);
    changed();
}

void TabBarItem::setBadgeValue(std::optional<std::string> badge)
{
    badgeValue_ = std::move(badge);
    changed();
}

void TabBarItem::setImageInsets(EdgeInsets insets)
{
    imageInsets_ = insets;
    changed();
}

} // namespace ui
