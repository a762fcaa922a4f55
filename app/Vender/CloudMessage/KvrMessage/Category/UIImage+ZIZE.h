#pragma once
// Pictures of the chat integration: named pictures or files, sticker pictures, and the scaling of
// pictures before an upload. Sizes and pixel counts are the picture's size in points.
//
// Sticker names and catalogs come from peers' messages: a name or catalog that is empty or holds
// "/", "\" or "." gives no picture, and a file is taken only when it is a regular file that, links
// resolved, lies inside the sticker folder.
#include "Vender/Category/UIKit/UIImage/UIImage+FixOrientation.h"
#include "ui/Geometry.h"
#include "ui/Image.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace kvr::zizeimage {

/// The picture the asset catalogue draws for `name`; nothing when it has no entry.
ui::ImagePtr cataloguedImage(std::string_view name);
/// The named picture, else the picture in the file at that path.
ui::ImagePtr fetchImage(std::string_view nameOrPath);
/// The sticker `chartletId` of `catalog`: catalog "default" is a named picture, any other a file of
/// the kit bundle's "Emoticon/Chartlet/<catalog>/content" (see chartletFile).
ui::ImagePtr fetchChartlet(std::string_view chartletId, std::string_view catalog);

/// Whether a peer's sticker name or catalog may name a file: not empty, no "/", "\" or ".".
bool isPlainComponent(std::string_view name);
/// The file of sticker `name` in `folder`: the type is the extension of the first file listed (by
/// name); at scale 3 "@3x" is tried, then "@2x" (at other scales only "@2x"), then the bare name.
std::optional<std::filesystem::path> chartletFile(const std::filesystem::path& folder, std::string_view name);
/// The picture of a sticker file, at the scale its "@2x"/"@3x" mark names.
ui::ImagePtr chartletImage(const std::filesystem::path& file);

/// imageForUpload at 1228800 pixels, turned upright.
ui::ImagePtr imageForAvatarUpload(const ui::ImagePtr& image,
                                  imageorientation::ImageOrientation orientation = imageorientation::ImageOrientation::Up);
/// A picture above `maxPixels` with a side more than three times the other is scaled to at most
/// 4000000 pixels, any other to at most `maxPixels`.
ui::ImagePtr imageForUpload(const ui::ImagePtr& image, double maxPixels);
/// The picture itself when the limit is 0, it has fewer pixels, or the ratio is within 1 %; else
/// scaled down to the limit.
ui::ImagePtr scaleWithMaxPixels(const ui::ImagePtr& image, double maxPixels);
/// The picture itself when it fits; nothing for a side of 0; else fitted into the size.
ui::ImagePtr scaleToSize(const ui::ImagePtr& image, ui::Size size);
/// A new picture of the whole-point size at scale 1, the picture stretched over it.
ui::ImagePtr drawImageWithSize(const ui::ImagePtr& image, ui::Size size);

} // namespace kvr::zizeimage
