/*
 * Reads a library item's file on demand and turns it into images, bytes and durations.
 * AssetRepresentation does the file access, while Asset adds the type given at construction and
 * builds thumbnails from the representation. Pictures go from fullResolutionImage through
 * fitImage, or through the cropping arithmetic in thumbnail, to scaledCopy, which draws them; a
 * missing image travels down that path as null. Nothing is cached here, so each request goes back
 * to the representation.
 */
#include "media/Asset.h"

#include "media/VideoAsset.h"

#include "foundation/Files.h"
#include "foundation/Log.h"
#include "ui/Screen.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>

namespace media {
namespace {

constexpr double kThumbnailPixels = 150;

std::string lowerExtension(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return extension;
}

// `factor` applies to the image's size in points, so it is divided by the image's scale to act on
// surface pixels: at scale 2, a factor of 1 draws half as many pixels each way.
ui::ImagePtr scaledCopy(const ui::ImagePtr& image, ui::Size pixels, ui::Point offset, double factor)
{
    const auto surface = image->surface();
    if (!surface)
        return nullptr;
    return ui::Image::draw(pixels, 1, [&](cairo_t* cairo) {
        // Translating before scaling keeps the offset in output pixels.
        cairo_translate(cairo, offset.x, offset.y);
        cairo_scale(cairo, factor / image->scale(), factor / image->scale());
        cairo_set_source_surface(cairo, surface.get(), 0, 0);
        cairo_paint(cairo);
    });
}

} // namespace

ui::ImagePtr fitImage(const ui::ImagePtr& image, double maxWidth, double maxHeight)
{
    if (!image)
        return nullptr;
    const ui::Size pixels = image->pixelSize();
    // Keeps the divisions below away from zero.
    if (pixels.width <= 0 || pixels.height <= 0)
        return nullptr;
    // The smaller ratio wins and 1.0 forbids enlarging: 600 x 400 into 150 x 150 gives min(1,
    // 0.25, 0.375) = 0.25, so 150 x 100.
    const double factor = std::min({1.0, maxWidth / pixels.width, maxHeight / pixels.height});
    // An image that already fits is still redrawn when its scale is not 1, because the result must
    // have scale 1.
    if (factor >= 1 && image->scale() == 1)
        return image;
    // At least one pixel remains each way: 3000 x 4 at a factor of 0.05 would otherwise round to a
    // height of 0.
    const ui::Size size{std::max(1.0, std::round(pixels.width * factor)), std::max(1.0, std::round(pixels.height * factor))};
    // Multiplying by the scale cancels the division in scaledCopy.
    return scaledCopy(image, size, {}, factor * image->scale());
}

uint64_t AssetRepresentation::size() const
{
    // With an error code, file_size reports a missing file without throwing.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file_, error);
    return error ? 0 : bytes;
}

ui::ImagePtr AssetRepresentation::fullResolutionImage() const
{
    if (Asset::typeOfFile(file_) != AssetType::Photo)
        return nullptr;
    return ui::Image::fromFile(file_);
}

ui::ImagePtr AssetRepresentation::fullScreenImage() const
{
    const auto& screen = ui::Screen::main();
    const ui::Size bounds = screen.bounds().size;
    return fitImage(fullResolutionImage(), bounds.width * screen.scale(), bounds.height * screen.scale());
}

std::optional<size_t> AssetRepresentation::getBytes(char* buffer, uint64_t offset, size_t length) const
{
    std::ifstream in(file_, std::ios::binary);
    if (!in)
        return std::nullopt;
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in)
        return std::nullopt;
    in.read(buffer, static_cast<std::streamsize>(length));
    // A read that meets the end of the file sets eof and fail but not bad, so a short count is a
    // success: 4 bytes asked of a 3-byte file return 3.
    if (in.bad())
        return std::nullopt;
    return static_cast<size_t>(in.gcount());
}

std::optional<std::string> AssetRepresentation::data() const { return ns::Files::read(file_); }

std::optional<AssetRepresentation> Asset::representationForUTI(const std::string& uti) const
{
    // A GIF is known by its signature, whatever the file is called.
    constexpr std::string_view kGifSignature = "GIF8";
    std::string head(kGifSignature.size(), '\0');
    const auto read = representation_.getBytes(head.data(), 0, head.size());
    // The count check rejects files shorter than the signature, which is the common start of
    // GIF87a and GIF89a.
    if (uti == kUTTypeGIF && read && *read == head.size() && head == kGifSignature)
        return representation_;
    return std::nullopt;
}

std::string Asset::url() const { return "assets-library://" + representation_.file().string(); }

double Asset::duration() const
{
    if (type_ != AssetType::Video)
        return 0;
    return VideoAsset(representation_.file()).duration().seconds();
}

ui::ImagePtr Asset::aspectRatioThumbnail() const
{
    // A size of 0 covers both a missing and an empty video file, so neither gets a square.
    if (type_ == AssetType::Video)
        return representation_.size() ? ui::Image::filled(ui::Color::grayColor(), {kThumbnailPixels, kThumbnailPixels}) : nullptr;
    return fitImage(representation_.fullResolutionImage(), kThumbnailPixels, kThumbnailPixels);
}

ui::ImagePtr Asset::thumbnail() const
{
    // Photos start from the full picture, because the fitted one may have a shorter side below 150
    // and would be enlarged again.
    const auto full = type_ == AssetType::Photo ? representation_.fullResolutionImage() : aspectRatioThumbnail();
    if (!full)
        return nullptr;
    const ui::Size pixels = full->pixelSize();
    // The shorter side becomes 150 and the longer one is cropped equally at both ends: 600 x 400
    // is drawn as 225 x 150 with an x offset of -37.5. Smaller pictures are enlarged.
    const double factor = kThumbnailPixels / std::min(pixels.width, pixels.height) * full->scale();
    const ui::Point offset{(kThumbnailPixels - pixels.width / full->scale() * factor) / 2,
                           (kThumbnailPixels - pixels.height / full->scale() * factor) / 2};
    return scaledCopy(full, {kThumbnailPixels, kThumbnailPixels}, offset, factor);
}

std::optional<bool> Asset::attachedFlag(const std::string& key) const
{
    const auto found = flags_.find(key);
    // A flag set to nothing reads the same as one never set.
    return found == flags_.end() ? std::nullopt : found->second;
}

void Asset::setAttachedFlag(const std::string& key, std::optional<bool> value) { flags_[key] = value; }

// Looks only at the name, in any letter case; the file need not exist.
AssetType Asset::typeOfFile(const std::filesystem::path& file)
{
    const std::string extension = lowerExtension(file);
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".png" || extension == ".gif")
        return AssetType::Photo;
    if (extension == ".mp4" || extension == ".mov" || extension == ".m4v")
        return AssetType::Video;
    return AssetType::Unknown;
}

} // namespace media
