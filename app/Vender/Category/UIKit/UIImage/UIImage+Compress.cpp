/*
 * Makes pictures smaller in two independent ways: a lower JPEG quality, either stepped down until
 * the data fits or estimated once from the full-quality length, and fewer pixels through a redraw
 * at scale 1.
 */
#include "UIImage+Compress.h"

#include "foundation/Log.h"

#include <algorithm>

namespace kvr::imagecompress {
namespace {

constexpr double kMaxSide = 800;
constexpr int kFirstLowerTenths = 9;
constexpr int kLastTenths = 1;

} // namespace

std::string kvrCompressImage(const ui::Image& image, size_t maxBytes)
{
    auto data = image.jpegData(1.0);
    // Qualities in whole tenths, so that 0.1 is reached exactly.
    for (int tenths = kFirstLowerTenths; data.size() > maxBytes && tenths >= kLastTenths; --tenths)
        data = image.jpegData(tenths / 10.0);
    if (data.empty())
        KVR_LOGW("picture could not be encoded as JPEG");
    return data;
}

ui::ImagePtr compressedImage(const ui::ImagePtr& image)
{
    if (!image)
        return nullptr;
    const auto size = image->size();
    if ((size.width <= kMaxSide && size.height <= kMaxSide) || size.width <= 0 || size.height <= 0)
        return image;
    // The smaller ratio keeps the shape and fits both sides: 1600 x 1200 gives min(0.5, 0.67) =
    // 0.5, so 800 x 600.
    const double ratio = std::min(kMaxSide / size.width, kMaxSide / size.height);
    return reSizeImagetoSize(*image, {size.width * ratio, size.height * ratio});
}

double compressionQuality(const ui::Image& image)
{
    const auto length = image.jpegData(1.0).size();
    if (length <= kMaxUploadBytes || length == 0)
        return 1.0;
    // An 819200-byte encoding gives 0.5. This is an estimate, since JPEG length does not shrink in
    // step with quality, so the data made with it can still exceed the limit.
    return static_cast<double>(kMaxUploadBytes) / static_cast<double>(length);
}

std::string compressedData(const ui::Image& image, double quality)
{
    return image.jpegData(std::clamp(quality, 0.0, 1.0));
}

std::string compressedData(const ui::Image& image)
{
    return compressedData(image, compressionQuality(image));
}

ui::ImagePtr reSizeImagetoSize(const ui::Image& image, ui::Size size)
{
    const auto source = image.surface();
    const auto from = image.size();
    return ui::Image::draw(size, 1, [&](cairo_t* cairo) {
        if (!source || from.width <= 0 || from.height <= 0)
            return;
        cairo_scale(cairo, size.width / from.width, size.height / from.height);
        // Applied to the drawing before the scale above: stored pixels first become points, then
        // those points are stretched to the target size.
        cairo_scale(cairo, 1 / image.scale(), 1 / image.scale());
        cairo_set_source_surface(cairo, source.get(), 0, 0);
        cairo_paint(cairo);
    });
}

} // namespace kvr::imagecompress
