#pragma once
// Pictures made ready for upload: JPEG data under the upload size limit, and scaled copies.
#include "ui/Image.h"

#include <cstddef>
#include <string>

namespace kvr::imagecompress {

/// The most bytes an uploaded picture should take (400 KiB).
inline constexpr size_t kMaxUploadBytes = 409600;

/// JPEG at quality 1.0 when it fits `maxBytes`; else 0.9, 0.8, ... down to 0.1 until one fits.
/// The 0.1 encoding is returned even when it is still too long. Empty when the image cannot be
/// encoded.
std::string kvrCompressImage(const ui::Image& image, size_t maxBytes = kMaxUploadBytes);
/// The image itself when both sides are at most 800 points (or a side is 0); otherwise a copy
/// scaled to fit 800 x 800 at scale 1.
ui::ImagePtr compressedImage(const ui::ImagePtr& image);
/// 1.0 when the full-quality JPEG fits the limit, else the limit divided by its length.
double compressionQuality(const ui::Image& image);
/// JPEG at `quality` clamped to 0 to 1.
std::string compressedData(const ui::Image& image, double quality);
/// JPEG at compressionQuality().
std::string compressedData(const ui::Image& image);
/// The image stretched into `size` points at scale 1; nothing for an empty size.
ui::ImagePtr reSizeImagetoSize(const ui::Image& image, ui::Size size);

} // namespace kvr::imagecompress
