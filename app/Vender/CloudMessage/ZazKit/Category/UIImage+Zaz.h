#pragma once
// Pictures of the chat kit: named pictures of its resource bundle, named pictures or files, sticker
// pictures of the application's own sticker folders, and the display size of a picture message.
// A view's frame parts by name are kvr::frame (UIView+Frame.h), its controller frame::viewController.
#include "ui/Geometry.h"
#include "ui/Image.h"

#include <string_view>

namespace kvr::zazimage {

/// The named picture "<kit bundle name>/<name>".
ui::ImagePtr zaz_imageInKit(std::string_view name);
/// The named picture, else the picture in the file at that path.
ui::ImagePtr zaz_fetchImage(std::string_view nameOrPath);
/// Catalog "default": the named picture; any other catalog must be a sticker catalog the emoticon
/// manager found, and its picture is read from the application's "Chartlet/<catalog>/content".
ui::ImagePtr zaz_fetchChartlet(std::string_view imageName, std::string_view catalogId);
/// The fit rule of picture messages, in whole numbers (a zero divisor gives 0).
ui::Size zaz_sizeWithImageOriginSize(ui::Size originSize, ui::Size minSize, ui::Size maxSize);

} // namespace kvr::zazimage
