/*
 * Finds pictures by name, path or sticker id, and shrinks pictures for upload. A sticker passes
 * from the name check through the folder listing to a file whose resolved place is checked, and is
 * then loaded at the scale in its name. An upload picks a pixel limit, turns it into a target
 * size, fits the picture into that and redraws it. Null marks a failure at each stage and is
 * passed on.
 */
#include "UIImage+ZIZE.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Resize.h"
#include "Vender/CloudMessage/KvrMessage/Util/ZIZEDevice.h"
#include "Vender/CloudMessage/ZazKit/ZazKit.h"

#include "ui/ImageCatalog.h"
#include "ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

namespace kvr::zizeimage {
namespace {

namespace fs = std::filesystem;

/// The entries of `folder` that are regular files, by name.
std::vector<fs::path> listedFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    // The error-code overloads do not throw, so a folder that cannot be opened gives an empty
    // list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            files.push_back(it->path());
    // Directory order is unspecified; sorting keeps the first file, whose extension chartletFile
    // uses, the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

/// Whether `file`, links resolved, is a regular file inside `folder`.
bool regularFileInside(const fs::path& file, const fs::path& folder)
{
    std::error_code error;
    // Resolving fails for a path that does not exist, so a missing candidate ends here.
    const auto resolved = fs::canonical(file, error);
    if (error || !fs::is_regular_file(resolved, error))
        return false;
    const auto root = fs::canonical(folder, error);
    if (error)
        return false;
    // The comparison goes by path component: under root /a/b, /a/b/x gives "x" and /a/bc gives
    // "../bc", which a plain text prefix would take for inside.
    const auto relative = resolved.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

ui::ImagePtr cataloguedImage(std::string_view name)
{
    // The catalogue is asked first, under the canonical name, so a name without an entry never
    // reaches Image::named.
    if (!ui::ImageCatalog::shared().sizeOf(ui::Image::canonicalName(name)))
        return nullptr;
    return ui::Image::named(name);
}

ui::ImagePtr fetchImage(std::string_view nameOrPath)
{
    if (auto named = cataloguedImage(nameOrPath))
        return named;
    return nameOrPath.empty() ? nullptr : ui::Image::fromFile(fs::path(nameOrPath));
}

bool isPlainComponent(std::string_view name)
{
    return !name.empty() && name.find_first_of("/\\.") == std::string_view::npos;
}

std::optional<fs::path> chartletFile(const fs::path& folder, std::string_view name)
{
    if (!isPlainComponent(name))
        return std::nullopt;
    const auto files = listedFiles(folder);
    if (files.empty())
        return std::nullopt;
    const auto extension = files.front().extension().string();
    std::vector<std::string> candidates;
    if (ui::Screen::main().scale() == 3)
        candidates.push_back(std::string(name) + "@3x");
    candidates.push_back(std::string(name) + "@2x");
    candidates.push_back(std::string(name));
    for (const auto& candidate : candidates) {
        // A plain name may still be a link leading out of the folder, so each candidate is
        // resolved before it is taken.
        const auto file = folder / (candidate + extension);
        if (regularFileInside(file, folder))
            return file;
    }
    return std::nullopt;
}

ui::ImagePtr chartletImage(const fs::path& file)
{
    const auto stem = file.stem().string();
    const double scale = stem.ends_with("@3x") ? 3 : stem.ends_with("@2x") ? 2 : 1;
    return ui::Image::fromFile(file, scale);
}

ui::ImagePtr fetchChartlet(std::string_view chartletId, std::string_view catalog)
{
    if (!isPlainComponent(chartletId) || !isPlainComponent(catalog))
        return nullptr;
    if (catalog == "default")
        return cataloguedImage(chartletId);
    const auto folder = ZazKit::resourceBundlePath() / "Emoticon" / "Chartlet" / catalog / "content";
    const auto file = chartletFile(folder, chartletId);
    return file ? chartletImage(*file) : nullptr;
}

ui::ImagePtr imageForAvatarUpload(const ui::ImagePtr& image, imageorientation::ImageOrientation orientation)
{
    // Scaling comes first, so the turn works on the reduced picture; a null result skips it.
    const auto scaled = imageForUpload(image, ZIZEDevice::currentDevice().suggestImagePixels());
    return scaled ? imageorientation::fixOrientation(scaled, orientation) : nullptr;
}

ui::ImagePtr imageForUpload(const ui::ImagePtr& image, double maxPixels)
{
    if (!image)
        return nullptr;
    const auto [width, height] = image->size();
    // The zero tests guard the divisions. For a limit of 1228800, an 8000x1000 picture has 8000000
    // pixels and a ratio of 8, so it gets the limit 4000000 and ends at about 5656x707.
    const bool elongated = height > 0 && width > 0 && (width / height > 3 || height / width > 3);
    return scaleWithMaxPixels(image, width * height > maxPixels && elongated ? 4000000 : maxPixels);
}

ui::ImagePtr scaleWithMaxPixels(const ui::ImagePtr& image, double maxPixels)
{
    if (!image)
        return nullptr;
    const auto [width, height] = image->size();
    if (maxPixels == 0 || width * height < maxPixels)
        return image;
    // Dividing both sides by the ratio cuts the pixels by its square: 2560x1920 at 1228800 gives
    // sqrt(4) = 2, so 1280x960.
    const double ratio = std::sqrt(width * height / maxPixels);
    if (std::abs(ratio - 1) <= 0.01)
        return image;
    return scaleToSize(image, {width / ratio, height / ratio});
}

ui::ImagePtr scaleToSize(const ui::ImagePtr& image, ui::Size size)
{
    if (!image)
        return nullptr;
    const auto [width, height] = image->size();
    // This test precedes the zero check, so a 0x0 picture comes back itself instead of null.
    if (size.width >= width && size.height >= height)
        return image;
    if (size.width == 0 || size.height == 0 || width == 0 || height == 0)
        return nullptr;
    // The relatively longer side decides, which keeps the proportions: 400x100 into 200x200
    // becomes 200x50, and 100x400 becomes 50x200.
    const ui::Size fitted = width / height > size.width / size.height
                                ? ui::Size{size.width, size.width * height / width}
                                : ui::Size{size.height * width / height, size.height};
    return drawImageWithSize(image, fitted);
}

ui::ImagePtr drawImageWithSize(const ui::ImagePtr& image, ui::Size size)
{
    // Rounding down keeps the redrawn picture from exceeding the size, and so the pixel limit, it
    // was fitted to.
    return imageresize::resizedImage(image, {std::floor(size.width), std::floor(size.height)},
                                     imageresize::InterpolationQuality::Default);
}

} // namespace kvr::zizeimage
